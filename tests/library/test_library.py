"""quillbay-hub --library end to end over loopback: a library made with ffmpeg (make_library.sh),
seen through the application's own client (quillbay-inspect hub) and plain HTTP."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import unittest
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

from libhub import LibraryHub, e2e

def inspect(hub, *args, ca_file=None):
    """quillbay-inspect hub ... against the hub: (exit code, parsed JSON or the error text)."""
    cmd = [os.path.join(e2e.BIN, "quillbay-inspect"), "hub", "--hub", hub.base_url]
    if ca_file:
        cmd += ["--ca-file", ca_file]
    p = subprocess.run(cmd + [str(a) for a in args], capture_output=True, text=True, timeout=90)
    if p.returncode:
        return p.returncode, (p.stderr or p.stdout).strip()
    out = p.stdout.strip()
    try:
        return 0, json.loads(out)
    except ValueError:
        return 0, out


class HubCase(unittest.TestCase):
    def call(self, *args, **kw):
        rc, out = inspect(self.hub, *args, **kw)
        self.assertEqual(rc, 0, out)
        return out

    def by_title(self, hub=None):
        page = self.call("tapes", "--per-page", 200)
        return {t["title"]: t for t in page["items"]}

    def count(self):
        return self.call("status")["reelhaven"]["tapes"]


def codecs(data, tmp):
    """ffprobe's codec names of a transport-stream segment, video first."""
    path = os.path.join(tmp, "seg.ts")
    with open(path, "wb") as f:
        f.write(data)
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_name,codec_type", "-of", "json",
                          path], capture_output=True, text=True, check=True).stdout
    streams = json.loads(out)["streams"]
    return sorted(((s["codec_type"], s["codec_name"]) for s in streams), reverse=True)


class Library(HubCase):
    @classmethod
    def setUpClass(cls):
        cls.hub = LibraryHub(start=False)
        # A readable video, but outside the library: a symlink to it is not followed.
        cls.outside = tempfile.mkdtemp(prefix="quillbay-outside-")
        shutil.copy(cls.hub.path("Budget Hearing.mp4"), os.path.join(cls.outside, "secret.mp4"))
        os.symlink(os.path.join(cls.outside, "secret.mp4"), cls.hub.path("outside.mp4"))
        os.symlink("/etc/passwd", cls.hub.path("live", "leak.ts"))
        cls.hub.start()

    @classmethod
    def tearDownClass(cls):
        cls.hub.remove()
        shutil.rmtree(cls.outside, ignore_errors=True)

    def test_catalogue_derives_facts_from_names_folders_and_json(self):
        status = self.call("status")["reelhaven"]
        self.assertEqual(status["tapes"], 5)
        markets = {m["name"]: m for m in status["markets"]}
        self.assertEqual(set(markets), {"Port Alder, OR", "Bois-Brûlé, LA", "Quillbay, WA", "Tillamine Falls, MN",
                                        "Λιμάνι"})
        self.assertEqual(markets["Bois-Brûlé, LA"]["slug"], "bois-brule-la")
        self.assertRegex(markets["Λιμάνι"]["slug"], r"^market-[0-9a-f]{10}$")   # no Latin letters to spell it
        self.assertEqual(markets["Bois-Brûlé, LA"]["stateCode"], "LA")
        for m in markets.values():
            self.assertEqual(m["tapes"], 1)
            self.assertEqual(self.call("tapes", "--market", m["slug"])["total"], 1)

        tapes = self.by_title()
        self.assertEqual(set(tapes), {"Regular Meeting", "Séance du conseil", "FY2025 Budget Hearing", "School Board",
                                      "Επιτροπή λιμένα"})
        # newest meeting first
        dates = [t["meetingDate"] for t in self.call("tapes")["items"]]
        self.assertEqual(dates, ["2025-06-01", "2024-03-05", "2023-11-20", "2022-09-14", "2021-02-02"])
        meeting = tapes["Regular Meeting"]
        self.assertEqual(meeting["market"]["name"], "Port Alder, OR")
        self.assertEqual(meeting["body"], {"slug": "city-council", "name": "City Council", "kind": "council"})
        self.assertTrue(meeting["hasTranscript"])
        self.assertGreater(meeting["sizeBytes"], 0)
        self.assertIsNone(tapes["School Board"]["body"])
        self.assertTrue(tapes["School Board"]["hasTranscript"])
        self.assertTrue(tapes["Séance du conseil"]["hasTranscript"])

        budget = self.call("tape", tapes["FY2025 Budget Hearing"]["id"])
        self.assertEqual(budget["location"], "City Hall Annex, 12 Cannery Row")
        self.assertEqual(budget["body"]["kind"], "committee")
        self.assertEqual(budget["market"]["name"], "Quillbay, WA")
        self.assertTrue(budget["hasAgenda"])
        self.assertFalse(budget["hasTranscript"])   # its .vtt is no WebVTT
        self.assertEqual([(d["kind"], d["mimeType"]) for d in budget["documents"]],
                         [("agenda", "application/pdf"), ("minutes", "text/html")])

    def test_unreadable_files_are_skipped_with_one_line_each(self):
        log = self.hub.log()
        for name in ["corrupt.mp4", "empty.mkv", "loop-a.mp4", "loop-b.mp4", "outside.mp4", "Budget Hearing.vtt",
                     "Bois-Brûlé, LA/Séance du conseil 2023_11_20.txt", "Λιμάνι/Επιτροπή λιμένα 2021-02-02.json"]:
            with self.subTest(name):
                self.assertEqual(len(re.findall(r"^quillbay-hub: skipped " + re.escape(name) + ": ", log, re.M)), 1, log)
        self.assertNotIn("secret", json.dumps(self.call("tapes", "--per-page", 200)))

    def test_search_finds_titles_and_spoken_words(self):
        for query, title in [("gazebo", "Regular Meeting"), ("DREDGING", "Regular Meeting"),
                             ("reparation", "Séance du conseil"), ("lunchroom", "School Board"),
                             ("budget hearing", "FY2025 Budget Hearing"), ("no such word", None)]:
            with self.subTest(query):
                found = [t["title"] for t in self.call("tapes", "--query", query)["items"]]
                self.assertEqual(found, [title] if title else [])

    def test_transcripts_from_timed_and_plain_sidecars(self):
        tapes = self.by_title()
        vtt = self.call("transcript", tapes["Regular Meeting"]["id"])
        self.assertEqual(vtt["status"], "archived")
        self.assertEqual(vtt["text"], "Welcome to the gazebo hearing.\nThe ferry fund & the harbor dredging are next.")
        self.assertEqual(vtt["words"], 14)
        srt = self.call("transcript", tapes["Séance du conseil"]["id"])
        self.assertIn("Le pont levant est en réparation.", srt["text"])
        txt = self.call("transcript", tapes["School Board"]["id"])
        self.assertTrue(txt["text"].startswith("The lunchroom contract"))
        self.assertEqual(self.call("transcript", tapes["FY2025 Budget Hearing"]["id"])["status"], "none")

    def test_streams_are_copied_or_transcoded_with_captions(self):
        tapes = self.by_title()
        tmp = self.hub.tmp
        for title, captioned in [("Regular Meeting", True), ("Séance du conseil", True),
                                 ("FY2025 Budget Hearing", False)]:
            with self.subTest(title):
                stream = tapes[title]["streamURLPath"]
                self.assertEqual(self.call("probe", stream), True)
                base = stream.rsplit("/", 1)[0]
                master = self.hub.raw(stream)[1].decode()
                self.assertIn("picture.m3u8", master)
                self.assertEqual('SUBTITLES="cc"' in master, captioned)
                picture = self.hub.raw(base + "/picture.m3u8")[1].decode()
                segment = next(line for line in picture.splitlines() if line and not line.startswith("#"))
                status, data = self.hub.raw(base + "/" + segment)
                self.assertEqual(status, 200)
                self.assertEqual(codecs(data, tmp)[0], ("video", "h264"))
                self.assertEqual(codecs(data, tmp)[1], ("audio", "aac"))
        # Cues on the picture's own clock: moved by its first timestamp, escaped as WebVTT wants.
        base = tapes["Regular Meeting"]["streamURLPath"].rsplit("/", 1)[0]
        vtt = self.hub.raw(base + "/captions.vtt")[1].decode()
        cues = re.findall(r"^(\d\d):(\d\d):(\d\d)\.(\d{3}) --> ", vtt, re.M)
        starts = [int(h) * 3600 + int(m) * 60 + int(s) + int(ms) / 1000 for h, m, s, ms in cues]
        self.assertEqual(len(starts), 2)
        self.assertAlmostEqual(starts[1] - starts[0], 12, places=2)
        self.assertIn("Welcome to the gazebo hearing.", vtt)
        self.assertIn("The ferry fund &amp; the harbor dredging are next.", vtt)
        playlist = self.hub.raw(base + "/captions.m3u8")[1].decode()
        self.assertIn("captions.vtt", playlist)

    def test_no_request_reads_outside_the_library_or_the_cache(self):
        stream = self.by_title()["Regular Meeting"]["streamURLPath"]
        base = stream.rsplit("/", 1)[0]
        self.assertEqual(self.hub.raw(stream)[0], 200)
        for path in [base + "/../../../../etc/passwd", base + "/..%2f..%2fprobes.sqlite", base + "/%2e%2e%2fpackage.json",
                     base + "/..", base + "/.%2e", base + "/%252e%252e%252fprobes.sqlite", base + "/..\\..\\probes.sqlite",
                     "/streams/..%2f..%2fetc/passwd", "/live/news/..%2f..%2fBudget%20Hearing.json",
                     "/live/news/%2e%2e/Budget%20Hearing.mp4", "/live/news/leak.ts", "/live/news/..",
                     "/live/..%2fBudget%20Hearing.mp4", "/Budget%20Hearing.mp4", "/etc/passwd",
                     "//etc/passwd", "/api/tv/tape/..%2f1", "/media/probes.sqlite", base + "/package.json",
                     "/live/news/schedule.json"]:
            with self.subTest(path):
                status, body = self.hub.raw(path)
                self.assertEqual(status, 404, body[:200])
                self.assertNotIn(b"root:", body)

    def test_live_folder_puts_the_tower_on_air_while_it_is_written(self):
        def news():
            return self.call("status")["news"]
        self.assertFalse(news()["towerLive"])
        self.assertEqual(news()["nextBroadcast"], "")
        self.assertEqual(self.call("probe", "/live/news/index.m3u8"), False)

        live = self.hub.path("live")
        with open(os.path.join(live, "schedule.json"), "w") as f:
            json.dump({"tagline": "The record, live from the archive.", "ticker": ["BUDGET HEARING THURSDAY"],
                       "broadcasts": [{"start": "2020-01-01T18:00:00Z", "title": "Council Tonight", "note": "Item 4"},
                                      {"start": "2099-01-05T18:00:00Z", "title": "Harbor Board",
                                       "label": "Tuesday at 6 PM"}]}, f)
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                        "testsrc2=size=160x90:rate=10:duration=4", "-c:v", "libx264", "-preset", "ultrafast",
                        "-f", "hls", "-hls_time", "2", "-hls_flags", "omit_endlist", "-hls_segment_filename",
                        os.path.join(live, "live%03d.ts"), os.path.join(live, "index.m3u8")], check=True)
        on = news()
        self.assertTrue(on["towerLive"])
        self.assertEqual((on["programTitle"], on["programNote"]), ("Council Tonight", "Item 4"))
        self.assertEqual((on["nextBroadcast"], on["nextBroadcastLabel"]), ("2099-01-05T18:00:00Z", "Tuesday at 6 PM"))
        self.assertEqual(on["ticker"], ["BUDGET HEARING THURSDAY"])
        self.assertEqual(self.call("probe", on["hlsURL"]), True)
        self.assertEqual(self.hub.raw("/live/news/live000.ts")[0], 200)
        # The encoder ends the broadcast: dark again, the next broadcast still coming.
        with open(os.path.join(live, "index.m3u8"), "a") as f:
            f.write("#EXT-X-ENDLIST\n")
        off = news()
        self.assertFalse(off["towerLive"])
        self.assertEqual(off["programTitle"], "Harbor Board")
        self.assertEqual(self.call("probe", "/live/news/index.m3u8"), False)


class WhileRunning(HubCase):
    @classmethod
    def setUpClass(cls):
        cls.hub = LibraryHub()

    @classmethod
    def tearDownClass(cls):
        cls.hub.remove()

    def test_recordings_added_and_removed_while_serving(self):
        self.assertEqual(self.count(), 5)
        # Copied in under a temporary name and renamed, as a careful operator does; and one
        # copied in place, written while the hub watches.
        shutil.copy(self.hub.path("Budget Hearing.mp4"), self.hub.path("Port Alder, OR", ".incoming.mp4"))
        os.rename(self.hub.path("Port Alder, OR", ".incoming.mp4"),
                  self.hub.path("Port Alder, OR", "2021-04-01 Planning Commission.mp4"))
        shutil.copy(self.hub.path("Budget Hearing.mp4"), self.hub.path("Tillamine Falls, MN", "Park Board.mp4"))
        self.hub.wait_until(lambda: self.count() == 7, what="the new recordings in the catalogue")
        found = self.call("tapes", "--query", "planning")["items"]
        self.assertEqual([t["title"] for t in found], ["Planning Commission"])
        self.assertEqual(found[0]["meetingDate"], "2021-04-01")

        gone = self.by_title()["School Board"]
        os.remove(self.hub.path("Tillamine Falls, MN", "School Board 2022-09-14.mp4"))
        self.hub.wait_until(lambda: self.count() == 6, what="the removed recording to go")
        rc, out = inspect(self.hub, "tape", gone["id"])
        self.assertEqual((rc, out), (1, "The hub answered 404."))
        self.assertEqual(self.call("tapes", "--query", "lunchroom")["items"], [])
        # A broken sidecar mended: the transcript, the search and the stream's captions follow.
        budget = self.by_title()["FY2025 Budget Hearing"]
        stream = budget["streamURLPath"]
        self.assertNotIn('SUBTITLES="cc"', self.hub.raw(stream)[1].decode())
        with open(self.hub.path("Budget Hearing.vtt"), "w") as f:
            f.write("WEBVTT\n\n00:00.500 --> 00:03.000\nThe levy passes on a voice vote.\n")
        self.hub.wait_until(lambda: self.call("tapes", "--query", "levy")["total"] == 1, what="the mended captions")
        self.assertTrue(self.call("tape", budget["id"])["hasTranscript"])
        self.hub.wait_until(lambda: 'SUBTITLES="cc"' in self.hub.raw(stream)[1].decode(), what="captions in the stream")
        self.assertIn("The levy passes", self.hub.raw(stream.rsplit("/", 1)[0] + "/captions.vtt")[1].decode())
        self.assertNotIn("skipped", self.hub.log().split("indexed", 1)[1])


class QuietFiles(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Operator(HubCase):
    """--prepare, --media-url with a web server in front, the operator's own certificate."""

    def setUp(self):
        self.hub = LibraryHub(start=False)

    def tearDown(self):
        self.hub.remove()

    def test_prepared_streams_served_by_another_web_server(self):
        p = subprocess.run([os.path.join(e2e.BIN, "quillbay-hub"), "--library", self.hub.root, "--media",
                            self.hub.media, "--prepare", "--jobs", "2"], capture_output=True, text=True, timeout=240)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("made 5 of 5 streams", p.stderr)
        streams = os.path.join(self.hub.media, "streams")
        made = [d for d in os.listdir(streams) if os.path.isfile(os.path.join(streams, d, "index.m3u8"))]
        self.assertEqual(len(made), 5)

        web = ThreadingHTTPServer(("127.0.0.1", 0), partial(QuietFiles, directory=self.hub.media))
        threading.Thread(target=web.serve_forever, daemon=True).start()
        try:
            front = f"http://127.0.0.1:{web.server_address[1]}/"
            self.hub.start("--media-url", front)
            for t in self.call("tapes")["items"]:
                self.assertTrue(t["streamURLPath"].startswith(front + "streams/"), t["streamURLPath"])
                self.assertEqual(self.call("probe", t["streamURLPath"]), True)
            ids = sorted(t["id"] for t in self.call("tapes")["items"])
            # Started again, the same recordings keep their numbers (and viewers their places).
            self.hub.stop()
            self.hub.start()
            self.assertEqual(sorted(t["id"] for t in self.call("tapes")["items"]), ids)
        finally:
            web.shutdown()
            web.server_close()

    def test_the_operators_certificate(self):
        cert, key = os.path.join(self.hub.tmp, "cert.pem"), os.path.join(self.hub.tmp, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                        "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
                        "-keyout", key, "-out", cert], check=True, capture_output=True)
        self.hub.start("--tls-cert", cert, "--tls-key", key)
        self.assertTrue(self.hub.base_url.startswith("https://127.0.0.1:"), self.hub.base_url)
        self.assertEqual(self.call("status", ca_file=cert)["reelhaven"]["tapes"], 5)
        rc, out = inspect(self.hub, "status")
        self.assertNotEqual(rc, 0)
        self.assertRegex(out, r"(?i)certificate|self.signed|verif")


if __name__ == "__main__":
    unittest.main()
