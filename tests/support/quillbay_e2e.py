"""End-to-end support: a real Xvfb display, the real demo hub, the real application window,
real key events (xdotool), screenshots and pixels (Pillow), texts by OCR (tesseract).

Run with Debian's /usr/bin/python3. Typical use:

    with Session() as s:            # Xvfb + quillbay-hub + quillbaytv --windowed 1920x1080
        s.wait_for_text("Press")
        s.key("Right"); s.key("Return")
        img = s.screenshot("after.png")
"""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.request

from PIL import Image

BIN = os.environ.get("QUILLBAY_BIN") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "bin")
ARTIFACTS = os.environ.get("QUILLBAY_ARTIFACTS") or os.path.join(tempfile.gettempdir(), "quillbay-e2e")


class Xvfb:
    def __init__(self, size="1920x1080"):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", size + "x24", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.display = ":" + f.readline().strip()

    def stop(self):
        self.proc.terminate()
        self.proc.wait(5)


class Hub:
    """quillbay-hub on a free loopback port; base_url is what it printed first."""

    def __init__(self, *args):
        self.proc = subprocess.Popen([os.path.join(BIN, "quillbay-hub"), "--port", "0", *args],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.base_url = self.proc.stdout.readline().strip()
        if not self.base_url:
            raise RuntimeError("quillbay-hub printed no base URL")

    def control(self, path, body=b""):
        """POST to the hub's loopback control endpoint, e.g. control('/demo/tower/dark')."""
        req = urllib.request.Request(self.base_url + path, data=body, method="POST")
        with urllib.request.urlopen(req, timeout=10) as r:
            return r.read()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()


class Session:
    """One Xvfb, one hub (unless hub_url is given), one application window."""

    def __init__(self, name="session", hub_args=(), hub_url=None, app_args=(), size="1920x1080",
                 env=None, start_app=True, config_home=None):
        self.name = name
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
                  "XDG_CACHE_HOME": os.path.join(self.tmp, "cache"),
                  "XDG_RUNTIME_DIR": self.tmp, "QT_QPA_PLATFORM": "xcb"})
        e.pop("QUILLBAY_HUB", None)
        e.update(self.extra_env)
        return e

    def launch(self, extra_args=()):
        w, h = self.size.split("x")
        args = [os.path.join(BIN, "quillbaytv"), "--windowed", f"{w}x{h}", "--hub", self.hub_url,
                *self.app_args, *extra_args]
        self.app_log = open(os.path.join(self.tmp, "app.log"), "w")
        self.app = subprocess.Popen(args, env=self.env(), stdout=self.app_log, stderr=subprocess.STDOUT)
        self.window = self._wait_window()
        return self.app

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
        return open(path).read() if os.path.exists(path) else ""

    def _xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True,
                              check=check).stdout

    def _wait_window(self, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            if self.app.poll() is not None:
                raise RuntimeError("quillbaytv exited early:\n" + self.app_output())
            out = self._xdotool("search", "--onlyvisible", "--pid", str(self.app.pid), check=False).split()
            if out:
                wid = out[-1]
                self._xdotool("windowmove", wid, "0", "0", check=False)
                self._xdotool("windowfocus", "--sync", wid, check=False)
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
        subprocess.run(["import", "-window", "root", path], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        img = Image.open(path).convert("RGB")
        img.path = path
        return img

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
        out = subprocess.run(["tesseract", path, "-", "--psm", "11"], capture_output=True, text=True)
        return re.sub(r"\s+", " ", out.stdout)

    def wait_for_text(self, needle, timeout=20, box=None):
        end = time.time() + timeout
        seen = ""
        while time.time() < end:
            seen = self.text(box=box)
            if needle.lower() in seen.lower():
                return seen
            time.sleep(0.3)
        raise AssertionError(f"{needle!r} never appeared on screen; last saw: {seen!r}")

    def wait_until(self, predicate, timeout=20, interval=0.2, what="condition"):
        end = time.time() + timeout
        while time.time() < end:
            v = predicate()
            if v:
                return v
            time.sleep(interval)
        raise AssertionError(f"timed out waiting for {what}")


def pixel(img, x, y):
    return img.getpixel((x, y))


def close(c1, c2, tol=12):
    return all(abs(a - b) <= tol for a, b in zip(c1, c2))
