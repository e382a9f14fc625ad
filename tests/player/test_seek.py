"""Getting around a long tape end to end: the stand-in tape page (tapeplayer.qml) in a real window
under Xvfb, the demo hub serving a one-hour tape with its running time burnt into the picture
(make_long_tape.sh), real key presses and holds (xdotool keydown/keyup). Where a jump landed is
read three ways: the player's debug lines (QUILLBAY_PLAYER_DEBUG=1), the scrubbing bar's pixels
and the burnt-in clock by OCR.

Environment: QUILLBAY_BIN (build/bin), SEEK_MEDIA (the folder make_long_tape.sh fills).
"""
import json
import os
import re
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MEDIA = os.environ.get("SEEK_MEDIA") or os.path.join(e2e.ARTIFACTS, "seek-media")
HARNESS_QML = os.path.join(HERE, "tapeplayer.qml")
LENGTH = 3600

GOLD = (255, 203, 45)
BAR_Y = 935          # the bar's middle line, 1080 px screen
TICK_ROW = 914       # crosses the target's tick but not the round playhead
BAR_LEFT, BAR_WIDTH = 120, 1680


def seconds(clock):
    """'1:02:03' or '12:03' (or '00:12:03.400') as seconds."""
    parts = [float(p) for p in clock.split(":")]
    out = 0.0
    for p in parts:
        out = out * 60 + p
    return out


def gold_columns(img, row):
    return [x for x in range(BAR_LEFT - 30, BAR_LEFT + BAR_WIDTH + 30) if e2e.close(img.getpixel((x, row)), GOLD, 40)]


class SeekSession(e2e.Session):
    def __init__(self):
        super().__init__(name="seek", hub_args=("--media", MEDIA, "--no-media-script"),
                         env={"QUILLBAY_PLAYER_DEBUG": "1"}, start_app=False)

    def play(self, tape_id, start):
        status, _, body = self.hub.get(f"/api/tv/tape/{tape_id}")
        stream = json.loads(body)["stream_url"]
        self.app_log = open(os.path.join(self.tmp, "app.log"), "w")
        self.app = subprocess.Popen(
            [os.path.join(e2e.BIN, "quillbay-screen-host"), "--qml", HARNESS_QML, "--hub", self.hub_url,
             "--id", str(tape_id), "--stream", stream, "--start", str(start)],
            env=self.env(), stdout=self.app_log, stderr=subprocess.STDOUT)
        self.window = self._wait_window()
        self.key("Return")

    def __exit__(self, *exc):
        if exc[0] is not None:
            said = [l for l in self.app_output().splitlines() if l.startswith(("quillbay.player:", "qml:"))]
            print("--- seek: player lines\n" + "\n".join(said[-40:]), file=sys.stderr)
        try:
            return super().__exit__(*exc)
        finally:
            self.app_log.close()

    def values(self, what):
        """The first number of each debug line "quillbay.player: <what> <number> ..." so far."""
        return [float(v) for v in re.findall(r"^quillbay\.player: " + re.escape(what) + r" ([\d.]+)",
                                              self.app_output(), re.M)]

    def landing(self, count_before):
        """Waits for the next seek to land; where it landed."""
        return self.wait_until(lambda: (lambda v: v[-1] if len(v) > count_before else None)(self.values("seek landed at")),
                               timeout=10, interval=0.05, what="the seek to land")

    def picture_clock(self):
        """The running time burnt into the picture, by OCR."""
        from PIL import ImageOps
        path = os.path.join(self.tmp, "clock.png")
        ImageOps.invert(self.screenshot().crop((60, 60, 1400, 330)).convert("L")).save(path)
        seen = subprocess.run(["tesseract", path, "-", "--psm", "7"], capture_output=True, text=True).stdout
        m = re.search(r"(\d\d):(\d\d):(\d\d)", seen.replace(" ", ""))
        self.last_ocr = seen
        return seconds(m.group(0)) if m else None

    def target_label(self, img):
        """The time on the gold label over the target marker, by OCR (dark on gold: read as it is)."""
        ticks = gold_columns(img, TICK_ROW)
        if not ticks:
            return None
        left = max(0, ticks[0] - 200)
        band = img.crop((left, 760, min(1920, ticks[0] + 200), 850))   # the label stands on the tick
        xs = [x for x in range(band.width) if e2e.close(band.getpixel((x, 45)), GOLD, 25)]
        if not xs:
            return None
        path = os.path.join(self.tmp, "label.png")
        band.crop((xs[0], 0, xs[-1] + 1, band.height)).convert("L").save(path)
        seen = subprocess.run(["tesseract", path, "-", "--psm", "7"], capture_output=True, text=True).stdout
        m = re.search(r"\d+(:\d\d)+", seen.replace(" ", ""))
        return seconds(m.group(0)) if m else None


class SeekTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        subprocess.run([os.path.join(HERE, "make_long_tape.sh"), MEDIA], check=True)
        with open(os.path.join(ROOT, "tools", "hub", "data", "catalogue.json")) as f:
            cls.tape = next(t["id"] for t in json.load(f)["tapes"] if t.get("stream") == "d")

    def test_held_skips_digits_and_the_target_marker(self):
        with SeekSession() as s:
            s.play(self.tape, start=30)
            s.wait_until(lambda: "quillbay.player: first picture" in s.app_output(), what="the first picture")

            # Held right: 10-second steps at first, 30 s from 1.5 s, 2 minutes from 4 s, at most
            # one step each 0.2 s. While it is held only the marker moves: the press seeks once,
            # the release once more. A busy machine takes its pictures late and steps less
            # often, so each check is against how long the key had been held when its picture
            # was taken, and against the size of a step rather than a count of them.
            seeks, landed = len(s.values("seek to")), len(s.values("seek landed at"))
            t0 = time.monotonic()
            s._xdotool("keydown", "Right")
            early = s.screenshot("held-early")
            early_held = time.monotonic() - t0
            while time.monotonic() - t0 < 4.6:   # the hold itself
                time.sleep(0.05)
            held = []   # (picture, how long held when it was taken), read once the key is up
            while time.monotonic() - t0 < 5.5 or len(held) < 2:
                shot = s.screenshot("held-late")
                held.append((shot, time.monotonic() - t0))
            during = s.values("seek to")[seeks:]
            s._xdotool("keyup", "Right")
            after_hold = s.landing(landed + 1)
            t_landed = time.monotonic()
            sent = s.values("seek to")[seeks:]

            self.assertEqual(len(during), 1, during)             # the press; nothing while held
            self.assertTrue(38 <= during[0] <= 45, during)
            self.assertEqual(len(sent), 2, sent)                 # and the release's
            early_target = s.target_label(early)
            read = [(shot, s.target_label(shot), at) for shot, at in held]
            read = [r for r in read if r[1] is not None]   # OCR misses a label now and then
            self.assertTrue(read, "no target time over the bar while held")
            (late, late_target, _), (_, later_target, later_held) = read[0], read[-1]
            if early_held < 1.4 and early_target is not None:
                # 10-second steps so far, from the press's 40: no further than that pace goes
                # (the label is read by OCR, so by its size, not its last digit).
                self.assertTrue(during[0] <= early_target <= during[0] + 10 * (early_held / 0.2 + 1) + 9,
                                (early_target, early_held))
            # Later the steps grow: further than 10-second steps could go in that time.
            self.assertGreaterEqual(later_target, late_target)
            self.assertTrue(later_target > during[0] + 10 * (later_held / 0.2 + 1), (during, later_target, later_held))
            self.assertTrue(later_target <= after_hold <= LENGTH, (later_target, after_hold))

            # Before the landing the marker stands at the target, the playhead where the picture is.
            ticks = gold_columns(late, TICK_ROW)
            self.assertTrue(ticks, "no target marker while held")
            expect_x = BAR_LEFT + BAR_WIDTH * late_target / LENGTH
            self.assertTrue(abs(sum(ticks) / len(ticks) - expect_x) < 12, (ticks, expect_x))
            self.assertTrue(gold_columns(late, BAR_Y)[0] < BAR_LEFT + 40, "the playhead moved before the landing")

            # Landed: the picture is there (the tape plays on from it) and the marker has gone.
            def clock_near(at, since):
                def check():
                    clock = s.picture_clock()
                    return clock is not None and at - 1 <= clock < at + 4 + (time.monotonic() - since)
                return check
            s.wait_until(clock_near(after_hold, t_landed), what="the picture at the landing")
            s.wait_until(lambda: gold_columns(s.screenshot("landed"), TICK_ROW) == [], what="the marker to go")

            # Released, a press is 10 s again; quick presses add up from the target. Paused,
            # so the tape's own progress does not blur the steps.
            s.key("space")
            s.wait_until(lambda: "quillbay.player: paused 1" in s.app_output(), what="the pause")
            played = time.monotonic() - t_landed
            n = len(s.values("seek landed at"))
            s.key("Right")
            first = s.landing(n)
            self.assertTrue(10 <= first - after_hold < 10 + played + 1, (after_hold, first, played))
            s.key("Right")
            self.assertAlmostEqual(s.landing(n + 1) - first, 10, delta=0.1)
            # Three quick presses back land 20 s before the first. (Presses a starved program
            # takes all at once look to it like a key held and let go; each taken alone is a
            # step, so it lands 10 or 20 s back, never anywhere else.)
            s._xdotool("key", "--delay", "200", "Left", "Left", "Left")
            s.wait_until(lambda: any(abs(s.values("seek landed at")[-1] - (first - d)) < 0.1 for d in (10, 20))
                         and len(s.values("seek to")) == len(s.values("seek landed at")),
                         what="three quick presses back to land before the first")
            s.key("space")

            # Digits: a tenth of the tape each; 0 is its start.
            for digit, share in [("5", 0.5), ("9", 0.9), ("0", 0.0)]:
                with self.subTest(digit=digit):
                    n = len(s.values("seek landed at"))
                    s.key(digit, delay=0)
                    at = s.landing(n)
                    t_at = time.monotonic()
                    self.assertAlmostEqual(s.values("seek to")[-1], LENGTH * share, delta=1)
                    self.assertTrue(LENGTH * share <= at < LENGTH * share + 1, at)
                    s.wait_until(clock_near(LENGTH * share, t_at), what=f"the picture at {digit}0 %")

            # Paused, a jump brings exactly one picture, with no later one to stand in for it
            # should it be lost: it is on screen, and stays.
            def clock_at(at):
                def check():
                    clock = s.picture_clock()
                    return clock is not None and at - 1 <= clock <= at + 1
                return check
            pauses = s.app_output().count("quillbay.player: paused 1")
            s.key("space")
            s.wait_until(lambda: s.app_output().count("quillbay.player: paused 1") > pauses, what="the pause")
            for digit, share in [("3", 0.3), ("7", 0.7)]:
                with self.subTest(paused_digit=digit):
                    n = len(s.values("seek landed at"))
                    s.key(digit, delay=0)
                    s.landing(n)
                    s.wait_until(clock_at(LENGTH * share), what=f"the paused picture at {digit}0 %")
            # Two at once: the second picture tends to come while the first is being drawn.
            n = len(s.values("seek landed at"))
            s._xdotool("key", "--delay", "0", "2", "6")
            s.wait_until(lambda: len(s.values("seek landed at")) >= n + 2, what="both seeks to land")
            s.wait_until(clock_at(LENGTH * 0.6), what="the paused picture at 60 %")


if __name__ == "__main__":
    unittest.main(verbosity=2)
