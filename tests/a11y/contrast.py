"""Contrast of the texts on screen, measured from a screenshot: the application's text map
(QUILLBAY_TEXT_MAP) says where each text is; the pixels say what colour it is drawn in and what it
sits on. The background is the commonest colour inside the text's rectangle, the text's colour
the pixel there that stands out most from it (the core of a glyph)."""
from collections import Counter


def luminance(rgb):
    def channel(c):
        c = c / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    hi, lo = max(la, lb), min(la, lb)
    return (hi + 0.05) / (lo + 0.05)


def read_map(path):
    """[(x, y, w, h, text)] from a text map file."""
    entries = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.rstrip("\n").split(" ", 4)
            if len(parts) == 5:
                x, y, w, h = (int(p) for p in parts[:4])
                entries.append((x, y, w, h, parts[4]))
    return entries


def measure(img, x, y, w, h):
    """(text colour, background colour, ratio) inside the rectangle, or None when nothing in it
    stands out from the background (the text is covered or not drawn)."""
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(img.width, x + w), min(img.height, y + h)
    if x1 - x0 < 2 or y1 - y0 < 2:
        return None
    pixels = list(img.crop((x0, y0, x1, y1)).getdata())
    # Commonest colour by buckets of 8 levels, so a gentle gradient still has one background.
    buckets = Counter((r >> 3, g >> 3, b >> 3) for r, g, b in pixels)
    top = buckets.most_common(1)[0][0]
    members = [p for p in pixels if (p[0] >> 3, p[1] >> 3, p[2] >> 3) == top]
    bg = tuple(sum(c[i] for c in members) // len(members) for i in range(3))
    fg = max(pixels, key=lambda p: ratio(p, bg))
    r = ratio(fg, bg)
    if r < 1.15:
        return None
    return fg, bg, r


def report(img, map_path):
    """[(text, ratio, fg, bg, rect)] for every text that shows, lowest ratio first."""
    out = []
    for x, y, w, h, text in read_map(map_path):
        m = measure(img, x, y, w, h)
        if m:
            fg, bg, r = m
            out.append((text, r, fg, bg, (x, y, w, h)))
    return sorted(out, key=lambda e: e[1])
