"""The demo hub's control endpoint: fault switches, the markup title, loopback only, TLS."""
import json
import os
import socket
import tempfile
import threading
import time
import unittest
import urllib.request

from hubtest import HubTestCase, catalogue, inspect, quillbay_e2e

UNREADABLE = "The hub sent something this app couldn't read."


class Faults(HubTestCase):
    def test_what_the_client_sees_for_each_fault(self):
        tape = catalogue()["tapes"][0]["id"]
        cases = [
            # fault on the path, the client call, what it reports
            (dict(status=500), ["status"], "The hub answered 500."),
            (dict(status=503), ["tapes", "--page", 1, "--per-page", 200], "The hub answered 503."),
            (dict(status=404), ["tape", tape], "The hub answered 404."),
            (dict(status=204), ["status"], UNREADABLE),
            (dict(body="malformed"), ["status"], UNREADABLE),
            (dict(body="html", status=502), ["status"], "The hub answered 502."),
            (dict(body="html"), ["status"], UNREADABLE),
            (dict(body="array"), ["transcript", tape], UNREADABLE),
            (dict(body="truncated"), ["tapes", "--page", 1, "--per-page", 200], UNREADABLE),
            (dict(body="empty"), ["tape", tape], UNREADABLE),
            (dict(body="nested"), ["status"], UNREADABLE),
        ]
        paths = {"status": "/api/tv/status", "tapes": "/api/tv/tapes", "tape": f"/api/tv/tape/{tape}",
                 "transcript": f"/api/meetings/{tape}/transcript"}
        for fault, call, message in cases:
            with self.subTest(fault=fault, call=call[0]):
                self.hub.reset()
                self.hub.fault(paths[call[0]], **fault)
                self.assertEqual(self.fails(*call), message)
        self.hub.reset()
        self.call("status")

    def test_bodies_that_still_read(self):
        # Under the client's 8 MB ceiling for a status it reads; at 50 MB it is refused.
        self.hub.fault("/api/tv/status", body="huge")
        self.assertEqual(self.fails("status"), "The hub sent more than this app can read.")
        self.hub.fault("/api/tv/status", body="huge", size_mb=6)
        status, headers, body = self.hub.get("/api/tv/status", timeout=60)
        self.assertGreaterEqual(len(body), 6 * 1024 * 1024)
        self.assertEqual(json.loads(body)["reelhaven"]["tapes"], len(catalogue()["tapes"]))
        self.assertEqual(self.call("status", timeout=120)["reelhaven"]["tapes"], len(catalogue()["tapes"]))

        self.hub.fault("/api/tv/status", body="wrongtypes")
        s = self.call("status")
        self.assertFalse(s["news"]["towerLive"])
        self.assertEqual(s["reelhaven"], {"markets": [], "tapes": 0})

        self.hub.fault("/api/tv/status", body="custom", custom=b'{"news": {"tower_live": true, "hls_url": ""}}')
        self.assertEqual(self.call("status")["news"]["hlsURL"], "/live/news/index.m3u8")

    def test_raw_shapes(self):
        self.hub.fault("/api/tv/status", body="html", status=502)
        status, headers, body = self.hub.get("/api/tv/status")
        self.assertEqual(status, 502)
        self.assertIn("text/html", headers["Content-Type"])
        self.assertIn(b"<html>", body)
        self.hub.fault("/api/tv/status", body="nested", depth=5000)
        body = self.hub.get("/api/tv/status")[2]
        self.assertTrue(body.startswith(b'{"items":' + b"[" * 5000 + b"]"))
        self.hub.fault("/api/tv/status", status=301)
        status, headers, _ = self.get_no_redirect("/api/tv/status?x=1")
        self.assertEqual((status, headers["Location"]), (301, "/api/tv/status?x=1"))
        real = self.hub.get("/api/tv/tapes?per_page=3")[2]
        self.hub.fault("/api/tv/tapes", body="truncated")
        self.assertEqual(self.hub.get("/api/tv/tapes?per_page=3")[2], real[:len(real) // 2])

    def get_no_redirect(self, path):
        class NoRedirect(urllib.request.HTTPRedirectHandler):
            def redirect_request(self, *a, **k):
                return None
        opener = urllib.request.build_opener(NoRedirect)
        try:
            with opener.open(self.hub.base_url + path, timeout=10) as r:
                return r.status, r.headers, r.read()
        except urllib.error.HTTPError as e:
            return e.code, e.headers, e.read()

    def test_delay_hang_and_trickle(self):
        self.hub.fault("/api/tv/status", delay_ms=600)
        t = time.time()
        self.assertEqual(self.hub.get("/api/tv/status")[0], 200)
        self.assertGreaterEqual(time.time() - t, 0.6)

        self.hub.fault("/api/tv/status", body="hang")
        with self.assertRaises((socket.timeout, TimeoutError, urllib.error.URLError)):
            self.hub.get("/api/tv/status", timeout=1)
        result = {}
        waiter = threading.Thread(target=lambda: result.update(r=self.hub.get("/api/tv/status", timeout=30)))
        waiter.start()
        time.sleep(0.5)
        self.assertTrue(waiter.is_alive(), "a held request answered")
        # Clearing ends it, long before the request's own 30 s would.
        self.hub.clear_faults()
        waiter.join(25)
        self.assertFalse(waiter.is_alive(), "the held request outlived the clearing")
        self.assertEqual(result["r"][0], 503)

        tape = catalogue()["tapes"][0]["id"]
        real = self.hub.get(f"/api/tv/tape/{tape}")[2]
        self.hub.fault(f"/api/tv/tape/{tape}", body="trickle", chunk=len(real) // 4 + 1, trickle_ms=250)
        t = time.time()
        self.assertEqual(self.hub.get(f"/api/tv/tape/{tape}")[2], real)
        self.assertGreaterEqual(time.time() - t, 0.7)

        self.hub.fault("/api/tv/status", body="cut")
        self.assertNotEqual(inspect(self.hub, "status")[0], 0)

    def test_scope_of_a_fault(self):
        ids = [t["id"] for t in catalogue()["tapes"][:2]]
        self.hub.fault("/api/tv/tape/*", status=500)
        for i in ids:
            self.assertEqual(self.hub.get(f"/api/tv/tape/{i}")[0], 500)
        self.assertEqual(self.hub.get("/api/tv/tapes")[0], 200)
        self.hub.fault(f"/api/tv/tape/{ids[0]}", status=503, times=1)
        self.assertEqual([self.hub.get(f"/api/tv/tape/{ids[0]}")[0] for _ in range(3)], [503, 500, 500])
        self.hub.clear_faults("/api/tv/tape/*")
        self.assertEqual(self.hub.get(f"/api/tv/tape/{ids[0]}")[0], 200)
        # Streams can be spoilt too: the tower is on air, its playlist says otherwise.
        self.hub.tower_live()
        self.hub.fault("/live/news/index.m3u8", status=503)
        self.assertIs(self.call("probe", "/live/news/index.m3u8"), False)
        self.assertEqual(self.hub.state()["faults"][0]["path"], "/live/news/index.m3u8")

    def test_bad_control_requests(self):
        for query in ({"path": "/api/tv/status", "body": "gibberish"}, {"path": "api/tv/status", "status": 500},
                      {"path": "/demo/reset", "status": 500}, {"path": "/api/tv/status"},
                      {"path": "/api/tv/status", "status": 99}, {"path": "/api/tv/status", "delay_ms": "soon"}):
            with self.subTest(query=query):
                with self.assertRaises(urllib.error.HTTPError) as e:
                    self.hub.control("/demo/fault", query=query)
                self.assertEqual(e.exception.code, 400)
        self.assertEqual(self.hub.state()["faults"], [])
        # A GET changes nothing.
        self.hub.tower_dark()
        self.assertEqual(self.hub.get("/demo/reset")[0], 404)
        self.assertEqual(self.hub.state()["tower"]["mode"], "dark")

    def test_markup_title(self):
        state = self.hub.markup()
        tape = state["markup_tape"]
        title = self.call("tape", tape)["title"]
        self.assertIn("<b>bold</b><img src=", title)
        self.assertIn(self.hub.base_url + "/demo/beacon.png", title)
        first = self.call("tapes", "--market", "quillbay-wa", "--page", 1, "--per-page", 200)["items"][0]
        self.assertEqual((first["id"], first["title"]), (tape, title))
        self.hub.get("/demo/beacon.png")
        self.assertEqual(self.hub.state()["beacon_hits"], 1)
        self.hub.markup(tape_id=tape, on=False)
        self.assertNotIn("<b>", self.call("tape", tape)["title"])
        self.hub.markup(tape_id=tape, title="<i>x</i>")
        self.assertEqual(self.call("tape", tape)["title"], "<i>x</i>")


def outside_address():
    """An address of this machine that is not loopback, or None."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))   # no packet is sent; this only picks a route
            addr = s.getsockname()[0]
        return None if addr.startswith("127.") else addr
    except OSError:
        return None


class Reach(unittest.TestCase):
    def test_control_endpoint_refuses_other_peers(self):
        addr = outside_address()
        if not addr:
            self.skipTest("no address besides loopback")
        hub = quillbay_e2e.Hub("--host", "0.0.0.0")
        try:
            port = hub.base_url.rsplit(":", 1)[1]
            outside = f"http://{addr}:{port}"
            with urllib.request.urlopen(outside + "/api/tv/status", timeout=10) as r:
                self.assertEqual(r.status, 200)
            for method, path in (("POST", "/demo/tower/dark"), ("GET", "/demo")):
                req = urllib.request.Request(outside + path, data=b"" if method == "POST" else None, method=method)
                with self.assertRaises(urllib.error.HTTPError) as e:
                    urllib.request.urlopen(req, timeout=10)
                self.assertEqual(e.exception.code, 403)
            self.assertEqual(hub.state()["tower"]["mode"], "schedule")
        finally:
            hub.stop()

    def test_tls_with_its_own_ca(self):
        with tempfile.TemporaryDirectory() as d:
            hub = quillbay_e2e.Hub("--tls", "--tls-dir", d)
            try:
                self.assertTrue(hub.base_url.startswith("https://127.0.0.1:"))
                self.assertEqual(hub.ca_file, os.path.join(d, "ca.pem"))
                rc, status = inspect(hub, "status")
                self.assertEqual(rc, 0, status)
                self.assertGreater(status["reelhaven"]["tapes"], 0)
                self.assertIs(inspect(hub, "probe", "/live/weather/index.m3u8")[1], True)
                hub.ca_file = None
                self.assertNotEqual(inspect(hub, "status")[0], 0)   # an unknown CA is refused
                with open(os.path.join(d, "ca.pem")) as f:
                    ca = f.read()
            finally:
                hub.stop()
            again = quillbay_e2e.Hub("--tls", "--tls-dir", d)
            try:
                with open(again.ca_file) as f:
                    self.assertEqual(f.read(), ca)   # the CA is kept, so a configured app keeps working
                self.assertEqual(again.tower_dark()["tower"]["mode"], "dark")
            finally:
                again.stop()
            # A certificate from the trusted CA, but for another host, is refused too.
            wrong = quillbay_e2e.Hub("--tls", "--tls-dir", d, "--tls-name", "wrong.example")
            try:
                self.assertEqual(wrong.ca_file, os.path.join(d, "ca.pem"))
                rc, message = inspect(wrong, "status")
                self.assertNotEqual(rc, 0)
                self.assertTrue(message, "a refused certificate gives a message")
            finally:
                wrong.stop()


if __name__ == "__main__":
    unittest.main()
