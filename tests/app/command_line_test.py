"""quillbaytv's command line: help, version and usage errors answer at once, without a display."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

BIN = os.environ.get("QUILLBAY_BIN") or os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                     "..", "..", "build", "bin")

# (arguments, extra environment, exit code, stdout pattern, stderr pattern, usage on stderr)
CASES = [
    (["--help"], {}, 0, r"^Usage: quillbaytv \[options\]\n.*--windowed <WxH>.*--hub <URL>.*--ca-file <FILE>", r"^$", False),
    (["-h"], {}, 0, r"^Usage: quillbaytv", r"^$", False),
    (["--version"], {}, 0, r"^quillbaytv \d+\.\d+(\.\d+)?\n$", r"^$", False),
    (["--bogus"], {}, 2, r"^$", r"^quillbaytv: Unknown option 'bogus'\.\n", True),
    (["--windowed"], {}, 2, r"^$", r"Missing value after '--windowed'", True),
    (["--windowed", "wide"], {}, 2, r"^$", r"--windowed: 'wide' is not a size such as 1280x720", True),
    (["stray"], {}, 2, r"^$", r"Unexpected argument 'stray'", True),
    (["--hub", "http://hub.example.org"], {}, 2, r"^$", r"The hub setting --hub .*uses http", True),
    (["--overscan", "12"], {}, 2, r"^$", r"The overscan setting --overscan .*from 0 to 10", True),
    (["--cec", "maybe"], {}, 2, r"^$", r"The CEC setting --cec .*on or off", True),
    (["--contrast", "loud"], {}, 2, r"^$", r"The contrast setting --contrast .*normal or high", True),
    (["--motion", "none"], {}, 2, r"^$", r"The motion setting --motion .*full or reduced", True),
    # A bad setting from the environment is not a usage error: the message alone.
    ([], {"QUILLBAY_HUB": "ftp://hub.example.org"}, 2, r"^$", r"The hub setting QUILLBAY_HUB .*must use https", False),
]


class CommandLineTest(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as home:
            env = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QUILLBAY_HUB", "QUILLBAY_CA_FILE")}
            env.update(XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CONFIG_DIRS=os.path.join(home, "etc"),
                       XDG_STATE_HOME=os.path.join(home, "state"), QT_QPA_PLATFORM="xcb")
            for args, extra, code, out_re, err_re, usage in CASES:
                with self.subTest(args=args, env=extra):
                    p = subprocess.run([os.path.join(BIN, "quillbaytv"), *args], env=dict(env, **extra),
                                       capture_output=True, text=True, timeout=20)
                    self.assertEqual(p.returncode, code, p.stderr)
                    self.assertRegex(p.stdout, re.compile(out_re, re.S))
                    self.assertRegex(p.stderr, re.compile(err_re, re.S))
                    self.assertEqual("Usage: quillbaytv" in p.stderr, usage, p.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
