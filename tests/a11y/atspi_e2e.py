"""What a screen reader hears, read from the real AT-SPI tree after real key presses: on every
screen the focused object's name, role and description. Run under dbus-run-session."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi  # noqa: E402
from quillbay_e2e import Session  # noqa: E402


def named(name, role=None):
    return lambda f: f[0] == name and (role is None or f[1] == role)


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bus = atspi.start_bus()

    @classmethod
    def tearDownClass(cls):
        cls.bus.kill()
        cls.bus.wait()

    def test_every_screen(self):
        with Session("atspi", env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as s:
            s.hub.tower_dark(seconds=7200)
            # Landing: the doors are buttons named for what they open, the door line after.
            atspi.wait_focused(lambda f: f[0] == "5 O'Clock News" and f[1] == "push button"
                               and "Next broadcast" in f[2], what="the news door with its door line")

            # Standby card: down from the tuner strip; it says the countdown as it stood when focus
            # came, and does not change with every tick of the clock.
            s.key("Return")
            atspi.wait_focused(lambda f: f[1] == "push button" and "O'Clock News" in f[0],
                               what="the tuner strip")
            s.key("Down")
            card = atspi.wait_focused(lambda f: f[1] == "label" and "off the air" in f[0],
                                      what="the standby card")
            self.assertRegex(card[0], r"Next broadcast in \d\d:\d\d:\d\d")
            time.sleep(2.2)   # two ticks of the clock, which must not change what is said
            self.assertEqual(atspi.focused()[0], card[0])
            s.key("Up")
            atspi.wait_focused(lambda f: f[1] == "push button", what="the tuner strip again")
            s.key("Escape")

            # Rental: a box says title, body, date and that it plays; its shelf names itself and its count.
            atspi.wait_focused(named("5 O'Clock News"), what="the landing again")
            s.key("Right", "Return")
            atspi.wait_focused(named("Search the stacks", "push button"), what="the rental screen")
            s.key("Down")
            box = atspi.wait_focused(lambda f: f[1] == "push button" and f[3] and f[3][0][1] == "list",
                                     what="a box on a shelf")
            self.assertRegex(box[2], r".+, .+, Can be played$")
            self.assertRegex(box[3][0][0], r"^.+, \d+ tapes?$")
            title = box[0]

            # Tape page, player, reader.
            s.key("Return")
            atspi.wait_focused(named("Push it in", "push button"), what="the tape page")
            s.key("Return")
            atspi.wait_focused(named(f"Playing {title}", "panel"), timeout=30, what="the player")
            s.key("Escape")
            atspi.wait_focused(lambda f: f[1] == "push button" and f[0] in ("Push it in", "Start over")
                               or f[0].startswith("Resume at"), what="the tape page again")
            s.key("Right", "Return")
            passage = atspi.wait_focused(lambda f: f[1] == "paragraph", what="a transcript passage")
            self.assertGreater(len(passage[0]), 20)
            s.key("Escape")
            atspi.wait_focused(lambda f: f[1] == "push button", what="the tape page after the reader")
            s.key("Escape")

            # Search: the field and the on-screen keys.
            atspi.wait_focused(lambda f: f[3] and f[3][0][1] == "list", what="the shelf again")
            s.key("Up", "Return")
            atspi.wait_focused(named("Search", "text"), what="the search field")


if __name__ == "__main__":
    unittest.main(verbosity=2)
