"""quillbay-inspect paragraphs: one JSON string per line, from a file or standard input."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

INSPECT = os.path.join(os.environ.get("QUILLBAY_BIN", "build/bin"), "quillbay-inspect")


def run(*args, stdin=None):
    return subprocess.run([INSPECT, "paragraphs", *args], input=stdin, capture_output=True, timeout=30)


class InspectParagraphs(unittest.TestCase):
    text = "\r\n".join(["x" * 100] * 7) + "\n\n  \u2028caf\u00e9 \u201cquoted\u201d\n"

    def passages(self, out):
        return [json.loads(line) for line in out.decode("utf-8").splitlines()]

    def test_file_and_stdin_agree_and_default_target_is_420(self):
        with tempfile.NamedTemporaryFile("wb", suffix=".txt", delete=False) as f:
            f.write(self.text.encode("utf-8"))
        try:
            from_file = run(f.name)
        finally:
            os.unlink(f.name)
        from_stdin = run("-", stdin=self.text.encode("utf-8"))
        self.assertEqual(from_file.returncode, 0, from_file.stderr)
        self.assertEqual(from_file.stdout, from_stdin.stdout)
        got = self.passages(from_file.stdout)
        self.assertEqual([len(p) for p in got], [504, len(got[1])])
        self.assertTrue(got[1].endswith("caf\u00e9 \u201cquoted\u201d"))

    def test_target_option(self):
        got = self.passages(run("-", "--target", "5", stdin=b"ab\ncd\nef\ngh\n").stdout)
        self.assertEqual(got, ["ab cd", "ef gh"])

    def test_bad_arguments_and_missing_file(self):
        self.assertEqual(run("-", "--target", "zero", stdin=b"").returncode, 2)
        self.assertEqual(run("-", "--target", stdin=b"").returncode, 2)
        self.assertEqual(run().returncode, 2)
        missing = run("/nonexistent/transcript.txt")
        self.assertEqual(missing.returncode, 1)
        self.assertIn(b"cannot read", missing.stderr)


if __name__ == "__main__":
    sys.exit(unittest.main())
