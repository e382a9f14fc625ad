"""The option table (src/app/commandline_options.h) against what the program does with it: every
setting in it is read from its option, its environment variable and its file key (a value it
can't use is refused naming that source, never "Unknown option"), and --help and the built
manual page list every option, variable and key. A setting added to the table but not read,
or read but missing from the page, fails here."""
import os
import re
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "..", "src", "app", "commandline_options.h")
BIN = os.environ.get("QUILLBAY_BIN") or os.path.join(HERE, "..", "..", "build", "bin")
MAN = os.environ.get("QUILLBAY_MAN")   # the generated quillbaytv.1
LINE = re.compile(r'^QUILLBAY_OPTION\("([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)"\)$')
BAD = "@@"   # no setting takes this


def table():
    with open(TABLE) as f:
        return [LINE.match(l.rstrip("\n")).groups() for l in f if l.startswith("QUILLBAY_OPTION(")]


class OptionTable(unittest.TestCase):
    def setUp(self):
        self.options = table()
        self.assertTrue(self.options)
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("QUILLBAY_")}
        self.env.update(XDG_CONFIG_HOME=os.path.join(self.tmp.name, "config"),
                        XDG_CONFIG_DIRS=os.path.join(self.tmp.name, "etc"), QT_QPA_PLATFORM="offscreen")

    def run_app(self, *args, **env):
        return subprocess.run([os.path.join(BIN, "quillbaytv"), *args], env=dict(self.env, **env),
                              capture_output=True, text=True, timeout=30)

    def test_every_setting_from_every_source(self):
        conf = os.path.join(self.tmp.name, "config", "quillbay", "quillbaytv.conf")
        os.makedirs(os.path.dirname(conf))
        for name, _value, environment, key, _help in self.options:
            if not environment:
                continue
            with self.subTest(option=name):
                p = self.run_app("--" + name, BAD)
                self.assertEqual(p.returncode, 2)
                self.assertRegex(p.stderr, rf'^quillbaytv: The .* setting --{re.escape(name)} \("{BAD}"\)')
            with self.subTest(environment=environment):
                p = self.run_app(**{environment: BAD})
                self.assertEqual(p.returncode, 2)
                self.assertRegex(p.stderr, rf'^quillbaytv: The .* setting {environment} \("{BAD}"\)')
            with self.subTest(key=key):
                with open(conf, "w") as f:
                    f.write(f"{key}={BAD}\n")
                p = self.run_app()
                os.remove(conf)
                self.assertEqual(p.returncode, 2)
                self.assertRegex(p.stderr, rf'^quillbaytv: The .* setting {re.escape(key)}= in {re.escape(conf)} ')

    def test_help_and_manual_page_list_them_all(self):
        help_text = self.run_app("--help").stdout
        with open(MAN) as f:
            page = f.read().replace("\\-", "-")
        for name, value, environment, key, _help in self.options:
            with self.subTest(option=name):
                self.assertIn(f"--{name} <{value}>", help_text)
                self.assertIn(f".BI --{name} \" {value}\"", page)
                if environment:
                    self.assertIn(environment, help_text)
                    self.assertIn(f".B {environment}", page)
                    self.assertIn(f"\\fB{key}=\\fR", page)
        self.assertIsNone(re.search(r"@[A-Z_]+@", page), "a placeholder left in the page")


if __name__ == "__main__":
    unittest.main()
