"""Shared pieces of the demo hub tests: one hub per test class, calls through quillbay-inspect."""
import json
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

import quillbay_e2e  # noqa: E402

CATALOGUE = os.path.join(HERE, "..", "..", "tools", "hub", "data", "catalogue.json")


def catalogue():
    with open(CATALOGUE, encoding="utf-8") as f:
        return json.load(f)


def inspect(hub, *args, timeout=60):
    """quillbay-inspect hub ... against this hub: (exit code, parsed JSON or the error text)."""
    cmd = [os.path.join(quillbay_e2e.BIN, "quillbay-inspect"), "hub", "--hub", hub.base_url]
    if hub.ca_file:
        cmd += ["--ca-file", hub.ca_file]
    p = subprocess.run(cmd + [str(a) for a in args], capture_output=True, text=True, timeout=timeout)
    if p.returncode == 0:
        out = p.stdout.strip()
        try:
            return 0, json.loads(out)
        except ValueError:
            return 0, out
    return p.returncode, (p.stderr or p.stdout).strip()


class HubTestCase(unittest.TestCase):
    hub_args = ()

    @classmethod
    def setUpClass(cls):
        cls.hub = quillbay_e2e.Hub(*cls.hub_args)

    @classmethod
    def tearDownClass(cls):
        cls.hub.stop()

    def setUp(self):
        self.hub.reset()

    def call(self, *args, **kw):
        rc, out = inspect(self.hub, *args, **kw)
        self.assertEqual(rc, 0, out)
        return out

    def fails(self, *args, **kw):
        rc, out = inspect(self.hub, *args, **kw)
        self.assertNotEqual(rc, 0, out)
        return out

    def get_json(self, path):
        status, _, body = self.hub.get(path)
        return status, json.loads(body) if body else None
