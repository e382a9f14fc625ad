"""The demo hub's catalogue endpoints, seen through the application's own client."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import unicodedata
import unittest

from hubtest import HubTestCase, catalogue, quillbay_e2e

GENRE_KEYWORDS = ["work session", "study", "planning", "zoning", "budget", "finance", "commission",
                  "committee", "board", "council"]


# Letters that are not an accented letter, spelt out as the hub's search does.
SPELT = str.maketrans({"œ": "oe", "æ": "ae", "ß": "ss", "ø": "o", "ł": "l", "đ": "d", "ı": "i", "þ": "th"})


def words(text):
    """Words as the hub's search sees them: letters and digits, case and accents folded."""
    folded = unicodedata.normalize("NFKD", unicodedata.normalize("NFKC", text).lower().translate(SPELT))
    folded = "".join(c for c in folded if not unicodedata.combining(c))
    return set(re.findall(r"\w+", folded))


class Catalogue(HubTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.data = catalogue()
        cls.by_id = {t["id"]: t for t in cls.data["tapes"]}

    def all_of(self, market, per_page=200, query=None):
        seen, page = [], 1
        while True:
            args = ["tapes", "--market", market, "--page", page, "--per-page", per_page]
            if query:
                args += ["--query", query]
            p = self.call(*args)
            seen += p["items"]
            if not p["items"]:
                return p["total"], seen
            page += 1

    def test_status_summarises_the_catalogue(self):
        s = self.call("status")
        summary = s["reelhaven"]
        markets = summary["markets"]
        self.assertGreaterEqual(summary["tapes"], 300)
        self.assertGreaterEqual(len([m for m in markets if m["tapes"] > 0]), 4)
        self.assertTrue(any(m["tapes"] > 200 for m in markets))
        self.assertEqual(sum(m["tapes"] for m in markets), summary["tapes"])
        for m in markets:
            self.assertRegex(m["name"], r"^[^,]+, [A-Z]{2}$")
            self.assertEqual(self.call("tapes", "--market", m["slug"], "--per-page", 1)["total"], m["tapes"])

    def test_data_covers_every_genre_and_the_awkward_cases(self):
        hit = set()
        for t in self.data["tapes"]:
            body = t.get("body") or {}
            text = " ".join([t["title"].strip(), body.get("name", ""), body.get("kind", "")]).lower()
            hit.add(next((k for k in GENRE_KEYWORDS if k in text), "fallback"))
        self.assertEqual(hit, set(GENRE_KEYWORDS) | {"fallback"})
        titles = [t["title"] for t in self.data["tapes"]]
        for dash in "-–—":
            self.assertTrue(any(dash in x for x in titles), dash)
        self.assertTrue(any(len(x) > 120 for x in titles))
        self.assertTrue(any(not x.isascii() for x in titles))
        dates = [t.get("meeting_date", "ABSENT") for t in self.data["tapes"]]
        self.assertIn("ABSENT", dates)
        self.assertIn("", dates)
        self.assertTrue(any(d and not re.match(r"^\d{4}-\d{2}-\d{2}$", d) for d in dates if isinstance(d, str)))
        self.assertGreater(len({d[:4] for d in dates if d and d[:4].isdigit()}), 15)
        with_transcript = sum(1 for t in self.data["tapes"] if "transcript" in t) / len(self.data["tapes"])
        self.assertAlmostEqual(with_transcript, 2 / 3, delta=0.1)

    def test_pages_cover_a_market_exactly_once_newest_first(self):
        for per_page in (200, 37):
            total, items = self.all_of("quillbay-wa", per_page)
            ids = [t["id"] for t in items]
            self.assertEqual(len(ids), total)
            self.assertEqual(len(set(ids)), total)
            self.assertEqual(set(ids), {t["id"] for t in self.data["tapes"] if t["market"] == "quillbay-wa"})
        dated = [t["meetingDate"][:10] for t in items
                 if t.get("meetingDate") and re.match(r"^\d{4}-\d{2}-\d{2}", t["meetingDate"])]
        self.assertEqual(dated, sorted(dated, reverse=True))

    def test_page_size_limits_and_bad_numbers(self):
        first = self.call("tapes", "--market", "quillbay-wa", "--page", 1, "--per-page", 500)
        self.assertEqual(first["perPage"], 200)
        self.assertEqual(len(first["items"]), 200)
        self.assertGreater(first["total"], 200)
        beyond = self.call("tapes", "--page", 99, "--per-page", 200)
        self.assertEqual((beyond["items"], beyond["page"]), ([], 99))
        self.assertEqual(self.call("tapes", "--page", 1, "--per-page", 0)["perPage"], 1)
        self.assertEqual(self.call("tapes", "--market", "atlantis", "--page", 1, "--per-page", 10)["total"], 0)
        status, body = self.get_json("/api/tv/tapes?page=two")
        self.assertEqual(status, 400)
        self.assertIn("error", body)
        # The default page size is the one the records default to.
        self.assertEqual(self.get_json("/api/tv/tapes")[1]["per_page"], 60)

    def test_search_by_title_and_transcript_words(self):
        tapes = self.data["tapes"]

        def expected(query, market=None):
            want = words(query)
            out = set()
            for t in tapes:
                if market and t["market"] != market:
                    continue
                tr = t.get("transcript") or {}
                text = t["title"] + " " + (tr.get("text", "") if tr.get("status") == "archived" else "")
                if want <= words(text):
                    out.add(t["id"])
            return out

        cases = [
            ("zoning", None), ("ZONING", None), ("budget", "port-alder-or"), ("Cannery Row", None),
            ("gazebo", None), ("Gazebo  foghorn", None), ("evangeline", None), ("Évangéline", None),
            ("harbor street parking", "quillbay-wa"),
        ]
        for query, market in cases:
            with self.subTest(query=query, market=market):
                total, items = self.all_of(market or "", query=query)
                want = expected(query, market)
                self.assertTrue(want, "the catalogue should hold matches for " + query)
                self.assertEqual({t["id"] for t in items}, want)
                self.assertEqual(total, len(want))
        self.assertEqual(len(expected("gazebo")), 1)

    def search(self, query):
        return self.all_of("", query=query)

    def test_search_matches_whole_words_and_shrugs_off_query_syntax(self):
        self.assertEqual(self.search("gaze")[0], 0)
        for q in ['"zoning', "zoning OR", "*", "budget'; DROP TABLE tapes; --", "NEAR(a b)", "title:x", "^", "!!!"]:
            with self.subTest(q=q):
                total, _ = self.search(q)
                self.assertGreaterEqual(total, 0)
        self.assertEqual(self.search("zoning OR")[0], self.search("zoning or")[0])
        # Spaces only is no query at all: the whole catalogue.
        self.assertEqual(self.get_json("/api/tv/tapes?q=%20%20&per_page=1")[1]["total"], len(self.data["tapes"]))

    def test_search_ignores_accents_on_both_sides(self):
        # The market of Bois-Brûlé, spelt every way a keyboard can.
        brule = {t["id"] for t in self.search("bois brule")[1]}
        self.assertTrue(brule)
        for q in ["Bois-Brûlé", "BOIS BRÛLÉ", "bois-brûle", "bois bru\u0302le\u0301", "ＢＯＩＳ brulé"]:
            with self.subTest(q=q):
                self.assertEqual({t["id"] for t in self.search(q)[1]}, brule)
        self.assertEqual({t["id"] for t in self.search("printaniere")[1]},
                         {t["id"] for t in self.search("printanière")[1]})

    def test_tape_record_in_full(self):
        with_docs = next(t for t in self.data["tapes"] if t["documents"] and t.get("body") and t.get("stream"))
        tape = self.call("tape", with_docs["id"])
        self.assertEqual(tape["id"], with_docs["id"])
        self.assertEqual(tape["title"], with_docs["title"])
        self.assertEqual(tape["body"], with_docs["body"])
        self.assertEqual(tape["market"]["slug"], with_docs["market"])
        self.assertEqual(tape["streamURLPath"], f"/streams/{with_docs['id']}/index.m3u8")
        self.assertEqual(tape["sourceURL"], with_docs["video_url"])
        self.assertEqual([d["id"] for d in tape["documents"]], [d["id"] for d in with_docs["documents"]])
        self.assertTrue(all(d["mimeType"] and d["url"] for d in tape["documents"]))
        # Raw keys are the wire's snake case.
        raw = self.get_json(f"/api/tv/tape/{with_docs['id']}")[1]
        for key in ("stream_url", "video_url", "size_bytes", "has_agenda", "has_transcript", "meeting_date"):
            self.assertIn(key, raw)
        self.assertIn("mime_type", raw["documents"][0])
        self.assertIn("state_code", raw["market"])

    def test_tapes_without_body_date_or_stream(self):
        no_body = next(t for t in self.data["tapes"] if "body" not in t)
        null_body = next(t for t in self.data["tapes"] if "body" in t and t["body"] is None)
        no_date = next(t for t in self.data["tapes"] if "meeting_date" not in t)
        no_stream = next(t for t in self.data["tapes"] if t.get("stream") is None)
        self.assertNotIn("body", self.get_json(f"/api/tv/tape/{no_body['id']}")[1])
        self.assertIsNone(self.call("tape", no_body["id"])["body"])
        self.assertIsNone(self.get_json(f"/api/tv/tape/{null_body['id']}")[1]["body"])
        self.assertNotIn("meeting_date", self.get_json(f"/api/tv/tape/{no_date['id']}")[1])
        self.assertNotIn("stream_url", self.get_json(f"/api/tv/tape/{no_stream['id']}")[1])

    def test_unknown_tapes_answer_404(self):
        for path in ("/api/tv/tape/1", "/api/tv/tape/abc", "/api/tv/tape/-5", "/api/meetings/1/transcript",
                     "/api/tv/nothing", "/api/tv/tape/99999999999999999999"):
            with self.subTest(path=path):
                status, body = self.get_json(path)
                self.assertEqual(status, 404)
                self.assertIn("error", body)
        self.assertEqual(self.fails("tape", 1), "The hub answered 404.")

    def test_transcripts(self):
        archived = next(t for t in self.data["tapes"] if (t.get("transcript") or {}).get("status") == "archived"
                        and t["transcript"]["text"].strip())
        r = self.call("transcript", archived["id"])
        self.assertEqual(r["status"], "archived")
        self.assertEqual(r["text"], archived["transcript"]["text"])
        self.assertEqual(r["words"], len(archived["transcript"]["text"].split()))
        self.assertGreaterEqual(r["text"].count("\n"), 4)
        none = next(t for t in self.data["tapes"] if "transcript" not in t)
        self.assertEqual(self.call("transcript", none["id"]), {"status": "none", "text": "", "words": 0})
        self.assertFalse(self.call("tape", none["id"])["hasTranscript"])
        pending = next(t for t in self.data["tapes"] if (t.get("transcript") or {}).get("status") == "pending")
        self.assertEqual(self.call("transcript", pending["id"])["status"], "pending")
        self.assertTrue(self.call("tape", pending["id"])["hasTranscript"])


class ScaledCatalogue(HubTestCase):
    """--scale N: the first market with N tapes, the same ones every time; the rest as they are."""
    hub_args = ("--scale", "10000")

    def page(self, hub, n, **query):
        q = "&".join(f"{k}={v}" for k, v in dict(query, page=n, per_page=200).items())
        status, _, body = hub.get("/api/tv/tapes?" + q)
        self.assertEqual(status, 200)
        return body

    def test_a_large_market_page_by_page(self):
        markets = {m["slug"]: m["tapes"] for m in self.call("status")["reelhaven"]["markets"]}
        own = {m: sum(1 for t in catalogue()["tapes"] if t["market"] == m) for m in markets}
        self.assertEqual(markets["quillbay-wa"], 10000)
        self.assertEqual({m: n for m, n in markets.items() if m != "quillbay-wa"},
                         {m: n for m, n in own.items() if m != "quillbay-wa"})
        ids = []
        for n in range(1, 52):
            body = json.loads(self.page(self.hub, n, market="quillbay-wa"))
            self.assertEqual(body["total"], 10000)
            ids += [t["id"] for t in body["items"]]
        self.assertEqual(len(ids), 10000)
        self.assertEqual(len(set(ids)), 10000)
        # made-up tapes play and open like the others
        made = next(i for i in ids if i >= 1000000)
        self.assertEqual(self.call("tape", made)["id"], made)
        self.assertGreater(self.call("tapes", "--market", "quillbay-wa", "--query", "session",
                                     "--per-page", 1)["total"], 200)

        again = quillbay_e2e.Hub("--scale", "10000")
        try:
            for n in (1, 27, 50):
                self.assertEqual(self.page(again, n, market="quillbay-wa"), self.page(self.hub, n, market="quillbay-wa"))
        finally:
            again.stop()
        fewer = quillbay_e2e.Hub("--scale", "150")
        try:
            body = json.loads(self.page(fewer, 1, market="quillbay-wa"))
            self.assertEqual(body["total"], 150)
        finally:
            fewer.stop()
        for bad in ("0", "ten", "-5", "1000001"):
            p = subprocess.run([os.path.join(quillbay_e2e.BIN, "quillbay-hub"), "--scale", bad],
                               capture_output=True, text=True, timeout=10)
            self.assertEqual(p.returncode, 2, bad)
            self.assertIn("--scale", p.stderr)


class SpeltLetters(HubTestCase):
    """Letters the index would keep as they are (œ, ß, ø, ł, ligatures) match their spelling."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="quillbay-catalogue-")
        path = os.path.join(cls.tmp, "catalogue.json")
        tapes = [
            {"id": 1, "title": "Cœur de ville — Straße", "market": "m"},
            {"id": 2, "title": "Coeur du port", "market": "m",
             "transcript": {"status": "archived", "text": "The ﬁre station at Ølby and Łódź Street."}},
            {"id": 3, "title": "Harbor", "market": "m"},
        ]
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"markets": [{"slug": "m", "name": "M", "state_code": "MM"}], "tapes": tapes}, f)
        cls.hub_args = ("--catalogue", path)
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def ids(self, q):
        return sorted(t["id"] for t in self.call("tapes", "--per-page", 200, "--query", q)["items"])

    def test_spelt_letters_match_both_ways(self):
        for q, want in [("coeur", [1, 2]), ("CŒUR", [1, 2]), ("strasse", [1]), ("straße", [1]),
                        ("fire", [2]), ("ﬁre", [2]), ("olby", [2]), ("lodz", [2]), ("łódź", [2])]:
            with self.subTest(q=q):
                self.assertEqual(self.ids(q), want)


if __name__ == "__main__":
    unittest.main()
