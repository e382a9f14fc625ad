"""The landing screen end to end: the real quillbaytv window against the demo hub, real keys."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from PIL import ImageChops, ImageDraw  # noqa: E402
from quillbay_e2e import Hub, Session, close, pixel, settle, wait_until  # noqa: E402

STATUS_BOX = (460, 995, 1460, 1045)       # the 40-high status line above the bottom margin
RULE = (960, 146)                          # the masthead's gold rule
NEWS_OUTSIDE = (298, 600)                  # just left of the news door: covered only when it grows
STORE_OUTSIDE = (1622, 600)                # just right of the store door
NEWS_SCREEN = (330, 420, 900, 610)        # the news door's little screen
GOLD = (255, 203, 45)
SIGNAL_RED = (217, 43, 43)


def red_pixels(img, box=STATUS_BOX):
    crop = img.crop(box)
    return sum(1 for p in crop.getdata() if close(p, SIGNAL_RED, 24))


def news_focused(img):
    r, g, b = pixel(img, *NEWS_OUTSIDE)
    return r > b + 10          # the walnut of a grown news door


def store_focused(img):
    r, g, b = pixel(img, *STORE_OUTSIDE)
    return b > 38              # the navy card of a grown store door, bluer than the night behind


def shot_with_text(s, needle, box, timeout=20):
    """The first screenshot whose box reads needle (OCR), so the rest of it can be read too."""
    seen = [""]

    def shot():
        img = s.screenshot()
        seen[0] = s.text(img, box=box)
        return img if needle.lower() in seen[0].lower() else None
    try:
        return wait_until(shot, timeout=timeout, what=needle)
    except AssertionError:
        raise AssertionError(f"{needle!r} never appeared; last saw {seen[0]!r}") from None


class LandingTest(unittest.TestCase):
    def test_first_load(self):
        with Session("landing-first-load", start_app=False) as s:
            s.hub.control("/demo/tower/dark?seconds=3600")
            # The first status is held back 15 s from when the app asks (under the client's 20 s
            # timeout), however long the app took to start: the screen before it is what we read.
            s.hub.control("/demo/fault?path=/api/tv/status&delay_ms=15000&times=1")
            s.launch()
            img = shot_with_text(s, "Tuning in", STATUS_BOX, timeout=15)
            self.assertNotIn("refresh", s.text(img, box=STATUS_BOX))
            before = s.text(img)
            for standby in ("OFF AIR", "STANDBY", "Quillbay Television", "Checking what"):
                self.assertIn(standby.lower(), before.lower(), before)

            s.wait_for_text("to refresh", timeout=20, box=STATUS_BOX)
            after = s.wait_for_text("tapes in stock", timeout=10)
            self.assertIn("Next broadcast", after)
            self.assertNotIn("Tuning", after)
            self.assertEqual(red_pixels(s.screenshot("loaded")), 0)

            # A reload after the first load keeps the hint, and the doors follow the new status.
            s.hub.control("/demo/tower/live")
            s.hub.control("/demo/fault?path=/api/tv/status&delay_ms=2500&times=1")
            s.key("space")
            during = s.text(box=STATUS_BOX)
            self.assertIn("refresh", during)
            self.assertNotIn("Tuning", during)
            # "LIVE" in red on the little screen (red on wood reads poorly by OCR: count pixels).
            s.wait_until(lambda: red_pixels(s.screenshot(), NEWS_SCREEN) > 200, timeout=15, what="LIVE")
            self.assertIn("refresh", s.text(box=STATUS_BOX))

    def test_hub_stopped(self):
        with Session("landing-hub-stopped", start_app=False) as s:
            port = s.hub_url.rsplit(":", 1)[1]
            s.hub.stop()
            s.launch()
            s.wait_until(lambda: red_pixels(s.screenshot()) > 40, timeout=20, what="the error in red")
            self.assertNotIn("refresh", s.text(box=STATUS_BOX))

            s.hub = Hub("--port", port)
            s.key("space")
            s.wait_for_text("to refresh", timeout=20, box=STATUS_BOX)
            self.assertEqual(red_pixels(s.screenshot("recovered")), 0)
            s.wait_for_text("tapes in stock", timeout=10)

    def test_focus_and_presentations(self):
        with Session("landing-focus") as s:
            s.wait_for_text("to refresh", timeout=20, box=STATUS_BOX)

            def settles(check, what, label=None):
                # The lift animates: give it a moment, and some more on a busy machine.
                s.wait_until(lambda: check(s.screenshot(label)), timeout=8, what=what)

            img = s.screenshot("start")
            self.assertTrue(close(pixel(img, *RULE), GOLD, 20), pixel(img, *RULE))
            settles(lambda i: news_focused(i) and not store_focused(i), "news door focused first", "start")

            s.key("Right")
            settles(lambda i: store_focused(i) and not news_focused(i), "right moving to the store door",
                    "store-focused")
            s.key("Right")   # nothing further right: focus must not leave the store door
            time.sleep(0.5)   # a window for a wrong move to show; a slow machine can't fail it
            self.assertTrue(store_focused(s.screenshot()))
            s.key("Left")
            settles(lambda i: news_focused(i) and not store_focused(i), "left moving back to the news door",
                    "news-focused")

            for door, focused in (("news", news_focused), ("store", store_focused)):
                if door == "store":
                    s.key("Right")
                s.key("Return")
                s.wait_until(lambda: not close(pixel(s.screenshot(door + "-presented"), *RULE), GOLD, 20),
                             timeout=15, what=f"the {door} screen covering the landing")
                s.key("Escape")
                s.wait_until(lambda: close(pixel(s.screenshot(door + "-dismissed"), *RULE), GOLD, 20),
                             timeout=15, what=f"the landing back from {door}")
                settles(focused, f"focus returning to the {door} door", door + "-refocused")
            self.assertIsNone(s.app.poll())

    def test_lamp_breathes_over_a_still_screen(self):
        """Back from the rental screen, tower on air, the lamp breathes; the rest of the screen is the same
        picture as before the visit, the lamp in its place."""
        with Session("landing-lamp", start_app=False) as s:
            textmap = os.path.join(s.tmp, "texts")
            s.extra_env["QUILLBAY_TEXT_MAP"] = textmap
            s.hub.tower_live()
            s.launch()

            def caption():
                try:
                    with open(textmap) as f:
                        for line in f:
                            x, y, w, h, text = line.rstrip("\n").split(" ", 4)
                            if text == "ON AIR":
                                return int(x), int(y), int(w), int(h)
                except (OSError, ValueError):
                    pass
                return None
            s.wait_until(caption, timeout=40, what="the lamp on air")
            s.wait_until(lambda: news_focused(s.screenshot()), timeout=40, what="the news door focused")
            x, y, _, h = settle(caption, still_for=1.0, what="the news door at rest")
            # The light stands 14 left of its caption, 26 across; its glow reaches ~37 around it.
            cx, cy = x - 14 - 13, y + h // 2
            lamp = (cx - 48, cy - 48, cx + 48, cy + 48)

            def outside_lamp(img):
                img = img.copy()
                ImageDraw.Draw(img).rectangle(lamp, fill=(0, 0, 0))
                return img
            # Turned live while on screen: steady, drawn as it always was.
            steady = s.still_screenshot("steady")
            self.assertTrue(close(pixel(steady, cx, cy), SIGNAL_RED, 30), pixel(steady, cx, cy))

            s.key("Right", "Return")
            s.wait_for_text("stock", timeout=40)
            s.key("Escape")
            s.wait_until(lambda: caption() is not None, timeout=40, what="the landing back")
            s.key("Left")
            s.wait_until(lambda: news_focused(s.screenshot()) and not store_focused(s.screenshot()),
                         timeout=40, what="the news door focused again")

            # Breathing: the lamp's box changes from picture to picture while the rest holds still.
            shots = []

            def breathes():
                shots.append(s.screenshot(f"breath{len(shots)}"))
                a, b = shots[-2:] if len(shots) > 1 else (shots[0], shots[0])
                return ImageChops.difference(a.crop(lamp), b.crop(lamp)).getbbox() is not None
            s.wait_until(breathes, timeout=40, interval=0.3, what="the lamp breathing")
            breathing = shots[-1]
            self.assertTrue(close(pixel(breathing, cx, cy), SIGNAL_RED, 30), pixel(breathing, cx, cy))
            # Around the lamp the screen is the picture it was before the visit: each pixel as it
            # was at most a pixel away (an edge that lies on a half pixel may round either way).
            a, b = outside_lamp(steady), outside_lamp(breathing)
            nearest = None
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    d = ImageChops.difference(ImageChops.offset(a, dx, dy), b).convert("L")
                    nearest = d if nearest is None else ImageChops.darker(nearest, d)
            off = sum(1 for v in nearest.crop((1, 1, b.width - 1, b.height - 1)).getdata() if v > 24)
            self.assertLess(off, 20, f"{off} pixels differ outside the lamp ({breathing.path} vs {steady.path})")

if __name__ == "__main__":
    unittest.main()
