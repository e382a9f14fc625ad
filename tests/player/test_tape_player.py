"""The tape player end to end: a real window under Xvfb holding TapePlayerView (presented the way
the tape page does, by select on "Push it in"; one test goes through the real tape page), the demo
hub serving the streams, real keys, the
real Store writing resume positions to disk, and the player's own debug lines
(QUILLBAY_PLAYER_DEBUG=1) for what a screenshot can't show.

Environment: QUILLBAY_BIN (build/bin), PLAYER_MEDIA (the media made by make_tapes.sh: tape
variant "d" runs 420 s, "a" 40 s).
"""
import configparser
import json
import os
import re
import signal
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MEDIA = os.environ.get("PLAYER_MEDIA") or os.path.join(e2e.ARTIFACTS, "player-media")
HARNESS_QML = os.path.join(HERE, "tapeplayer.qml")


def catalogue_tapes():
    with open(os.path.join(ROOT, "tools", "hub", "data", "catalogue.json")) as f:
        return json.load(f)["tapes"]


def tapes_by_stream():
    """Tape ids of the demo catalogue by stream variant ("a".."d", "missing", None)."""
    out = {}
    for t in catalogue_tapes():
        out.setdefault(t.get("stream"), []).append(t["id"])
    return out


def captioned(tape):
    """Whether the demo hub gives the tape captions: it has an archived transcript with words."""
    tr = tape.get("transcript") or {}
    return tr.get("status") == "archived" and bool((tr.get("text") or "").split())


class PlayerSession(e2e.Session):
    """A Session whose window is the screen host's stand-in tape page, not the whole app."""

    def __init__(self, name, speed=None, tls=False, **kw):
        env = {"QUILLBAY_PLAYER_DEBUG": "1"}
        if speed:
            env["QUILLBAY_PLAYBACK_SPEED"] = str(speed)
        hub_args = ("--media", MEDIA, "--no-media-script")
        if tls:
            self.tls_dir = os.path.join(e2e.ARTIFACTS, f"player-tls-{os.getpid()}")
            hub_args += ("--tls", "--tls-dir", self.tls_dir)
        super().__init__(name=name, hub_args=hub_args, env=env, start_app=False, **kw)

    def play(self, tape_id, start=0.0, stream=None, ca_file=None, **fields):
        """Launches the stand-in page for one tape and presses select on "Push it in"."""
        if stream is None:
            status, _, body = self.hub.get(f"/api/tv/tape/{tape_id}")
            stream = json.loads(body).get("stream_url") or ""
        args = [os.path.join(e2e.BIN, "quillbay-screen-host"), "--qml", HARNESS_QML,
                "--hub", self.hub_url, "--id", str(tape_id), "--stream", stream, "--start", str(start)]
        if ca_file:
            args += ["--ca-file", ca_file]
        for k, v in fields.items():
            args += ["--" + k, v]
        self.quit_app()   # the case before's player goes first
        self.start_process(args)
        self.key("Return")

    def __exit__(self, *exc):
        if exc[0] is not None:   # what the player said, for the failure's report
            said = [l for l in self.app_output().splitlines() if l.startswith(("quillbay.player:", "qml:", "harness:"))]
            print(f"--- {self.name}: player lines\n" + "\n".join(said[-40:]), file=sys.stderr)
        try:
            return super().__exit__(*exc)
        finally:
            if getattr(self, "app_log", None):
                self.app_log.close()

    def lines(self, what):
        """Values of the player's debug lines "quillbay.player: <what> <value>" so far."""
        pat = re.compile(r"^quillbay\.player: " + re.escape(what) + r" ?(.*)$", re.M)
        return pat.findall(self.app_output())

    def wait_line(self, what, timeout=20, where=lambda v: True):
        found = self.wait_until(lambda: next(([v] for v in self.lines(what) if where(v)), None),
                                timeout=timeout, interval=0.05, what=f"quillbay.player: {what}")
        return found[0]

    def reports(self):
        return [float(v) for v in self.lines("report")]

    def stored(self, key):
        """A value of the state file (None when it has none), read from disk."""
        path = os.path.join(self.config_home, "quillbay", "resume.ini")
        p = configparser.ConfigParser()
        p.read(path)
        for section in p.sections():
            v = p[section].get(key)
            if v is not None:
                return v
        return None

    def resume(self, tape_id):
        """The stored resume position of a tape (None when there is none), read from disk."""
        v = self.stored(f"resume.tape.{tape_id}")
        return None if v is None else float(v)

    def seed_resume(self, tape_id, seconds):
        os.makedirs(os.path.join(self.config_home, "quillbay"), exist_ok=True)
        with open(os.path.join(self.config_home, "quillbay", "resume.ini"), "w") as f:
            f.write(f"[General]\nresume.tape.{tape_id}={seconds}\n")

    def close_player(self, key="Escape"):
        self.key(key)
        self.wait_until(lambda: "harness: dismissed" in self.app_output(), what="dismissal")
        self.wait_line("mpv handles alive", where=lambda v: v == "0", timeout=10)
        # The picture leaves the screen first; mpv's slow teardown follows that frame.
        out = self.app_output()
        closing = out[out.rindex("quillbay.player: detached"):]
        assert "picture off screen" in closing.split("mpv handles alive 0")[0], "picture torn down on screen"


PAPER = (236, 224, 196)
TRIANGLE = (140, 884)    # inside the play triangle, between where the two pause bars stand
PAUSE_BAR = (148, 870)   # inside the second pause bar, outside the triangle


def playhead(img):
    """Whether the gold playhead of the scrubbing bar is on screen."""
    return any(e2e.close(px, (255, 203, 45), 20) for px in img.crop((100, 915, 1820, 945)).getdata())


def bar_shot(s, label):
    """A screenshot with the bar on screen: a few seconds without a key hide it, and a busy
    machine may take that long between pictures, so Up (which does nothing else here) brings
    it back first when it has gone."""
    shot = s.screenshot(label)
    if not playhead(shot):
        s.key("Up", delay=0)
        shot = s.screenshot(label)
    return shot


def changed_box(before, after, box=(0, 540, 1920, 1080), tol=48):
    """The bounding box (screen pixels) of what differs between two screenshots within box."""
    from PIL import ImageChops
    diff = ImageChops.difference(before.crop(box).convert("RGB"), after.crop(box).convert("RGB")).convert("L")
    bbox = diff.point(lambda v: 255 if v > tol else 0).getbbox()
    return bbox and (bbox[0] + box[0], bbox[1] + box[1], bbox[2] + box[0], bbox[3] + box[1])


def panel_controls(s):
    """OCR of the information panel's row of controls, the line under its publisher."""
    from PIL import ImageOps
    img = s.screenshot("panel")
    bottom = next((t + h for w, l, t, _, h in s.words(img, box=(240, 60, 1680, 760)) if "REELHAVEN" in w), None)
    if bottom is None:   # the panel isn't up (yet)
        return ""
    path = os.path.join(s.tmp, "controls.png")
    ImageOps.invert(img.crop((240, bottom + 15, 1680, bottom + 115)).convert("L")).save(path)
    out = subprocess.run(["tesseract", path, "-", "--psm", "7"], capture_output=True, text=True).stdout
    return re.sub(r"\s+", " ", out)


def not_black(img, box):
    region = img.crop(box).convert("L")
    return max(region.getdata()) > 60


class TapePlayerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        subprocess.run([os.path.join(HERE, "make_tapes.sh"), MEDIA], check=True)
        ids = tapes_by_stream()
        cls.long_tape = ids["d"][0]      # 420 s
        cls.short_tape = ids["a"][0]     # 40 s
        cls.missing_tape = ids["missing"][0]
        cls.no_copy_tape = ids[None][0]
        long_ones = [t for t in catalogue_tapes() if t.get("stream") == "d"]
        cls.captioned_tape = next(t["id"] for t in long_ones if captioned(t))
        cls.uncaptioned_tape = next(t["id"] for t in long_ones if not captioned(t))

    def test_start_positions(self):
        # At or below a second the tape plays from the beginning; above, from that point,
        # never before it.
        # (The first picture's position is read when it is drawn, later on a busy machine: the
        # start asked of the player is the exact check, the picture's only "never before".)
        cases = [(0, 0.0), (1.0, 0.0), (1.5, 1.5), (300, 300.0)]
        with PlayerSession("start") as s:
            for start, expected in cases:
                with self.subTest(start=start):
                    s.play(self.long_tape, start=start)
                    self.assertAlmostEqual(float(s.wait_line("load from")), expected, places=3)
                    at = float(s.wait_line("started at"))
                    self.assertGreaterEqual(at, expected - 0.05, f"start {start} began at {at}")
                    if start == 300:
                        # The first report is the start itself: at or after 300, and stored.
                        self.assertGreaterEqual(float(s.wait_line("report")), 300)
                        s.wait_until(lambda: s.resume(self.long_tape), what="resume saved")
                        self.assertGreaterEqual(s.resume(self.long_tape), 300)
                        s.wait_until(lambda: not_black(s.screenshot("playing-from-300"), (200, 200, 1700, 900)),
                                     what="the picture")
                    s.quit_app()

    def test_picture_upright_in_its_place(self):
        # A picture filling the window is drawn straight into it, one with a margin aside and
        # copied into place: both upright (the long tape's colour bars on top, green in the
        # middle; the red patch at the right of the lower rows), the margin left as it was.
        for inset, way in ((0, "straight into the window"), (120, "aside and copied")):
            with self.subTest(inset=inset), PlayerSession(f"upright-{inset}") as s:
                s.play(self.long_tape, inset=str(inset))
                s.wait_line("started at")
                s.wait_line("picture drawn", where=lambda v: way in v)
                # The 16:9 picture, letterboxed in what the item leaves it.
                w = min(1920 - 2 * inset, (1080 - 2 * inset) * 16 / 9)
                h = w * 9 / 16
                x0, y0 = (1920 - w) / 2, (1080 - h) / 2

                def upright(img):
                    def at(fx, fy):
                        return img.getpixel((int(x0 + fx * w), int(y0 + fy * h)))
                    green, red = at(0.5, 0.2), at(0.93, 0.72)
                    return (green[1] > 150 and green[0] < 90 and green[2] < 90
                            and red[0] > 150 and red[1] < 90 and red[2] < 90) and img
                img = s.wait_until(lambda: upright(s.screenshot("upright")), what="the bars upright in place")
                if inset:
                    self.assertTrue(e2e.close(img.getpixel((inset // 2, inset // 2)), (11, 16, 38)),
                                    img.getpixel((inset // 2, inset // 2)))
                s.quit_app()

    def test_progress_every_ten_seconds_and_sigkill_keeps_last(self):
        with PlayerSession("progress", speed=8) as s:
            s.play(self.long_tape)
            s.wait_until(lambda: (s.resume(self.long_tape) or 0) >= 90, timeout=40, what="a save past 90 s")
            s.quit_app(signal.SIGKILL)
            reports = s.reports()
            # One report per 10 seconds of media time, at the start and then each interval
            # entered. Never two within one interval; a busy machine, whose positions come
            # further apart, may step over an interval now and then, never over most of them.
            intervals = [int(r // 10) for r in reports]
            self.assertEqual(intervals, sorted(set(intervals)), f"reports {reports}")
            self.assertGreaterEqual(len(intervals), (intervals[-1] - intervals[0] + 1) / 2, f"reports {reports}")
            # Written through before the kill: the last report stands.
            self.assertAlmostEqual(s.resume(self.long_tape), reports[-1], places=2)

    def test_closing_reports_nothing_more(self):
        # Closed at ~45 s: every report was under a minute, nothing stored. Closed at ~75 s:
        # the 70-second report stands, and nothing was reported after the observers went. The
        # remote's stop key closes as back does.
        # (On a busy machine the close may come an interval later: what stands is always the
        # last report made before it.)
        for close_after, key in [(40, "Escape"), (70, "Escape"), (70, "XF86AudioStop")]:
            with self.subTest(close_after=close_after, key=key), PlayerSession(f"close{close_after}{key}", speed=4) as s:
                s.play(self.long_tape)
                s.wait_line("report", where=lambda v: float(v) >= close_after, timeout=40)
                time.sleep(1.2)   # into the interval: about five seconds more of the tape
                s.close_player(key)
                stored = s.resume(self.long_tape)
                out = s.app_output()
                before_detach = out[:out.index("quillbay.player: detached")]
                last = float(re.findall(r"^quillbay\.player: report ([\d.]+)", before_detach, re.M)[-1])
                if last < 60:
                    self.assertIsNone(stored)
                else:
                    self.assertIsNotNone(stored)
                    self.assertAlmostEqual(stored, last, places=2)
                after_detach = out[out.index("quillbay.player: detached"):]
                self.assertNotIn("quillbay.player: report", after_detach)
                self.assertIn("quillbay.player: paused 1", after_detach)   # paused only once detached
                s.quit_app()

    def test_end_of_tape_clears_resume(self):
        with PlayerSession("end", speed=4) as s:
            s.play(self.long_tape, start=400)
            s.wait_until(lambda: s.resume(self.long_tape), what="a stored position near the end")
            s.wait_line("finished", timeout=30)
            s.wait_until(lambda: s.resume(self.long_tape) is None, timeout=5, what="cleared")
            # The last picture stays; the viewer leaves with back.
            s.wait_until(lambda: not_black(s.screenshot("ended"), (200, 200, 1700, 900)), what="the last picture")
            self.assertNotIn("harness: dismissed", s.app_output())
            s.close_player()

    def test_no_copy_card(self):
        with PlayerSession("nocopy") as s:
            s.seed_resume(self.no_copy_tape, 125.0)
            s.play(self.no_copy_tape, stream="")
            seen = s.wait_for_text("no playable copy")
            self.assertIn("This tape has no playable copy on the shelf.", seen)
            self.assertIn("TRACKING", seen)
            s.screenshot("no-copy")
            self.assertEqual(s.lines("mpv handles alive"), [], "a player was made")
            s.key("Return")   # "Back to the shelves"
            s.wait_until(lambda: "harness: dismissed" in s.app_output(), what="dismissal")
            self.assertEqual(s.resume(self.no_copy_tape), 125.0)

    def test_failed_stream_card(self):
        # The player's own words when it has some (the HTTP status of a 404), ours otherwise
        # (a stream that answers with a page that is no video at all).
        with PlayerSession("failed") as s:
            html_path = f"/streams/{self.short_tape}/index.m3u8"
            s.hub.fault(html_path, body="html")
            for tape, needle, label in [(self.missing_tape, "The hub doesn't have this tape's stream.", "404"),
                                        (self.short_tape, "The tape wouldn't play. It may still be being archived.",
                                         "fallback")]:
                with self.subTest(label):
                    s.seed_resume(tape, 200.0)
                    s.play(tape)
                    s.wait_line("failed")
                    seen = s.wait_for_text(needle.split(".")[0])
                    self.assertIn(needle, seen.replace("’", "'"))
                    s.screenshot(f"tracking-{label}")
                    s.key("Return")   # "Back to the shelves"
                    s.wait_until(lambda: "harness: dismissed" in s.app_output(), what="dismissal")
                    s.wait_line("mpv handles alive", where=lambda v: v == "0", timeout=10)
                    self.assertEqual(s.resume(tape), 200.0)
                    s.quit_app()

    def test_tls_is_verified(self):
        # Over https the stream plays when the hub's CA is given, and is refused without it.
        with PlayerSession("tls", tls=True) as s:
            stream = f"/streams/{self.short_tape}/index.m3u8"
            s.play(self.short_tape, stream=stream, ca_file=s.hub.ca_file)
            s.wait_line("started at")
            s.quit_app()
            s.play(self.short_tape, stream=stream)
            failure = s.wait_line("failed")
            self.assertRegex(failure, r"(?i)certificate|trust|verif")
            s.quit_app()

    def test_from_the_tape_page_and_back(self):
        # The real tape page presents the player on "Push it in" and offers "Resume at" after.
        with PlayerSession("tape-page", speed=8) as s:
            status, _, body = s.hub.get(f"/api/tv/tape/{self.long_tape}")
            t = json.loads(body)
            s.program = "quillbay-screen-host"
            s.app_args = ["--screen", "detail", "--tape", json.dumps({"id": t["id"], "title": t["title"]})]
            s.launch()
            s.wait_for_text("Read the transcript")
            time.sleep(1)       # pacing: the page takes its first focus as it opens
            s.key("Return")     # "Push it in", focused first
            s.wait_line("report", where=lambda v: float(v) >= 70, timeout=40)
            s.key("space")      # pause: the bar shows the paused glyph, a triangle
            s.wait_line("paused", where=lambda v: v == "1")
            s.wait_until(lambda: (lambda g: e2e.close(g.getpixel(TRIANGLE), PAPER, 30)
                                  and not e2e.close(g.getpixel(PAUSE_BAR), PAPER, 60))(bar_shot(s, "paused-glyph")),
                         what="the play triangle, without pause bars, while paused")
            s.key("Escape")
            s.wait_line("mpv handles alive", where=lambda v: v == "0", timeout=10)
            last = s.reports()[-1]
            self.assertAlmostEqual(s.resume(self.long_tape), last, places=2)
            s.wait_for_text("Start over")   # offered beside "Resume at" only with a position
            s.wait_for_text("RUNS 7:00")    # the real running time stands in for the box's

            # Home closes the player from inside it, back to the base screen, as back does.
            starts = len(s.lines("started at"))
            s.key("Return")     # "Resume at"
            s.wait_until(lambda: len(s.lines("started at")) > starts, what="the second start")
            self.assertGreaterEqual(float(s.lines("started at")[-1]), last)
            s.key("XF86HomePage")
            s.wait_until(lambda: s.lines("mpv handles alive")[-1] == "0", timeout=10, what="the player to close")
            s.wait_for_text("Start over")
            self.assertGreaterEqual(s.resume(self.long_tape), last)

    def test_transport_controls_and_information_panel(self):
        synopsis = "The council takes up the harbour dredging contract."
        with PlayerSession("transport") as s:
            s.play(self.long_tape, start=100, tapetitle="Harbour Commission <b>Budget</b>",
                   genre="Council Chamber Classic", body="Quillbay Harbour Commission", synopsis=synopsis)
            s.wait_line("started at")
            s.screenshot("playing")

            s.key("Right")      # skip forward; the bar shows
            forward = float(s.wait_line("seek to"))
            self.assertTrue(110 <= forward < 115, forward)
            bar = s.wait_until(lambda: (lambda shot: shot if playhead(shot) else None)(s.screenshot("controls")),
                               timeout=5, what="the playhead on the bar")
            s.key("space")      # pause: the clock stands still for the reading
            s.wait_line("paused", where=lambda v: v == "1")
            # Where it stopped: the report made on the pause (a busy machine plays on a little
            # longer before the key is taken).
            stopped = s.wait_until(lambda: (lambda after: [float(v) for v in re.findall(
                r"^quillbay\.player: report ([\d.]+)", after, re.M)])(
                    s.app_output().rsplit("quillbay.player: paused 1", 1)[1]), what="the pause's report")[0]

            def clocks(seconds):
                return [f"{q // 60}:{q % 60:02d}" for q in range(int(seconds) - 1, int(seconds) + 2)]
            s.wait_until(lambda: (lambda bar: any(c in s.text(bar, box=(100, 950, 400, 1020)) for c in clocks(stopped))
                                  and any(c in s.text(bar, box=(1500, 950, 1820, 1020)) for c in clocks(420 - stopped)))(
                                      bar_shot(s, "controls-paused")),
                         what=f"the clock at {clocks(stopped)[1]} and the time left, standing still")

            s.key("Left")       # ten seconds back from where it stopped
            back = s.wait_until(lambda: (lambda v: v[-1] if v[-1] < stopped - 5 else None)(
                [float(x) for x in s.lines("seek to")]), what="the seek back")
            self.assertAlmostEqual(back, stopped - 10, delta=0.5)
            s.key("Return")     # select plays again
            s.wait_line("paused", where=lambda v: v == "0")

            s.key("Down")       # the information panel
            # (The panel slides in: read once its title has come down into the box.)
            text = s.wait_until(lambda: (lambda t: t if "REELHAVEN" in t and "Harbour Commission <b>" in t else None)(
                s.text(s.screenshot("information-panel"), box=(240, 60, 1680, 520))), what="the panel's title, as text")
            self.assertIn("Harbour Commission <b>Budget</b>", text)      # plain text, tags shown
            self.assertIn("Council Chamber Classic", text)
            self.assertIn("REELHAVEN HOME VIDEO", text)
            s.key("Escape")     # back closes the panel first, not the player
            s.wait_until(lambda: "REELHAVEN" not in s.text(box=(240, 60, 1680, 520)), what="the panel to close")
            self.assertNotIn("harness: dismissed", s.app_output())

            s.key("Up")         # any key shows the bar; a few seconds without one hide it
            s.wait_until(lambda: playhead(s.screenshot()), what="the bar")
            s.wait_until(lambda: not playhead(s.screenshot("controls-hidden")), what="the bar to go")
            s.close_player()

    def test_fast_forward_rewind_and_info(self):
        with PlayerSession("skip30") as s:
            s.play(self.long_tape, start=100, tapetitle="Harbour Commission Budget")
            s.wait_line("started at")
            s.key("XF86AudioForward")
            forward = float(s.wait_line("seek to"))
            self.assertTrue(128 <= forward < 136, forward)
            s.key("XF86AudioRewind")
            back = float(s.wait_line("seek to", where=lambda v: float(v) < forward))
            self.assertTrue(forward - 30.05 <= back < forward - 28, (forward, back))   # (floats: 30 s exactly)

            # Held: it keeps skipping, at a pace one can follow (a step each 0.2 s at most)
            # rather than at the key repeat's. Held until it has skipped three times, however
            # long a busy machine takes; a slow machine only skips less often.
            before = len(s.lines("seek to"))
            t0 = time.monotonic()
            s._xdotool("keydown", "XF86AudioForward")
            s.wait_until(lambda: len(s.lines("seek to")) - before >= 3, interval=0.05, what="three held skips")
            s._xdotool("keyup", "XF86AudioForward")
            held = time.monotonic() - t0
            s.wait_until(lambda: "seek landed" in s.app_output().rsplit("seek to", 1)[1], what="the last skip to land")
            seeks = [float(v) for v in s.lines("seek to")[before:]]
            self.assertLessEqual(len(seeks), held / 0.2 + 2, (seeks, held))
            steps = [b - a for a, b in zip(seeks, seeks[1:])]
            self.assertTrue(all(28 <= d <= 32 for d in steps), seeks)

            # Info opens and closes the information panel.
            s.key("i")
            s.wait_until(lambda: "Harbour Commission Budget" in s.text(box=(240, 60, 1680, 520)), what="the panel")
            s.key("i")
            s.wait_until(lambda: "Harbour" not in s.text(box=(240, 60, 1680, 520)), what="the panel to close")
            s.close_player()

    def test_captions_speed_and_running_time(self):
        # Captions: off at first, on with the C key (a box low in the picture, large and
        # inside the title-safe area), off from the information panel's control; the choice
        # is kept for the next tape. The panel's speeds reach mpv; the real running time is
        # stored once the tape plays.
        with PlayerSession("captions") as s:
            s.play(self.captioned_tape, start=100)
            s.wait_line("captions file")
            s.wait_line("mpv captions", where=lambda v: v == "0")
            # The test pattern stands still: what changes between the two shots is the caption.
            def still():
                a = s.screenshot()
                time.sleep(0.4)
                b = s.screenshot("captions-off")
                return b if not_black(b, (200, 200, 1700, 900)) and not playhead(b) and changed_box(a, b) is None else None
            plain = s.wait_until(still, timeout=15, what="a still picture without the bar")
            s.key("c")
            s.wait_line("mpv captions", where=lambda v: v == "1")
            s.wait_until(lambda: s.stored("captions") == "on", what="the choice kept")

            def caption():
                shot = s.screenshot("captions-on")
                box = changed_box(plain, shot)
                return (shot, box) if box and box[3] - box[1] < 300 else None
            shown, box = s.wait_until(caption, timeout=8, what="a caption on the picture")
            left, top, right, bottom = box
            self.assertGreaterEqual(bottom - top, 42, box)                # large
            self.assertTrue(left >= 96 and right <= 1824 and bottom <= 1026, box)   # title-safe
            self.assertLess(abs((left + right) / 2 - 960), 60, box)       # centred
            # Behind the letters, a dark box: it darkens the picture's bright bars it covers.
            region = [(a, b) for a, b in zip(plain.crop(box).convert("L").getdata(),
                                             shown.crop(box).convert("L").getdata())]
            darkened = sum(1 for a, b in region if a > 120 and b < a * 0.6)
            self.assertGreater(darkened, len(region) // 20, "no box behind the caption")
            self.assertRegex(s.text(shown, box=box), r"[A-Za-z]{3}")

            s.key("Down")       # the panel: its captions control is focused first
            s.wait_until(lambda: "Captions on" in panel_controls(s), what="the panel's captions control")
            s.key("Return")
            s.wait_line("mpv captions", where=lambda v: v == "0", timeout=5)
            s.wait_until(lambda: s.stored("captions") == "off", what="the choice kept")
            s.key("Right", "Right", "Right")   # 1×, 1.25×, 1.5×
            s.key("Return")
            s.wait_line("mpv speed", where=lambda v: v == "1.50", timeout=5)
            self.assertNotIn("seek to", s.app_output())   # the arrows stayed in the panel
            s.key("Escape")     # and the tape plays on at it
            p0 = float(s.lines("report")[-1])
            s.wait_line("report", where=lambda v: float(v) >= p0 + 15, timeout=30)
            s.wait_until(lambda: s.stored(f"duration.tape.{self.captioned_tape}"), what="the running time")
            self.assertAlmostEqual(float(s.stored(f"duration.tape.{self.captioned_tape}")), 420, delta=1)
            s.close_player()
            s.quit_app()

            # The choice holds for the next tape; one without captions says so.
            s.play(self.captioned_tape, start=100)
            s.wait_line("captions file")
            self.assertEqual(s.lines("mpv captions")[-1], "0")
            s.quit_app()
            s.play(self.uncaptioned_tape, start=10)
            s.wait_line("subtitle track", where=lambda v: v == "-1")
            s.key("c")          # the panel opens on the control, which says why nothing comes
            s.wait_until(lambda: "No captions for this tape" in panel_controls(s), what="the control's reason")
            self.assertEqual(s.stored("captions"), "off")
            s.key("Escape")     # the panel first
            s.close_player()


if __name__ == "__main__":
    unittest.main(verbosity=2)
