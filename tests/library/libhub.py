"""A library hub for the tests: a copy of the test library (make_library.sh) in a folder of its
own, quillbay-hub --library on a free loopback port, its log kept to read."""
import http.client
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

FIXTURE = os.environ.get("LIBRARY_MEDIA") or os.path.join(HERE, "..", "..", "build", "test-media", "library")
ARCHIVE = "Quillbay Archive"


class LibraryHub:
    def __init__(self, *args, copy=True, start=True):
        self.tmp = tempfile.mkdtemp(prefix="quillbay-library-")
        self.root = os.path.join(self.tmp, ARCHIVE)
        if copy:
            shutil.copytree(os.path.join(FIXTURE, ARCHIVE), self.root, symlinks=True)
        self.media = os.path.join(self.tmp, "media")
        self.log_path = os.path.join(self.tmp, "hub.log")
        self.args = list(args)
        self.proc = None
        self.ca_file = None
        self.log_file = None
        if start:
            self.start()

    def start(self, *more):
        self.log_file = open(self.log_path, "a")
        seen = len(self.log())
        self.proc = subprocess.Popen([os.path.join(e2e.BIN, "quillbay-hub"), "--library", self.root,
                                      "--media", self.media, "--port", "0", *self.args, *more],
                                     stdout=subprocess.PIPE, stderr=self.log_file, text=True)
        self.base_url = self.proc.stdout.readline().strip()
        if not self.base_url:
            raise RuntimeError("quillbay-hub printed no base URL:\n" + self.log())
        self.wait_until(lambda: "indexed" in self.log()[seen:], what="the first indexing")

    def log(self):
        if not os.path.exists(self.log_path):
            return ""
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait_until(self, predicate, timeout=60, what="condition"):
        try:
            return e2e.wait_until(predicate, timeout=timeout, what=what)
        except AssertionError:
            raise AssertionError(f"timed out waiting for {what}; hub log:\n{self.log()}") from None

    def raw(self, path):
        """A GET of path exactly as written (no normalising, no quoting): (status, body)."""
        u = urllib.parse.urlsplit(self.base_url)
        conn = http.client.HTTPConnection(u.hostname, u.port, timeout=60)
        conn.putrequest("GET", path, skip_accept_encoding=True)
        conn.endheaders()
        r = conn.getresponse()
        body = r.read()
        conn.close()
        return r.status, body

    def json(self, path):
        status, body = self.raw(path)
        assert status == 200, (path, status, body[:200])
        return json.loads(body)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.proc and self.proc.stdout:
            self.proc.stdout.close()
        if self.log_file:
            self.log_file.close()

    def remove(self):
        self.stop()
        shutil.rmtree(self.tmp, ignore_errors=True)
