"""The application started the way a media box starts it, from an installed tree (cmake --install
of this build into a folder of the test's own), against the demo hub:

  cage     the kiosk session (libexec/quillbaytv/kiosk, what quillbaytv-kiosk.service runs) under
           a headless cage as the unprivileged user nobody, a grim screenshot: the landing fills
           the 1280x720 output with no title bar, its night gradient in steps of one (8 bits a
           channel; 16-bit colour bands it in steps of 4 and 8); a crash is the session's exit
           status
  cage_failure_card
           the same session with a setting that can't be used in the operator's file: the screen
           shows the message and the file, and the session stays up
  bare_x   quillbaytv without --windowed on a 1920x1080 Xvfb with no window manager (xinit): the
           landing fills the screen; the operator's settings file (XDG_CONFIG_DIRS) insets it
           by its overscan; the news plays through the installed player plugin

Run as root (setpriv drops to nobody); QUILLBAY_BUILD_DIR is the build tree to install.
"""
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quillbay_e2e import ARTIFACTS, Hub, Xvfb, close, pixel, wait_until  # noqa: E402

from PIL import Image  # noqa: E402

BUILD = os.environ.get("QUILLBAY_BUILD_DIR") or os.path.join(os.path.dirname(__file__), "..", "..", "build")
GOLD = (255, 203, 45)
NAVY_TOP = (11, 16, 38)   # the night gradient's top: the landing's own first rows


def stage():
    """This build installed under a fresh world-readable folder: (folder, prefix inside it)."""
    root = tempfile.mkdtemp(prefix="quillbay-kiosk-")
    os.chmod(root, 0o755)
    for component in ("quillbaytv", "kiosk"):
        subprocess.run(["cmake", "--install", BUILD, "--component", component], check=True,
                       env=dict(os.environ, DESTDIR=root), stdout=subprocess.DEVNULL)
    prefix = subprocess.run(["cmake", "-L", "-N", BUILD], capture_output=True, text=True).stdout
    prefix = next(l.split("=", 1)[1] for l in prefix.splitlines() if l.startswith("CMAKE_INSTALL_PREFIX:"))
    return root, root + prefix


def gold_near(img, x, y, radius=3):
    return any(close(pixel(img, x + dx, y + dy), GOLD, 40)
               for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1))


def ocr(img):
    """The screenshot's text (light on dark: inverted first), one line."""
    from PIL import ImageOps
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        ImageOps.invert(img.convert("L")).save(f.name)
        # One thread: on a loaded machine tesseract's OpenMP threads spin for minutes.
        out = subprocess.run(["tesseract", f.name, "-", "--psm", "11"], capture_output=True, text=True,
                             env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout
    return " ".join(out.split())


def wait_for(predicate, timeout, what):
    return wait_until(predicate, timeout=timeout, interval=0.3, what=what)


class Kiosk(unittest.TestCase):
    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("needs root to run the session as nobody")
        os.makedirs(ARTIFACTS, exist_ok=True)
        self.root, self.prefix = stage()
        self.addCleanup(shutil.rmtree, self.root, True)
        self.hub = Hub()
        self.addCleanup(self.hub.stop)
        self.hub.tower_dark(seconds=3600)
        # A home and a runtime folder of nobody's own, as logind would give the kiosk user.
        nobody = pwd.getpwnam("nobody")
        self.home = tempfile.mkdtemp(prefix="quillbay-kiosk-home-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.runtime = os.path.join(self.home, "runtime")
        os.mkdir(self.runtime, 0o700)
        for d in (self.home, self.runtime):
            os.chown(d, nobody.pw_uid, nobody.pw_gid)
        self.log = os.path.join(self.home, "session.log")

    def env(self, **extra):
        env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
               "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
               "XDG_CONFIG_DIRS": os.path.join(self.home, "etc-xdg"),
               "QUILLBAY_HUB": self.hub.base_url, "LANG": "C.UTF-8"}
        env.update(extra)
        return env

    def start_as_nobody(self, args, env):
        out = open(self.log, "w")
        self.addCleanup(out.close)
        proc = subprocess.Popen(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", *args],
                                env=env, stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        self.addCleanup(self.stop, proc)
        return proc

    def stop(self, proc):
        if proc.poll() is None:
            os.killpg(proc.pid, signal.SIGTERM)
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()

    def output(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def app_pid(self, session):
        """The quillbaytv process started under the session (by its parent chain)."""
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/comm") as f:
                    if f.read().strip() != "quillbaytv":
                        continue
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if f"XDG_RUNTIME_DIR={self.runtime}".encode() in f.read().split(b"\0"):
                        return int(pid)
            except OSError:
                pass
        return None

    def assert_night_edge_to_edge(self, img):
        """The landing's night gradient runs to every edge: no title bar along the top, no frame
        or black border at the sides."""
        w, h = img.size
        for x in (3, w // 2, w - 4):
            self.assertTrue(close(pixel(img, x, 3), NAVY_TOP, 12), ("top", x, pixel(img, x, 3)))
        for y in (h // 4, h // 2, h - 4):
            left, right = pixel(img, 3, y), pixel(img, w - 4, y)
            self.assertTrue(close(left, right, 6) and left != (0, 0, 0), ("sides", y, left, right))

    def start_kiosk(self, name, **env):
        """The kiosk session under a headless cage; (session, screenshot function)."""
        kiosk = os.path.join(self.prefix, "libexec", "quillbaytv", "kiosk")
        # -r -r: a 180-degree output. Debian 12's cage hands a client buffer of the output's size
        # straight to a headless output, where screencopy reads back black; a rotated output is
        # composed, and grim turns the picture upright again. The size stays 1280x720.
        session = self.start_as_nobody([kiosk, "-r", "-r"],
                                       self.env(WLR_BACKENDS="headless", WLR_RENDERER="pixman", **env))
        shot = os.path.join(ARTIFACTS, f"kiosk-{name}.png")
        display = wait_for(lambda: next((n for n in os.listdir(self.runtime)
                                         if n.startswith("wayland-") and not n.endswith(".lock")), None),
                           20, "cage's Wayland socket")

        def screenshot():
            if session.poll() is not None:
                raise AssertionError("the session ended:\n" + self.output())
            subprocess.run(["grim", shot], env={"XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": display},
                           check=True, capture_output=True)
            return Image.open(shot).convert("RGB")
        return session, screenshot

    def test_cage(self):
        session, screenshot = self.start_kiosk("cage", QT_LOGGING_RULES="quillbay.app.info=true")
        # The masthead's gold rule, at 2/3 scale.
        img = wait_for(lambda: (lambda i: i if gold_near(i, 640, 97) else None)(screenshot()), 30,
                       "the landing in the cage screenshot")
        self.assertEqual(img.size, (1280, 720))
        self.assert_night_edge_to_edge(img)
        self.assertIn("quillbay.app: full screen on HEADLESS-1, 1280x720", self.output())

        # Down the left edge the night gradient runs from navy to near black: every channel in
        # steps of one, as on X11. R5G6B5 shows four to eight values a channel, 4 and 8 apart.
        column = [pixel(img, 20, y) for y in range(img.size[1])]
        for channel, name in enumerate("RGB"):
            values = sorted({c[channel] for c in column})
            steps = [b - a for a, b in zip(values, values[1:])]
            self.assertLessEqual(max(steps), 1, (name, values))
        self.assertGreaterEqual(len({c[2] for c in column}), 20, "the gradient's blue is too coarse")

        # A crash of the application is the session's exit status, which systemd restarts on.
        pid = wait_for(lambda: self.app_pid(session), 5, "the application's process")
        os.kill(pid, signal.SIGSEGV)
        self.assertEqual(session.wait(15), 128 + signal.SIGSEGV, self.output())

    def test_cage_failure_card(self):
        conf = os.path.join(self.home, "etc-xdg", "quillbay")
        os.makedirs(conf)
        with open(os.path.join(conf, "quillbaytv.conf"), "w") as f:
            f.write("overscan=50\n")
        for d in (os.path.join(self.home, "etc-xdg"), conf):
            os.chmod(d, 0o755)
        session, screenshot = self.start_kiosk("failure-card")
        # The gold rule over the card's heading (at 2/3 scale) on the night gradient.
        img = wait_for(lambda: (lambda i: i if gold_near(i, 180, 161) else None)(screenshot()), 30,
                       "the failure card in the cage screenshot")
        self.assert_night_edge_to_edge(img)
        self.assertIn("quillbaytv: The overscan setting overscan= in " + os.path.join(conf, "quillbaytv.conf"),
                      self.output())
        text = ocr(img)
        for words in ("start", "overscan", "quillbaytv.conf", "restart"):
            self.assertIn(words, text)
        # It stays on screen: the session is still there once the card is drawn.
        self.assertIsNone(session.poll(), self.output())

    def test_bare_x(self):
        x = Xvfb("1920x1080")
        self.addCleanup(x.stop)
        program = os.path.join(self.prefix, "bin", "quillbaytv")
        env = self.env(DISPLAY=x.display, QT_QPA_PLATFORM="xcb")

        def shot(name):
            path = os.path.join(ARTIFACTS, f"kiosk-bare-x-{name}.png")
            # (import now and then can't take the screen while a window is being mapped: None,
            # and the wait takes another.)
            if subprocess.run(["import", "-window", "root", path], env=env, capture_output=True).returncode:
                return None
            return Image.open(path).convert("RGB")

        def run(name, check):
            app = self.start_as_nobody([program], env)
            img = wait_for(lambda: (app.poll() is None or self.fail(self.output()))
                           and (lambda i: i and check(i))(shot(name)), 25, f"the landing ({name})")
            return app, img

        app, img = run("full", lambda i: i if gold_near(i, 960, 146) else None)
        self.assert_night_edge_to_edge(img)
        self.stop(app)

        # The operator's file: 5 % kept clear on each edge, the canvas 90 % as big, centred.
        conf = os.path.join(self.home, "etc-xdg", "quillbay")
        os.makedirs(conf)
        with open(os.path.join(conf, "quillbaytv.conf"), "w") as f:
            f.write("overscan=5\n")
        os.chmod(os.path.join(self.home, "etc-xdg"), 0o755)
        app, img = run("overscan", lambda i: i if gold_near(i, 960, 54 + 146 * 0.9) else None)
        for xy in ((40, 20), (1880, 20), (40, 1060), (1880, 1060)):
            self.assertEqual(pixel(img, *xy), (0, 0, 0), xy)
        self.assertTrue(close(pixel(img, 110, 60), NAVY_TOP, 12), pixel(img, 110, 60))

        # The news door, live: the picture comes through the installed player plugin.
        self.hub.tower_live()
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "QuillbayTV",
                        "windowfocus", "--sync"], env=env, check=True, capture_output=True, timeout=10)
        time.sleep(1)
        subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
        def thread_names(pid):
            names = []
            for t in os.listdir(f"/proc/{pid}/task") if os.path.exists(f"/proc/{pid}/task") else ():
                try:   # a thread may end between the listing and the reading
                    with open(f"/proc/{pid}/task/{t}/comm") as f:
                        names.append(f.read())
                except OSError:
                    pass
            return names
        wait_for(lambda: any(n.startswith("mpv") for n in thread_names(self.app_pid(app))), 20,
                 "mpv in the application")
        shot("news")
        self.assertNotIn("module \"Quillbay.Player\" is not installed", self.output())


if __name__ == "__main__":
    unittest.main()
