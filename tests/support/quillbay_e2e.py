"""End-to-end support: a real Xvfb display, the real demo hub, the real application window,
real key events (xdotool), screenshots and pixels (Pillow), texts by OCR (tesseract).

Run with Debian's /usr/bin/python3. Typical use:

    with Session() as s:            # Xvfb + quillbay-hub + quillbaytv --windowed 1920x1080
        s.wait_for_text("Press")
        s.key("Right"); s.key("Return")
        img = s.screenshot("after.png")
"""
import faulthandler
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

from PIL import Image

# A case stopped for running too long says where it was.
faulthandler.register(signal.SIGTERM, chain=True)

# Tesseract's OpenMP threads spin while they wait: one each, or cases side by side starve.
os.environ.setdefault("OMP_THREAD_LIMIT", "1")

BIN = os.environ.get("QUILLBAY_BIN") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "bin")
# A folder per test process, so tests run side by side never write over each other's pictures.
ARTIFACTS = os.environ.get("QUILLBAY_ARTIFACTS") or os.path.join(tempfile.gettempdir(), "quillbay-e2e",
                                                                 str(os.getpid()))


class Xvfb:
    def __init__(self, size="1920x1080"):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", size + "x24", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            self.proc.wait()
            raise RuntimeError(f"Xvfb did not start (exit status {self.proc.returncode})")
        self.display = ":" + number

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class Hub:
    """quillbay-hub on a free loopback port; base_url is what it printed first.

    With "--tls" among the args the hub serves https and prints "ca-file PATH" on its second line;
    that path is ca_file (give the hub "--tls-dir DIR" to choose the folder, "--tls-name NAME" for
    a certificate that names another host).

    The control endpoint (loopback peers only; the application never calls it):

      tower_live() / tower_dark(seconds=None) / tower_auto()
          force the news tower on air or dark (dark for `seconds`, then back on a schedule that
          starts on air at that moment; forced dark without seconds has no next broadcast), or
          return to the schedule.
      tower_schedule(on, off, start_dark=False)
          a new schedule starting now: `on` seconds on air, `off` dark (default 180 and 120).
          On air the news playlist answers 200, dark 404; next_broadcast is the next on-air moment.
      channel(name, live)
          switch a channel's stream ("weather", "harbor-cam") off or on again.
      news(**keys)
          replace keys of the status's news block with the values given (any JSON, including
          None for null); news() with nothing clears the replacements.
      fault(path, status=None, delay_ms=None, body=None, times=None, **extra)
          spoil GET answers for `path` (exact, or a prefix when it ends in "*", e.g.
          "/api/tv/tape/*"; faults work on every GET path, streams included). `times` limits
          the fault to the next N requests. Without `body` the answer is:
            status 204 or 304   an empty answer with that status;
            status 3xx          a redirect back to the same address (a redirect loop);
            any other status    that status with a small JSON error body;
            only delay_ms       the real answer, late.
          `body` kinds (status 200 unless `status` is given; delay_ms applies first):
            hang        accept and hold: no answer until reset() or clear_faults() (then 503),
                        ten minutes at most;
            trickle     the real body, `chunk` bytes (16) every `trickle_ms` ms (200);
            cut         the real body promised in full, half sent, connection dropped;
            truncated   the first half of the real body, as a complete answer;
            malformed   text that is not JSON;
            html        an HTML error page (text/html);
            array       a JSON array where an object belongs;
            nested      {"items": [[[...]]]} nested `depth` deep (100000);
            huge        the real object with a `size_mb` (50) MB string member in front;
            empty       an empty body;
            wrongtypes  an object whose every known key holds the wrong JSON type;
            custom      the POST body of the control request, as `content_type` (JSON).
      clear_faults(path=None)
          remove one fault or all; held and trickled answers end at once.
      markup(tape_id=None, title=None, on=True)
          give one tape (default: the newest tape of quillbay-wa) a title full of markup,
          including <img src=".../demo/beacon.png">; state()["beacon_hits"] counts loads of that
          image, so a test can prove nothing was loaded.
      reset()
          schedule, channels, news, faults, markup and beacon count back to their defaults.
      state()
          GET /demo: the tower, faults, markup tape, beacon hits and media folder as JSON.
    """

    def __init__(self, *args):
        self.proc = subprocess.Popen([os.path.join(BIN, "quillbay-hub"), "--port", "0", *args],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.base_url = self.proc.stdout.readline().strip()
        if not self.base_url:
            raise RuntimeError("quillbay-hub printed no base URL")
        self.ca_file = None
        self._ssl = None
        if "--tls" in args:
            line = self.proc.stdout.readline().strip()
            if line.startswith("ca-file "):
                self.ca_file = line[len("ca-file "):]
                import ssl
                self._ssl = ssl.create_default_context(cafile=self.ca_file)

    def control(self, path, body=b"", query=None, **params):
        """POST to the hub's loopback control endpoint, e.g. control('/demo/tower/dark').
        `query` (a dict) and keyword arguments become query items (None ones are left out);
        returns the raw answer."""
        items = dict(query or {}, **params)
        query = urllib.parse.urlencode({k: v for k, v in items.items() if v is not None})
        url = self.base_url + path + ("?" + query if query else "")
        # Not a form: the hub would read a form body as query items, and caps those at 8 KB.
        req = urllib.request.Request(url, data=body, method="POST",
                                     headers={"Content-Type": "application/octet-stream"})
        with urllib.request.urlopen(req, timeout=10, context=self._ssl) as r:
            return r.read()

    def get(self, path, timeout=10):
        """A plain GET: (status, headers, body bytes), error statuses included."""
        try:
            with urllib.request.urlopen(self.base_url + path, timeout=timeout, context=self._ssl) as r:
                return r.status, r.headers, r.read()
        except urllib.error.HTTPError as e:
            return e.code, e.headers, e.read()

    def _state(self, raw):
        return json.loads(raw)

    def tower_live(self):
        return self._state(self.control("/demo/tower/live"))

    def tower_dark(self, seconds=None):
        return self._state(self.control("/demo/tower/dark", seconds=seconds))

    def tower_auto(self):
        return self._state(self.control("/demo/tower/auto"))

    def tower_schedule(self, on, off, start_dark=False):
        return self._state(self.control("/demo/tower/schedule", on=on, off=off,
                                        start="dark" if start_dark else None))

    def channel(self, name, live):
        return self._state(self.control("/demo/channel", name=name, live=1 if live else 0))

    def news(self, **keys):
        return self._state(self.control("/demo/news", body=json.dumps(keys).encode()))

    def fault(self, path, status=None, delay_ms=None, body=None, times=None, custom=None, **extra):
        items = dict(path=path, status=status, delay_ms=delay_ms, body=body, times=times, **extra)
        return self._state(self.control("/demo/fault", custom or b"", query=items))

    def clear_faults(self, path=None):
        return self._state(self.control("/demo/fault/clear", query={"path": path}))

    def markup(self, tape_id=None, title=None, on=True):
        return self._state(self.control("/demo/markup", id=tape_id, title=title, on=None if on else 0))

    def reset(self):
        return self._state(self.control("/demo/reset"))

    def state(self):
        return json.loads(self.get("/demo")[2])

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.proc.stdout:
            self.proc.stdout.close()


class Session:
    """One Xvfb, one hub (unless hub_url is given), one application window."""

    def __init__(self, name="session", hub_args=(), hub_url=None, app_args=(), size="1920x1080",
                 env=None, start_app=True, config_home=None, program="quillbaytv"):
        self.name = name
        self.program = program
        self.size = size
        self.hub_args = hub_args
        self.hub_url = hub_url
        self.app_args = list(app_args)
        self.extra_env = env or {}
        self.start_app = start_app
        self.config_home = config_home
        self.app = None
        self.hub = None
        self.shot_no = 0

    def __enter__(self):
        os.makedirs(ARTIFACTS, exist_ok=True)
        self.tmp = tempfile.mkdtemp(prefix="quillbay-e2e-")
        self.config_home = self.config_home or os.path.join(self.tmp, "config")
        self.x = Xvfb(self.size)
        if self.hub_url is None:
            self.hub = Hub(*self.hub_args)
            self.hub_url = self.hub.base_url
        if self.start_app:
            self.launch()
        return self

    def __exit__(self, *exc):
        self.quit_app()
        if self.hub:
            self.hub.stop()
        self.x.stop()
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def env(self):
        e = dict(os.environ)
        e.update({"DISPLAY": self.x.display, "XDG_CONFIG_HOME": self.config_home,
                  "XDG_CONFIG_DIRS": os.path.join(self.tmp, "etc-xdg"),
                  "XDG_STATE_HOME": os.path.join(self.tmp, "state"),
                  "XDG_CACHE_HOME": os.path.join(self.tmp, "cache"),
                  "XDG_RUNTIME_DIR": self.tmp, "QT_QPA_PLATFORM": "xcb"})
        e.pop("QUILLBAY_HUB", None)
        e.update(self.extra_env)
        return e

    def launch(self, extra_args=()):
        w, h = self.size.split("x")
        args = [os.path.join(BIN, self.program), "--windowed", f"{w}x{h}", "--hub", self.hub_url,
                *self.app_args, *extra_args]
        return self.start_process(args)

    def start_process(self, args):
        """Starts args as the session's application and waits for its window. A connection the
        X server turned away (seen now and then under Xvfb, the server still up) gets one more try."""
        for attempt in range(2):
            if getattr(self, "app_log", None):
                self.app_log.close()
            self.app_log = open(os.path.join(self.tmp, "app.log"), "w")
            self.app = subprocess.Popen(args, env=self.env(), stdout=self.app_log, stderr=subprocess.STDOUT)
            try:
                self.window = self._wait_window()
                return self.app
            except RuntimeError:
                if attempt or "could not connect to display" not in self.app_output():
                    raise
                time.sleep(1)

    def log_app_info(self):
        """Before launch: the application's info lines (quillbay.app) go to its output too."""
        self.extra_env["QT_LOGGING_RULES"] = "quillbay.app.info=true"

    def wait_warmed_up(self, timeout=60):
        """Until the landing's start-up warm-up has drawn its last piece (needs log_app_info)."""
        self.wait_until(lambda: "ahead of their screens" in self.app_output(), timeout=timeout,
                        what="the landing's warm-up")

    def wait_landing_focus(self, timeout=60):
        """Until the landing screen has given its first focus to the news door (the door grows
        over the night just left of it), so that keys sent next are not lost to a screen still
        opening."""
        scale = int(self.size.split("x")[0]) / 1920

        def grown():
            r, _, b = self.screenshot().getpixel((int(298 * scale), int(600 * scale)))
            return r > b + 10
        self.wait_until(grown, timeout=timeout, what="the news door's first focus")

    def quit_app(self, sig=signal.SIGTERM):
        if self.app and self.app.poll() is None:
            self.app.send_signal(sig)
            try:
                self.app.wait(5)
            except subprocess.TimeoutExpired:
                self.app.kill()
                self.app.wait()
        self.app = None

    def app_output(self):
        path = os.path.join(self.tmp, "app.log")
        if not os.path.exists(path):
            return ""
        with open(path, errors="replace") as f:
            return f.read()

    def _xdotool(self, *args, check=True, timeout=30):
        # A bound on every call: "windowfocus --sync" waits for a focus change that may never
        # come (a window not yet viewable), and nothing else would end it.
        try:
            return subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True,
                                  check=check, timeout=deadline(timeout)).stdout
        except subprocess.TimeoutExpired:
            if check:
                raise
            return ""

    def _wait_window(self, timeout=20):
        end = time.monotonic() + deadline(timeout)
        while time.monotonic() < end:
            if self.app.poll() is not None:
                raise RuntimeError("quillbaytv exited early:\n" + self.app_output())
            out = self._xdotool("search", "--onlyvisible", "--pid", str(self.app.pid), check=False).split()
            if out:
                wid = out[-1]
                self._xdotool("windowmove", wid, "0", "0", check=False)
                self._xdotool("windowfocus", "--sync", wid, check=False, timeout=5)
                return wid
            time.sleep(0.1)
        raise RuntimeError("no quillbaytv window appeared")

    def key(self, *names, delay=0.25):
        """Real key presses into the focused window: 'Left', 'Return', 'Escape', 'space', 'XF86AudioPlay'."""
        for n in names:
            self._xdotool("key", "--clearmodifiers", n)
            time.sleep(delay)

    def type(self, text):
        self._xdotool("type", "--delay", "40", text)

    def screenshot(self, label=None):
        self.shot_no += 1
        label = label or f"shot{self.shot_no}"
        path = os.path.join(ARTIFACTS, f"{self.name}-{label}.png")
        # import now and then can't take the screen of a loaded X server (it exits 1): again.
        for attempt in range(5):
            taken = subprocess.run(["import", "-window", "root", path], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=deadline(60))
            if taken.returncode == 0:
                break
            time.sleep(0.2)
        else:
            raise RuntimeError(f"import could not take the screen: {taken.stderr.decode(errors='replace')}")
        img = Image.open(path).convert("RGB")
        img.path = path
        return img

    def glimpse(self, needle, box=None, seconds=6, label="glimpse", after=None, timeout=60):
        """Whether needle shows in box at some moment of the next `seconds`: a text that is on
        screen only for a while (a checking line, a number being typed). Pictures are taken one
        after another for that long and read afterwards, since reading one can take longer
        than the text stays on a busy machine. With `after` (a test of a picture) the seconds
        count from the first picture that passes it, looked for up to deadline(timeout): a
        starved program may take a while to get to the screen the text is on. Returns the text
        read where it showed, or None."""
        shots, started, give_up = [], None, time.monotonic() + deadline(timeout)
        while True:
            img = self.screenshot(f"{label}{len(shots)}")
            now = time.monotonic()
            if started is None and (after is None or after(img)):
                started = now
            if started is not None:
                shots.append(img)
                if now >= started + seconds:
                    break
            elif now >= give_up:
                return None
        for img in shots:
            seen = self.text(img, box=box)
            if needle.lower() in seen.lower():
                return seen
        return None

    def still_screenshot(self, label=None, still_for=0.6, box=None):
        """A screenshot once the screen (or box of it) has stopped changing for still_for
        seconds: a scroll or a fade has ended, however long a busy machine took over it."""
        import hashlib
        last = [None]

        def digest():
            img = self.screenshot(label)
            last[0] = img
            return hashlib.sha1((img.crop(box) if box else img).tobytes()).hexdigest()
        settle(digest, still_for=still_for, interval=0.1, what="the screen to come to rest")
        return last[0]

    def text(self, img=None, box=None):
        """OCR of the screen (or of box=(l, t, r, b) in screen pixels), upper and lower case kept."""
        img = img or self.screenshot()
        if box:
            img = img.crop(box)
        # Tesseract reads light-on-dark poorly: invert and grey the picture first.
        from PIL import ImageOps
        prepared = ImageOps.invert(img.convert("L"))
        path = os.path.join(self.tmp, "ocr.png")
        prepared.save(path)
        out = subprocess.run(["tesseract", path, "-", "--psm", "11"], capture_output=True, text=True,
                             timeout=deadline(60))
        return re.sub(r"\s+", " ", out.stdout)

    def words(self, img=None, box=None):
        """OCR words with their boxes in screen pixels: [(text, left, top, width, height)]."""
        img = img or self.screenshot()
        ox, oy = (box[0], box[1]) if box else (0, 0)
        if box:
            img = img.crop(box)
        from PIL import ImageOps
        path = os.path.join(self.tmp, "ocr-words.png")
        ImageOps.invert(img.convert("L")).save(path)
        out = subprocess.run(["tesseract", path, "-", "--psm", "11", "tsv"], capture_output=True,
                             text=True, timeout=deadline(60)).stdout
        found = []
        for line in out.splitlines()[1:]:
            cols = line.split("\t")
            if len(cols) == 12 and cols[11].strip():
                l, t, w, h = (int(c) for c in cols[6:10])
                found.append((cols[11].strip(), l + ox, t + oy, w, h))
        return found

    def wait_for_text(self, needle, timeout=20, box=None):
        seen = [""]

        def read():
            seen[0] = self.text(box=box)
            return seen[0] if needle.lower() in seen[0].lower() else None
        try:
            return wait_until(read, timeout=timeout, interval=0.3, what=repr(needle))
        except AssertionError:
            raise AssertionError(f"{needle!r} never appeared on screen; last saw: {seen[0]!r}") from None

    def wait_until(self, predicate, timeout=20, interval=0.2, what="condition"):
        return wait_until(predicate, timeout=timeout, interval=interval, what=what)


# A deadline is how long a wait may take before the case fails, never how long it should take:
# each is at least DEADLINE_FLOOR seconds (times QUILLBAY_DEADLINE_SCALE), so a machine that is
# busy or has two cores is slower to pass, never red. A correct program meets its condition long
# before; a wrong one fails a little later.
DEADLINE_FLOOR = 60
DEADLINE_SCALE = float(os.environ.get("QUILLBAY_DEADLINE_SCALE") or 1)


def deadline(timeout):
    """Seconds a wait asked to last `timeout` may take."""
    return max(timeout, DEADLINE_FLOOR) * DEADLINE_SCALE


def wait_until(predicate, timeout=20, interval=0.2, what="condition"):
    """Polls predicate until it returns something true, and returns that; fails the case with
    `what` once deadline(timeout) has passed. The one way a test waits."""
    end = time.monotonic() + deadline(timeout)
    while True:
        v = predicate()
        if v:
            return v
        if time.monotonic() >= end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


def settle(predicate, still_for=1.0, timeout=30, interval=0.2, what="a settled screen"):
    """Waits until predicate() gives the same value for `still_for` seconds running (an
    animation finished, a list stopped moving) and returns it."""
    last, since = [object()], [time.monotonic()]

    def steady():
        v = predicate()
        now = time.monotonic()
        if v != last[0]:
            last[0], since[0] = v, now
            return None
        return (v,) if now - since[0] >= still_for else None
    return wait_until(steady, timeout=timeout, interval=interval, what=what)[0]


def shelves_as_shown(hub, market=None):
    """Every page of a market (all of them when None) as the app's own shelving makes it, for
    the benchmarks: (tapes, [(shelf name, boxes), ...])."""
    items, page = [], 1
    while True:
        q = urllib.parse.urlencode({k: v for k, v in {"page": page, "per_page": 200, "market": market}.items()
                                    if v is not None})
        body = json.loads(hub.get("/api/tv/tapes?" + q, timeout=20)[2])
        items += body["items"]
        if len(items) >= body["total"] or not body["items"]:
            break
        page += 1
    out = subprocess.run([os.path.join(BIN, "quillbay-inspect"), "shelves", "-"],
                         input=json.dumps({"total": len(items), "items": items}).encode(),
                         capture_output=True, check=True).stdout.decode()
    return len(items), [(d["name"], len(d["coverIds"])) for d in map(json.loads, out.splitlines())]


def rss_kib(pid):
    """The resident memory of process pid in KiB (0 once it is gone), for the benchmarks."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def pixel(img, x, y):
    return img.getpixel((x, y))


def close(c1, c2, tol=12):
    return all(abs(a - b) <= tol for a, b in zip(c1, c2))
