"""The rental screen on a 3840 x 2160 screen: the painted barcodes are drawn at the screen's pixel size,
so along a row through the bars every pixel is ink or paper and each bar edge is one step,
never a ramp of half-tones left by a texture scaled up.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

os.environ.setdefault("OMP_THREAD_LIMIT", "1")

INK = (11, 16, 38)        # the box's navy
PAPER = (247, 244, 236)   # the box's cream


def kind(px):
    if e2e.close(px, INK, 24):
        return "ink"
    if e2e.close(px, PAPER, 24):
        return "paper"
    return "mid"


def steps_of(img, y):
    """x positions along row y where ink turns to paper or back (half-tones in between skipped)."""
    steps, last = [], None
    for x in range(img.width):
        k = kind(img.getpixel((x, y)))
        if k != "mid":
            if last is not None and k != last:
                steps.append(x)
            last = k
    return steps


def barcode_rows(img, top, bottom):
    """(y, x0, x1) of rows crossing a barcode: a run of 24 or more ink/paper steps, each within
    16 pixels of the one before (wider than any bar or gap), the same 12 pixels lower (bars are
    upright; text is not)."""
    found = []
    for y in range(top, bottom - 12, 3):
        steps, below = steps_of(img, y), None
        run = steps[:1]
        for x in steps[1:] + [None]:
            if x is not None and x - run[-1] <= 16:
                run.append(x)
                continue
            if len(run) >= 24:
                below = below if below is not None else steps_of(img, y + 12)
                if [b for b in below if run[0] - 1 <= b <= run[-1] + 1] == run:
                    found.append((y, run[0] - 1, run[-1]))
            run = [x]
    return found


def main():
    with e2e.Session("rental-4k", size="3840x2160") as s:
        s.wait_for_text("REELHAVEN", timeout=60)
        s.wait_landing_focus()
        s.key("Right", "Right", "Return", delay=0.4)
        s.wait_for_text("tapes in stock", timeout=60, box=(0, 260, 3840, 460))
        shot = s.still_screenshot("rental", still_for=1.0)
        rows = barcode_rows(shot, 880, 2160)
        boxes = {x0 // 300 for _, x0, _ in rows}
        assert len(boxes) >= 4, f"barcodes found in only {len(boxes)} boxes: {rows[:8]}"
        for y, x0, x1 in rows:
            kinds = [kind(shot.getpixel((x, y))) for x in range(x0, x1 + 1)]
            mids = [x0 + i for i, k in enumerate(kinds) if k == "mid"]
            assert not mids, f"half-tone pixels across the bars of row {y} at x {mids[:10]}"
        print(f"{len(rows)} rows through barcodes in {len(boxes)} boxes, every bar edge one step")


if __name__ == "__main__":
    main()
