"""The live tower, its channels and the tape streams of the demo hub."""
import datetime
import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from hubtest import HubTestCase, catalogue, quillbay_e2e


def parse_utc(text):
    assert re.match(r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z$", text), text
    return datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ").replace(tzinfo=datetime.timezone.utc).timestamp()


class Tower(HubTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # A fresh cache is being filled by the hub's media script; wait for it.
        end = time.time() + 240
        while not cls.hub.state()["media_ready"] and time.time() < end:
            time.sleep(1)

    def news(self):
        return self.call("status")["news"]

    def probe(self, path):
        return self.call("probe", path) is True

    def wait_probe(self, path, want, timeout):
        quillbay_e2e.wait_until(lambda: self.probe(path) == want, timeout=timeout,
                                what=f"{path} to turn {'live' if want else 'dark'}")

    def test_news_block_and_channels(self):
        n = self.news()
        self.assertEqual((n["hlsURL"], n["mode"]), ("/live/news/index.m3u8", "hls"))
        for key in ("tagline", "programTitle", "programNote", "nextBroadcastLabel"):
            self.assertTrue(n[key], key)
        self.assertGreaterEqual(len(n["ticker"]), 3)
        self.assertEqual(n["channels"]["7"]["path"], "weather")
        slash = [c for c in n["channels"].values() if c["path"].startswith("/")]
        self.assertTrue(slash)
        for path in ["/live/weather/index.m3u8", slash[0]["path"], n["hlsURL"]]:
            with self.subTest(path=path):
                self.assertTrue(self.probe(path))
        raw = self.get_json("/api/tv/status")[1]["news"]
        for key in ("tower_live", "hls_url", "next_broadcast", "next_broadcast_label", "program_title",
                    "program_note", "youtube_id"):
            self.assertIn(key, raw)

    def test_default_schedule_starts_on_air_and_names_the_next_broadcast(self):
        n = self.news()
        self.assertTrue(n["towerLive"])
        ahead = parse_utc(n["nextBroadcast"]) - time.time()
        self.assertGreater(ahead, 170)     # on air 3 minutes, then dark 2
        self.assertLessEqual(ahead, 301)
        self.assertRegex(n["nextBroadcastLabel"], r"^(Today|Tomorrow) at \d\d:\d\d UTC$")

    def test_schedule_comes_and_goes(self):
        # Eight seconds each way: room for a busy machine between a probe and the next call.
        self.hub.tower_schedule(on=8, off=8)
        self.assertTrue(self.probe("/live/news/index.m3u8"))
        self.wait_probe("/live/news/index.m3u8", False, 20)
        n = self.news()
        self.assertFalse(n["towerLive"])
        self.assertLessEqual(parse_utc(n["nextBroadcast"]) - time.time(), 8.5)
        self.wait_probe("/live/news/index.m3u8", True, 20)
        self.assertTrue(self.news()["towerLive"])

    def test_forcing_the_tower(self):
        self.hub.tower_dark()
        n = self.news()
        self.assertFalse(n["towerLive"])
        self.assertEqual((n["nextBroadcast"], n["nextBroadcastLabel"]), ("", ""))
        self.assertFalse(self.probe("/live/news/index.m3u8"))
        self.assertEqual(self.hub.get("/live/news/seg-1.ts")[0], 404)
        self.assertTrue(self.probe("/live/weather/index.m3u8"))   # channels carry on

        self.hub.tower_live()
        self.assertTrue(self.news()["towerLive"])
        self.assertTrue(self.probe("/live/news/index.m3u8"))

        # (Bounds from either side of the calls: a busy machine only widens the gap between them.)
        asked = time.time()
        self.hub.tower_dark(seconds=2)
        back = parse_utc(self.news()["nextBroadcast"])
        self.assertTrue(asked + 1 <= back <= time.time() + 3, (asked, back))
        self.assertFalse(self.probe("/live/news/index.m3u8"))
        self.wait_probe("/live/news/index.m3u8", True, 5)

        asked = time.time()
        self.hub.tower_schedule(on=60, off=90, start_dark=True)
        n = self.news()
        self.assertFalse(n["towerLive"])
        self.assertTrue(asked + 89 <= parse_utc(n["nextBroadcast"]) <= time.time() + 91, n["nextBroadcast"])

    def test_channels_switch_and_news_keys_can_be_replaced(self):
        self.hub.channel("weather", False)
        self.assertFalse(self.probe("/live/weather/index.m3u8"))
        self.assertTrue(self.probe("/live/harbor-cam/index.m3u8"))
        self.hub.channel("weather", True)
        self.assertTrue(self.probe("/live/weather/index.m3u8"))

        self.hub.news(hls_url="/live/weather/index.m3u8", channels={}, ticker=None, tagline="")
        n = self.news()
        self.assertEqual((n["hlsURL"], n["channels"], n["ticker"], n["tagline"]),
                         ("/live/weather/index.m3u8", {}, [], ""))
        self.assertIsNone(self.get_json("/api/tv/status")[1]["news"]["ticker"])
        self.hub.news()
        self.assertEqual(self.news()["hlsURL"], "/live/news/index.m3u8")

    def test_live_playlist_slides_with_the_clock(self):
        def playlist():
            status, headers, body = self.hub.get("/live/news/picture.m3u8")
            self.assertEqual(status, 200)
            self.assertIn("mpegurl", headers["Content-Type"])
            text = body.decode()
            seq = int(re.search(r"#EXT-X-MEDIA-SEQUENCE:(\d+)", text).group(1))
            return seq, re.findall(r"^seg-\d+\.ts$", text, re.M)

        seq, segments = playlist()
        self.assertEqual(segments[0], f"seg-{seq}.ts")
        self.assertGreaterEqual(len(segments), 3)
        for s in (segments[0], segments[-1]):
            status, headers, body = self.hub.get("/live/news/" + s)
            self.assertEqual((status, headers["Content-Type"]), (200, "video/mp2t"))
            self.assertEqual(body[:1], b"\x47")   # an MPEG-TS sync byte
        quillbay_e2e.wait_until(lambda: playlist()[0] > seq, what="the live playlist to move on")
        # A real player takes it.
        out = subprocess.run(["ffprobe", "-hide_banner", "-loglevel", "error", "-show_entries",
                              "stream=codec_type", "-of", "csv=p=0",
                              self.hub.base_url + "/live/news/index.m3u8"],
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(sorted(set(out.stdout.split())), ["audio", "video"], out.stderr)

    def test_live_loop_starts_over_without_a_break(self):
        # Segments in a row across two restarts of the loop: one unbroken stream, as if encoded live.
        data = b"".join(self.hub.get(f"/live/news/seg-{seq}.ts")[2] for seq in range(10, 45))
        path = os.path.join(tempfile.mkdtemp(), "run.ts")
        with open(path, "wb") as f:
            f.write(data)
        decode = subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "warning", "-i", path, "-f", "null", "-"],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual((decode.returncode, decode.stderr), (0, ""))
        for stream in ("v", "a"):
            out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", stream, "-show_entries", "packet=pts",
                                  "-of", "csv=p=0", path], capture_output=True, text=True, timeout=60).stdout
            pts = [int(x.strip(",")) for x in out.split()]
            steps = {b - a for a, b in zip(pts, pts[1:])}
            self.assertEqual(len(steps), 1, f"{stream}: uneven steps {sorted(steps)[:5]}")
            self.assertGreater(pts[-1] - pts[0], 60 * 90000)
        shutil.rmtree(os.path.dirname(path))

    def test_tape_streams(self):
        data = catalogue()["tapes"]
        playable = next(t for t in data if t.get("stream") in ("a", "b", "c", "d") and not t.get("transcript"))
        path = self.call("tape", playable["id"])["streamURLPath"]
        status, headers, body = self.hub.get(path)
        self.assertEqual(status, 200)
        text = body.decode()
        self.assertIn("#EXT-X-ENDLIST", text)
        first = re.search(r"^(\S+\.ts)$", text, re.M).group(1)
        self.assertEqual(self.hub.get(path.rsplit("/", 1)[0] + "/" + first)[0], 200)
        out = subprocess.run(["ffprobe", "-hide_banner", "-loglevel", "error", "-show_entries", "format=duration",
                              "-of", "csv=p=0", self.hub.base_url + path], capture_output=True, text=True, timeout=60)
        self.assertGreater(float(out.stdout.strip()), 120)

        absolute = next(t for t in data if t.get("stream_absolute"))
        url = self.call("tape", absolute["id"])["streamURLPath"]
        self.assertTrue(url.startswith(self.hub.base_url + "/streams/"), url)
        self.assertEqual(self.hub.get(url[len(self.hub.base_url):])[0], 200)

        missing = next(t for t in data if t.get("stream") == "missing")
        path = self.call("tape", missing["id"])["streamURLPath"]
        self.assertTrue(path)
        self.assertEqual(self.hub.get(path)[0], 404)
        for bad in ("/..%2F..%2Fcomplete", "/.complete", "/../index.m3u8", "/nothing.ts"):
            with self.subTest(bad=bad):
                self.assertEqual(self.hub.get(f"/streams/{playable['id']}{bad}")[0], 404)


    def vtt_cues(self, path):
        status, headers, body = self.hub.get(path)
        self.assertEqual((status, headers["Content-Type"].split(";")[0]), (200, "text/vtt"))
        text = body.decode()
        self.assertTrue(text.startswith("WEBVTT\n"), text[:40])
        def seconds(t):
            h, m, s = t.split(":")
            return int(h) * 3600 + int(m) * 60 + float(s)
        return [(seconds(a), seconds(b), words) for a, b, words in
                re.findall(r"^(\d+:\d\d:\d\d\.\d{3}) --> (\d+:\d\d:\d\d\.\d{3})\n(.+)$", text, re.M)]

    def start_time(self, path):
        out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=start_time", "-of", "csv=p=0",
                              self.hub.base_url + path], capture_output=True, text=True, timeout=60)
        return float(out.stdout.strip())

    def test_captions(self):
        # A tape with a transcript plays from a master playlist whose subtitle rendition holds
        # the transcript's words in order, spread over the running time from the picture's
        # first timestamp. The live news does the same with its anchor's lines, each cue where
        # its segment's picture is; the other channels have none.
        data = catalogue()["tapes"]
        tape = next(t for t in data if t.get("stream") in ("a", "b", "c", "d")
                    and (t.get("transcript") or {}).get("status") == "archived")
        base = f"/streams/{tape['id']}"
        master = self.hub.get(base + "/index.m3u8")[2].decode()
        self.assertRegex(master, r'#EXT-X-MEDIA:TYPE=SUBTITLES,.*LANGUAGE="en".*URI="captions.m3u8"')
        self.assertRegex(master, r'#EXT-X-STREAM-INF:.*SUBTITLES="cc"\npicture.m3u8')
        self.assertIn("captions.vtt", self.hub.get(base + "/captions.m3u8")[2].decode())
        cues = self.vtt_cues(base + "/captions.vtt")
        words = " ".join(w for _, _, w in cues).split()
        self.assertEqual(words, tape["transcript"]["text"].split())
        start = self.start_time(base + "/picture.m3u8")
        self.assertAlmostEqual(cues[0][0], start, delta=0.05)
        running = float(subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                                        "csv=p=0", self.hub.base_url + base + "/picture.m3u8"],
                                       capture_output=True, text=True, timeout=60).stdout)
        self.assertAlmostEqual(cues[-1][1] - cues[0][0], running, delta=1)
        self.assertTrue(all(a < b and b <= c for (a, b, _), (c, _, _) in zip(cues, cues[1:])), "cues out of order")
        self.assertTrue(all(b - a >= 1.5 for a, b, _ in cues), "a cue too short to read")
        bare = next(t for t in data if t.get("stream") in ("a", "b", "c", "d") and not t.get("transcript"))
        self.assertIn("#EXTINF", self.hub.get(f"/streams/{bare['id']}/index.m3u8")[2].decode())
        self.assertEqual(self.hub.get(f"/streams/{bare['id']}/captions.vtt")[0], 404)

        self.hub.tower_live()
        self.assertIn('URI="captions.m3u8"', self.hub.get("/live/news/index.m3u8")[2].decode())
        playlist = self.hub.get("/live/news/captions.m3u8")[2].decode()
        self.assertIn("#EXT-X-ENDLIST", playlist)   # FFmpeg reads a WebVTT rendition whole
        first = int(re.search(r"^captions-(\d+)\.vtt$", playlist, re.M).group(1))
        picture = self.hub.get("/live/news/picture.m3u8")[2].decode()
        self.assertIn(f"seg-{first}.ts", picture)
        cues = self.vtt_cues(f"/live/news/captions-{first}.vtt")
        self.assertGreater(cues[-1][1] - cues[0][0], 3600)
        self.assertAlmostEqual(cues[0][0], self.start_time(f"/live/news/seg-{first}.ts"), delta=0.1)
        self.assertAlmostEqual(cues[20][0], self.start_time(f"/live/news/seg-{first + 20}.ts"), delta=0.1)
        self.assertNotIn("SUBTITLES", self.hub.get("/live/weather/index.m3u8")[2].decode())
        self.assertEqual(self.hub.get("/live/weather/captions.m3u8")[0], 404)


class Options(unittest.TestCase):
    def test_schedule_from_the_command_line(self):
        hub = quillbay_e2e.Hub("--schedule", "0,60")   # never on air
        try:
            news = json.loads(hub.get("/api/tv/status")[2])["news"]
            self.assertEqual((news["tower_live"], news["next_broadcast"]), (False, ""))
            self.assertEqual(hub.get("/live/news/index.m3u8")[0], 404)
        finally:
            hub.stop()


class MissingMedia(unittest.TestCase):
    def test_streams_wait_for_media_and_the_catalogue_does_not(self):
        hub = quillbay_e2e.Hub("--media", "/nonexistent/quillbay-media", "--no-media-script")
        try:
            status, headers, _ = hub.get("/live/news/index.m3u8")
            self.assertEqual(status, 503)
            self.assertIn("Retry-After", headers)
            self.assertEqual(hub.get("/api/tv/status")[0], 200)
        finally:
            hub.stop()


if __name__ == "__main__":
    unittest.main()
