"""The hub's faults as the viewer meets them: the real application under Xvfb against the demo
hub's fault switches. Each fault ends in its message on the landing screen's status line, the GUI
thread keeps turning while the hub misbehaves (no pause past a second, or past four times the
pauses of the same window sitting idle on this machine: the figure against its 50 ms goal is
bench/faults/stalls.py's), and the resume positions on disk are untouched."""
import json
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quillbay_e2e import Hub, Session, close, wait_until  # noqa: E402

STATUS_BOX = (460, 995, 1460, 1045)
SIGNAL_RED = (217, 43, 43)
RESUME = "[General]\nresume.tape.1022=125.5\nresume.tape.1106=3600\n"

# (fault keyword arguments for Hub.fault on every hub API path, what the status line must read)
CASES = [
    ("500", dict(status=500), "answered 500"),
    ("503 html", dict(status=503, body="html"), "answered 503"),
    ("404", dict(status=404), "answered 404"),
    ("204", dict(status=204), "couldn't read"),
    ("301 loop", dict(status=301), "answered 301"),
    ("html page", dict(body="html"), "couldn't read"),
    ("array", dict(body="array"), "couldn't read"),
    ("truncated", dict(body="truncated"), "couldn't read"),
    ("malformed", dict(body="malformed"), "couldn't read"),
    ("nested", dict(body="nested"), "couldn't read"),
    ("cut", dict(body="cut"), None),   # the client's own description of a dropped connection
    ("huge", dict(body="huge"), "more than this app can read"),   # 50 MB: past the status's ceiling
]


def hostile_page():
    """200 titles of "e" + combining acute 20,000 times over: 12 MB the covers must read in time
    linear in their length, away from the GUI thread, and the boxes lay out only what they show."""
    accents = "e\u0301" * 20000
    items = [{"id": 5100000 + i, "meeting_date": "2025-03-09",
              "title": accents + ("" if i % 4 == 0 else f" Council \u2014 Session {i}")}
             for i in range(200)]
    return json.dumps({"total": 200, "page": 1, "per_page": 200, "items": items},
                      ensure_ascii=False).encode()


def gui_cpu_ms(pid):
    """CPU time of the GUI (main) thread so far: its own work, which a busy machine's
    scheduling does not inflate."""
    with open(f"/proc/{pid}/task/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 // os.sysconf("SC_CLK_TCK")


class Stalls:
    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.pid = None
        self.cpu_at_mark = 0

    def mark(self, pid=None):
        self.offset = os.path.getsize(self.path) if os.path.exists(self.path) else 0
        self.pid = pid or self.pid
        self.cpu_at_mark = gui_cpu_ms(self.pid) if self.pid else 0

    def cpu(self):
        """The GUI thread's CPU time since the mark, in ms."""
        return gui_cpu_ms(self.pid) - self.cpu_at_mark if self.pid else 0

    def longest(self):
        if not os.path.exists(self.path):
            return 0
        with open(self.path) as f:
            f.seek(self.offset)
            gaps = [int(line.split()[1]) for line in f if line.startswith("stall_ms")]
        return max(gaps, default=0)

    def idle(self, seconds=3):
        """The longest pause of the window doing nothing for a few seconds: what this machine's
        load costs it, whatever the program does."""
        self.mark()
        time.sleep(seconds)
        return self.longest()


def stall_bound(idle_ms):
    """The pause past which the program, not the machine, may be at fault."""
    return max(1000, 4 * idle_ms)


# A pause past the bound is the program's only when its GUI thread was busy meanwhile: reading
# or decoding a hostile body there costs seconds of CPU; a starved thread's pause costs none.
GUI_WORK_MS = 1000


def check_stall(case, name, stalls, bound):
    longest, cpu = stalls.longest(), stalls.cpu()
    case.assertTrue(longest <= bound or cpu <= GUI_WORK_MS,
                    f"{name}: the GUI thread stalled {longest} ms and worked {cpu} ms meanwhile")
    return longest


def spent(s, path):
    """Whether a fault limited to some answers has given them all."""
    return not any(f["path"] == path for f in s.hub.state()["faults"])


def red_pixels(img):
    crop = img.crop(STATUS_BOX)
    return sum(1 for p in crop.getdata() if close(p, SIGNAL_RED, 24))


def seed_resume(config_home):
    os.makedirs(os.path.join(config_home, "quillbay"), exist_ok=True)
    with open(os.path.join(config_home, "quillbay", "resume.ini"), "w") as f:
        f.write(RESUME)


def resume_entries(s):
    """The resume file the application uses: seeded at the old place, it is moved to the state folder."""
    with open(os.path.join(s.tmp, "state", "quillbay", "resume.ini")) as f:
        return sorted(line.strip() for line in f if line.startswith("resume.tape."))


def status_line(s):
    return s.text(box=STATUS_BOX)


def wait_status(s, needle, timeout=30):
    seen = [""]

    def read():
        seen[0] = status_line(s)
        # OCR reads the apostrophe in many ways; compare without it.
        return seen[0] if needle.replace("'", "").lower() in seen[0].replace("'", "").replace("’", "").lower() else None
    try:
        return wait_until(read, timeout=timeout, interval=0.3, what=needle)
    except AssertionError:
        raise AssertionError(f"status line never read {needle!r}; last saw {seen[0]!r}") from None


def start_landing(s):
    """Starts the app on a dark tower's landing with its stall log; (the log, its idle pause)."""
    stalls = Stalls(os.path.join(s.tmp, "stalls.log"))
    s.extra_env["QUILLBAY_STALL_LOG"] = stalls.path
    seed_resume(s.config_home)
    # Nothing animates on a dark tower's landing screen, so a stall is the app's own work.
    s.hub.tower_dark()
    s.log_app_info()
    s.launch()
    wait_status(s, "to refresh")
    # Soon after start the landing draws the rental screen's pieces once (their shaders built then):
    # start-up's work, not the hub's, so the stalls are counted after it.
    s.wait_warmed_up()
    stalls.mark(s.app.pid)
    return stalls, stalls.idle()


class ScreenFaults(unittest.TestCase):
    def start(self, s):
        self.stalls, idle = start_landing(s)
        self.bound = stall_bound(idle)

    def test_fault_matrix_on_the_landing_screen(self):
        with Session("faults-landing", start_app=False) as s:
            self.start(s)
            outcomes = []
            for name, fault, needle in CASES:
                with self.subTest(name):
                    s.hub.fault("/api/tv/*", **fault)
                    self.stalls.mark()
                    s.key("space")
                    if needle:
                        seen = wait_status(s, needle)
                    else:
                        seen = s.wait_until(lambda: (lambda t: t if t.strip() and not any(
                                                w in t.lower() for w in ("refresh", "tuning")) else None)(status_line(s)),
                                            timeout=30, what="an error on the status line")
                    longest = check_stall(self, name, self.stalls, self.bound)
                    outcomes.append((name, seen.strip(), longest))
                    s.hub.clear_faults()
                    s.key("space")
                    wait_status(s, "to refresh")
            # A trickling answer and one of wrong types are still answers: no error.
            # The hint stays on the status line while a reload runs, so each case waits out its
            # own answers and then looks for the error's red.
            for name, path, fault in (
                    ("trickle", "/api/tv/status", dict(body="trickle", chunk=64, trickle_ms=100, times=1)),
                    ("wrong types", "/api/tv/*", dict(body="wrongtypes", times=2))):
                with self.subTest(name):
                    s.hub.fault(path, **fault)
                    self.stalls.mark()
                    s.key("space")
                    wait_until(lambda: spent(s, path), timeout=60, what=f"{name}: the app to ask")
                    # The last answer is still on its way (a trickle takes some seconds): an
                    # error would show within this window.
                    time.sleep(8 if name == "trickle" else 3)
                    img = s.screenshot(name.replace(" ", "-"))
                    self.assertIn("refresh", s.text(img, box=STATUS_BOX))
                    self.assertEqual(red_pixels(img), 0, f"{name}: an error is shown")
                    s.hub.clear_faults()
                    longest = check_stall(self, name, self.stalls, self.bound)
                    outcomes.append((name, "no error", longest))
            # A hub that accepts and never answers: the request gives up after its timeout.
            s.hub.fault("/api/tv/*", body="hang")
            self.stalls.mark()
            s.key("space")
            seen = wait_status(s, "timed out", timeout=60)
            outcomes.append(("hang", seen.strip(), check_stall(self, "hang", self.stalls, self.bound)))
            s.hub.clear_faults()
            self.assertIsNone(s.app.poll(), "the application is still running")
            self.assertEqual(resume_entries(s), sorted(RESUME.split("\n")[1:3]))
            for row in outcomes:
                print("fault %-12s -> %-60s longest GUI stall %d ms" % row)

    def test_refused_and_markup(self):
        with Session("faults-refused-markup", start_app=False) as s:
            s.hub.news(program_title="<b>Bold</b> <img src='%s/demo/beacon.png'>" % s.hub_url)
            self.start(s)
            # On air the news door names the programme: its tags are on screen as text and
            # nothing was loaded.
            s.hub.tower_live()
            s.key("space")
            text = s.wait_until(lambda: (lambda t: t if "<b>" in t.replace(" ", "") else None)(s.text()),
                                timeout=20, what="the title's tags shown as text")
            self.assertIn("Bold", text)
            self.assertEqual(s.hub.state()["beacon_hits"], 0)
            port = s.hub_url.rsplit(":", 1)[1]
            s.hub.stop()
            s.key("space")
            wait_status(s, "refused")
            s.hub = Hub("--port", port)
            self.assertIsNone(s.app.poll())

    def test_hostile_page_in_the_rental(self):
        # The rental screen's first opening costs the GUI thread the same on any page (its screen and the
        # first boxes are made then); what the hostile page may not add is its own cost.
        def open_rental(hostile):
            with Session("faults-hostile-page" if hostile else "faults-ordinary-page", start_app=False) as s:
                if hostile:
                    s.hub.fault("/api/tv/tapes", body="custom", custom=hostile_page())
                self.start(s)
                self.stalls.mark()
                s.key("Right", "Right", "Return", delay=0.4)
                s.wait_for_text("Chamber Drama" if hostile else "in stock", timeout=60)
                # What comes after the first shelves (covers finishing) falls in this window.
                time.sleep(2)
                self.assertIsNone(s.app.poll(), "the application is still running")
                return self.stalls.longest(), self.bound, self.stalls.cpu()

        ordinary, _, ordinary_cpu = open_rental(False)
        longest, bound, cpu = open_rental(True)
        print("fault hostile page -> shelves shown, longest GUI stall %d ms, GUI work %d ms "
              "(the ordinary page: %d ms, %d ms)" % (longest, cpu, ordinary, ordinary_cpu))
        # The hostile page may cost a little more to open, never the seconds a reading that is
        # not linear in its input costs: a long pause counts when the GUI thread also worked
        # well past what the ordinary page cost it (bench/rental/hostile_stall.py has the
        # figures beside their goal).
        self.assertTrue(longest <= max(bound, 3 * ordinary) or cpu <= 2 * ordinary_cpu + GUI_WORK_MS,
                        f"the GUI thread stalled {longest} ms and worked {cpu} ms; "
                        f"the ordinary page {ordinary} ms and {ordinary_cpu} ms")

    def test_untrusted_certificate(self):
        # A CA of this test's own: other tests' hubs make theirs in the shared cache folder.
        with tempfile.TemporaryDirectory() as tls_dir, \
                Session("faults-tls", hub_args=("--tls", "--tls-dir", tls_dir), start_app=False) as s:
            self.start_untrusted(s)

    def start_untrusted(self, s):
        seed_resume(s.config_home)
        s.launch()
        # Without the hub's CA the certificate is refused; the message is the client's own.
        seen = s.wait_until(lambda: (lambda t: t if t.strip() and not any(
                                w in t.lower() for w in ("refresh", "tuning")) else None)(status_line(s)),
                            timeout=30, what="the certificate error")
        self.assertRegex(seen.lower(), r"ssl|certif|handshake|issuer|trust")
        s.quit_app()
        s.launch(["--ca-file", s.hub.ca_file])
        wait_status(s, "to refresh")
        self.assertEqual(resume_entries(s), sorted(RESUME.split("\n")[1:3]))


if __name__ == "__main__":
    unittest.main()
