"""Resume positions survive a process killed in the middle of saving, and a settings file damaged
by hand costs at most its damaged entries."""
import math
import os
import random
import signal
import subprocess
import sys
import tempfile
import time
import unittest

WRITER = sys.argv.pop(1) if len(sys.argv) > 1 else "resume_writer"


def read(path, *ids):
    out = subprocess.run([WRITER, "read", path, *map(str, ids)], capture_output=True, text=True,
                         timeout=30, check=True).stdout.split()
    return [float(v) for v in out]


class KilledWhileSaving(unittest.TestCase):
    def test_kill_at_random_moments_leaves_old_or_new_value(self):
        rng = random.Random(7)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "quillbaytv.conf")
            # Another tape's entry that must never be lost while tape 42 is rewritten.
            # (Stopped once it has said a save is through, however long a busy machine takes.)
            first = subprocess.Popen([WRITER, "write", path, "7"], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
            first.stdout.readline()
            first.kill()
            first.communicate()
            (other,) = read(path, 7)
            self.assertGreaterEqual(other, 60)
            for round_no in range(40):
                p = subprocess.Popen([WRITER, "write", path, "42"], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
                time.sleep(rng.uniform(0.01, 0.3))
                p.send_signal(signal.SIGKILL)
                out, _ = p.communicate()
                acknowledged = [int(v) for v in out.split()]
                (value, kept) = read(path, 42, 7)
                self.assertEqual(kept, other, f"round {round_no}: another tape's entry changed")
                if acknowledged:
                    # saveResume returned for the last printed value: it must be on disk; the one
                    # being written when the kill came may or may not have landed.
                    self.assertIn(value, (acknowledged[-1], acknowledged[-1] + 1), f"round {round_no}")


class DamagedByHand(unittest.TestCase):
    CASES = {
        "garbage value": "resume.tape.2=not a number\n",
        "binary noise": "\x00\x01\xff\xfe garbage ]]][[[ ===\n",
        "half a line": "resume.tape.",
        "stray section": "[\n",
        "unbalanced quote": 'resume.tape.2="125\n',
        "duplicate key": "resume.tape.2=61\nresume.tape.2=oops\n",
        "huge number": "resume.tape.2=1e999999\n",
    }

    def test_damaged_entries_cost_only_themselves(self):
        for name, damage in self.CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, "quillbaytv.conf")
                with open(path, "w", encoding="latin-1") as f:
                    f.write("[General]\nresume.tape.1=125.5\n" + damage + "\nresume.tape.3=300\n")
                values = read(path, 1, 2, 3)
                self.assertEqual(values[0], 125.5)
                self.assertEqual(values[2], 300.0)
                self.assertTrue(values[1] == 0 or (math.isfinite(values[1]) and values[1] >= 60), values[1])


if __name__ == "__main__":
    unittest.main()
