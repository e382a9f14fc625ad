"""The settings for viewers who need them, measured from screenshots: with contrast=high every
text of the landing, standby card, rental and tape page stands at 4.5:1 or more against what it
sits on; with motion=reduced the lamp does not breathe and the ticker holds still between steps."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contrast  # noqa: E402
from PIL import ImageChops  # noqa: E402
from quillbay_e2e import Session, settle  # noqa: E402


def same(a, b, box):
    return ImageChops.difference(a.crop(box), b.crop(box)).getbbox() is None


class Look(unittest.TestCase):
    def test_high_contrast(self):
        with Session("contrast", app_args=["--contrast", "high"], start_app=False) as s:
            textmap = os.path.join(s.tmp, "texts")
            s.extra_env["QUILLBAY_TEXT_MAP"] = textmap
            s.hub.tower_dark(seconds=7200)
            s.launch()
            s.wait_for_text("REELHAVEN", timeout=40)

            def check(label, least=4):
                # The map is written twice a second: once its boxes stop moving, the screen has
                # settled and the map is of it.
                settle(lambda: [e[:4] for e in contrast.read_map(textmap)], still_for=1.2, timeout=60,
                       what=f"the {label} at rest")
                # A fade still running has its texts part-drawn: what counts is the screen once
                # it has come to rest, so a low text is looked at again until the deadline.
                found = {}

                def all_legible():
                    img = s.screenshot(label)
                    measured = contrast.report(img, textmap)
                    low = [(t[:50], round(r, 2), fg, bg) for t, r, fg, bg, _ in measured if r < 4.5]
                    found.update(img=img, measured=measured, low=low)
                    return len(measured) >= least and not low
                try:
                    s.wait_until(all_legible, timeout=30, interval=0.5, what=f"{label}: every text legible")
                except AssertionError:
                    pass
                img, measured, low = found["img"], found["measured"], found["low"]
                self.assertGreaterEqual(len(measured), least, f"{label}: texts measured {measured}")
                self.assertEqual(low, [], f"{label}: texts under 4.5:1 ({img.path})")
                print(f"{label}: {len(measured)} texts, lowest {measured[0][1]:.2f}:1 ({measured[0][0][:40]!r})")

            check("landing")
            s.key("Return")
            s.wait_for_text("TELEVISION", timeout=40)
            check("standby")
            s.key("Escape", "Right", "Return")
            s.wait_for_text("stock", timeout=40)
            check("rental", least=10)
            s.key("Down", "Return")
            s.wait_for_text("Push it in", timeout=40)
            check("tape")

    def test_reduced_motion(self):
        with Session("motion", app_args=["--motion", "reduced"], start_app=False) as s:
            textmap = os.path.join(s.tmp, "texts")
            s.extra_env["QUILLBAY_TEXT_MAP"] = textmap
            s.hub.tower_live()
            s.launch()
            # The lamp's glow, left of its "ON AIR" caption in the news door, stays as it is.
            lamp = s.wait_until(lambda: os.path.exists(textmap) and next(
                (e for e in contrast.read_map(textmap) if e[4] == "ON AIR"), None), timeout=40, what="the lamp")
            x, y, w, h, _ = lamp
            # A lamp breathes when it comes on screen live: away to the rental screen and back.
            s.key("Right", "Return")
            s.wait_for_text("stock", timeout=40)
            s.key("Escape")
            s.wait_for_text("5 O'CLOCK NEWS", timeout=40)
            box = (x - 80, y - 30, x - 4, y + h + 30)
            # Still once the way back has been drawn; then it must stay so.
            settle(lambda: s.screenshot().crop(box).tobytes(), still_for=0.6, what="the lamp at rest")
            first = s.screenshot("lamp1")
            time.sleep(0.6)   # a window for a breath to show; a slow machine can't fail it
            second = s.screenshot("lamp2")
            self.assertTrue(same(first, second, box), "the lamp breathes")

            # The ticker holds still between its steps: of pictures taken one after another some
            # pair is the same, where a crawl moves between every two (however slowly they come).
            s.hub.tower_dark(seconds=7200)
            s.key("Return")
            s.wait_for_text("TELEVISION", timeout=40)
            band = (0, 1016, 1920, 1080)
            shots = [s.screenshot(f"ticker{i}") for i in range(5)]
            still = sum(same(a, b, band) for a, b in zip(shots, shots[1:]))
            self.assertGreaterEqual(still, 1, "the ticker crawls")


if __name__ == "__main__":
    unittest.main(verbosity=2)
