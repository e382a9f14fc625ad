"""What the person at the box sees of the application around its screens, under Xvfb against
the demo hub:

  ctrl_q            Ctrl+Q quits a desktop or bare-X application (exit 0)
  ctrl_q_kiosk      in the kiosk session (QUILLBAY_KIOSK=1) Ctrl+Q does nothing: the key after
                    it still opens the news
  journal           with standard error as the journal (JOURNAL_STREAM naming it) every line of
                    ours carries its syslog priority: info <6>, a failed hub request <4>, a
                    setting that can't be used <3>; mpv's audio and decoder probes while the live
                    news plays stay below warning; a JOURNAL_STREAM that names another stream
                    (inherited from a service's shell) leaves the lines plain
"""
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

GOLD = (255, 203, 45)


def on_landing(img):
    """The masthead's gold rule, at 1920x1080."""
    return any(e2e.close(e2e.pixel(img, 960, 146 + dy), GOLD, 40) for dy in range(-3, 4))


def news_door_focused(img):
    """The landing has given its first focus: the news door has grown over the night beside it."""
    r, _, b = img.getpixel((298, 600))
    return on_landing(img) and r > b + 10


class JournalSession(e2e.Session):
    """A session whose application's standard error is a file that JOURNAL_STREAM names."""

    def start_process(self, args):
        log = os.path.join(self.tmp, "app.log")
        open(log, "w").close()
        st = os.stat(log)
        self.extra_env["JOURNAL_STREAM"] = f"{st.st_dev}:{st.st_ino}"
        self.app_log = open(log, "a")
        self.app = subprocess.Popen(args, env=self.env(), stdout=self.app_log, stderr=subprocess.STDOUT)
        self.window = self._wait_window()
        return self.app


class Operator(unittest.TestCase):
    def test_ctrl_q(self):
        with e2e.Session("ctrl-q") as s:
            s.wait_until(lambda: on_landing(s.screenshot()), timeout=30, what="the landing")
            s.key("ctrl+q")
            self.assertEqual(s.app.wait(30), 0, s.app_output())

    def test_ctrl_q_kiosk(self):
        with e2e.Session("ctrl-q-kiosk", env={"QUILLBAY_KIOSK": "1"}) as s:
            s.hub.tower_dark(seconds=3600)
            s.wait_until(lambda: news_door_focused(s.screenshot()), timeout=60, what="the news door's focus")
            # Keys are handled in order: once Return has opened the news, Ctrl+Q was handled too.
            s.key("ctrl+q", "Return")
            s.wait_until(lambda: s.app.poll() is not None or not on_landing(s.screenshot()), timeout=30,
                         what="the news door to open")
            self.assertIsNone(s.app.poll(), s.app_output())

    def test_journal(self):
        env = {"QT_LOGGING_RULES": "quillbay.app.info=true", "QUILLBAY_PLAYER_DEBUG": "1"}
        with JournalSession("journal", env=env, start_app=False) as s:
            s.hub.fault("/api/tv/status", status=500, times=1)
            s.hub.tower_live()
            s.launch()
            s.wait_until(lambda: "<4>quillbay.hub: " in s.app_output(), timeout=30, what="the hub's failure")
            s.wait_until(lambda: news_door_focused(s.screenshot()), timeout=60, what="the news door's focus")
            s.key("Return")   # the news door: the live picture, through mpv
            s.wait_until(lambda: "first picture" in s.app_output(), timeout=60, what="the live picture")
            out = s.app_output()
            self.assertRegex(out, r"(?m)^<6>quillbay\.app: QuillbayTV \S+, hub ")
            ours = [l for l in out.splitlines() if re.match(r"(<\d>)?quillbay(tv:|\.\w+: )", l)]
            self.assertTrue(ours)
            self.assertEqual([l for l in ours if not l.startswith("<")], [], "lines of ours without a priority")
            loud = [l for l in out.splitlines() if re.match(r"<[0-4]>", l)]
            probes = [l for l in loud if re.search(r"mpv\[(ao/|vaapi|vdpau|cuda)|AVHWDeviceContext|audio driver", l)]
            self.assertEqual(probes, [], "probes at warning or above")
            self.assertTrue(any(l.startswith("<7>quillbay.player: ") for l in out.splitlines()))

            # A setting that can't be used, before any window: an error.
            s.extra_env["QUILLBAY_OVERSCAN"] = "50"
            log = os.path.join(s.tmp, "bad.log")
            with open(log, "w") as f:
                st = os.fstat(f.fileno())
                p = subprocess.run([os.path.join(e2e.BIN, "quillbaytv")], stderr=f, timeout=30,
                                   env=dict(s.env(), JOURNAL_STREAM=f"{st.st_dev}:{st.st_ino}"))
            self.assertEqual(p.returncode, 2)
            with open(log) as f:
                self.assertRegex(f.read(), r"^<3>quillbaytv: The overscan setting QUILLBAY_OVERSCAN ")

            # Inherited, naming another stream: plain lines.
            p = subprocess.run([os.path.join(e2e.BIN, "quillbaytv")], capture_output=True, text=True, timeout=30,
                               env=dict(s.env(), JOURNAL_STREAM="1:1"))
            self.assertEqual(p.returncode, 2)
            self.assertRegex(p.stderr, r"^quillbaytv: The overscan setting QUILLBAY_OVERSCAN ")


if __name__ == "__main__":
    unittest.main()
