"""Tape search, tape page and transcript reader end to end: a real window under Xvfb, the demo hub,
real key presses, screenshots, pixels and OCR.

The screens run in quillbay-screen-host, which puts one of them in the application's own root scene
(design canvas, remote keys, focus movement, Store, hub client)."""
import json
import os
import random
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

CREAM = (247, 244, 236)
GOLD = (255, 203, 45)
TEAL = (31, 111, 139)
# a focused passage: gold at 0.35 over the cream paper
LIT = tuple(round(c * 0.65 + g * 0.35) for c, g in zip(CREAM, GOLD))


def hub_json(hub, path):
    status, _, body = hub.get(path)
    assert status == 200, (path, status)
    return json.loads(body)


def list_record(t):
    """A hub tape as a list gives the tape page: the hub's record without stream or documents."""
    keep = ("id", "title", "has_transcript", "has_agenda", "size_bytes", "location", "meeting_date", "body")
    return dict({k: t[k] for k in keep if k in t}, documents=[],
                market={"slug": t["market"]["slug"], "name": t["market"]["name"]})


def read_line(s, box, scale=3):
    """OCR of one screen region, enlarged first: small coloured texts on the dark pages."""
    img = s.screenshot().crop(box)
    img = img.resize((img.width * scale, img.height * scale))
    return s.text(img)


def wait_for_line(s, needle, box, timeout=20):
    seen = [""]

    def read():
        seen[0] = read_line(s, box)
        return seen[0] if needle.lower() in seen[0].lower() else None
    try:
        return e2e.wait_until(read, timeout=timeout, interval=0.3, what=needle)
    except AssertionError:
        raise AssertionError(f"{needle!r} never appeared in {box}; last saw: {seen[0]!r}") from None


def focused_button(s, fill=CREAM, top=0):
    """The title of the focused button (dark text on a cream fill), read from its own crop.
    Rows holding a run of 120 fill-coloured pixels belong to the fill; texts never do."""
    img = s.screenshot()
    rows = []
    for y in range(top, img.height, 2):
        run, best = 0, None
        for x in range(500, img.width, 2):
            if e2e.close(img.getpixel((x, y)), fill, 8):
                run += 1
                if run >= 60:
                    best = x
            else:
                if best:
                    break
                run = 0
        if best:
            rows.append((y, best - 2 * run, best))
    if not rows:
        return ""
    top, bottom = rows[0][0], rows[-1][0] + 1
    left = min(r[1] for r in rows)
    right = max(r[2] for r in rows)
    crop = img.crop((left, top, right + 1, bottom + 1)).convert("L")
    if sum(fill) < 300:
        from PIL import ImageOps
        crop = ImageOps.invert(crop)
    crop = crop.resize((crop.width * 2, crop.height * 2))
    from PIL import ImageOps
    crop = ImageOps.expand(crop, border=40, fill=255)
    path = os.path.join(s.tmp, "button.png")
    crop.save(path)
    out = subprocess.run(["tesseract", path, "-", "--psm", "7"], capture_output=True, text=True).stdout
    return " ".join(out.split())


def wait_focused(s, needle, timeout=20, **where):
    seen = [""]

    def read():
        seen[0] = focused_button(s, **where)
        return seen[0] if needle.lower() in seen[0].lower() else None
    try:
        return e2e.wait_until(read, timeout=timeout, interval=0.3, what=needle)
    except AssertionError:
        raise AssertionError(f"{needle!r} never on the focused button; last saw: {seen[0]!r}") from None


def host(name, screen="search", tape=None, **kw):
    args = ["--screen", screen]
    if tape is not None:
        args += ["--tape", json.dumps(tape)]
    return e2e.Session(name, program="quillbay-screen-host", app_args=args, **kw)


def write_resume(config_home, tape_id, seconds):
    os.makedirs(os.path.join(config_home, "quillbay"), exist_ok=True)
    with open(os.path.join(config_home, "quillbay", "resume.ini"), "w") as f:
        f.write(f"[General]\nresume.tape.{tape_id}={seconds}\n")


def read_resume(config_home):
    path = os.path.join(config_home, "quillbay", "resume.ini")
    return open(path).read() if os.path.exists(path) else ""


def lit_rows(img, x=113):
    """Screen rows below the masthead where the focused passage's teal bar is drawn (x inside
    the 6-point bar)."""
    return [y for y in range(170, img.height) if e2e.close(img.getpixel((x, y)), TEAL, 20)]


def text_shift(before, after):
    """How far the reader's text moved up between two screenshots, in pixels (0 to 99): the
    shift that best lines up their pixels."""
    from PIL import ImageChops, ImageStat
    a, b = before.convert("L"), after.convert("L")
    box = (130, 300, 1800, 800)

    def cost(d):
        moved = a.crop((box[0], box[1] + d, box[2], box[3] + d))
        return ImageStat.Stat(ImageChops.difference(moved, b.crop(box))).sum[0]
    return min(range(100), key=cost)


# The search screen: its field, and the count line under the keyboard's place.
FIELD = (90, 220, 960, 300)
COUNT_LINE = (60, 490, 900, 570)



def open_reader(s, t):
    """The tape page of t in the screen host, then select on "Read the transcript"."""
    s.program = "quillbay-screen-host"
    s.app_args = ["--screen", "detail", "--tape", json.dumps(list_record(t))]
    s.launch()
    s.wait_for_text("Read the transcript")
    s.key("Right")
    wait_focused(s, "Read the tran")
    s.key("Return")

class Search(unittest.TestCase):
    def test_transcript_word_finds_the_tape_and_opens_it(self):
        with host("search-gazebo") as s:
            expected = hub_json(s.hub, "/api/tv/tapes?q=gazebo&per_page=200")["items"]
            self.assertEqual(len(expected), 1)
            s.wait_for_text("Search the stacks")
            # blank submits send nothing and change nothing
            s.type("   ")
            s.key("Return")
            time.sleep(1)   # a window for a wrong answer to show; a slow machine can't fail it
            seen = s.text()
            self.assertNotIn("found", seen)
            self.assertNotIn("No tapes match", seen)
            s.key("BackSpace", "BackSpace", "BackSpace")
            s.type("  gazebo  ")
            s.key("Return")
            # the count line stands under the keyboard's place
            wait_for_line(s, "1 tape found", COUNT_LINE)
            s.screenshot("results")
            # the search put the focus on the first card: select opens it
            s.key("Return")
            s.wait_for_text("Read the transcript", timeout=20)
            title_words = expected[0]["title"].split()[:2]
            seen = s.wait_for_text(title_words[0])
            self.assertIn(title_words[1], seen)
            s.screenshot("detail")
            # back pops to the results, still where they were with the keyboard hidden
            s.key("Escape")
            wait_for_line(s, "1 tape found", COUNT_LINE)
            # and up reaches the field again, the keyboard shows, the results stay
            s.key("Up")
            time.sleep(0.5)   # a window for the results to go wrongly; a slow machine can't fail it
            self.assertIn("tape found", read_line(s, COUNT_LINE))

    def test_backspace_deletes_on_the_keys_and_escape_goes_back(self):
        with host("search-backspace") as s:
            s.wait_for_text("Search the stacks")
            s.type("zoning")
            s.key("Down")   # onto the keyboard
            s.key("BackSpace", "BackSpace")
            wait_for_line(s, "zoni", FIELD)
            s.key("Left")   # back to the field, then past its last letter
            s.key("BackSpace")
            s.key("BackSpace", "BackSpace", "BackSpace", "BackSpace")   # one more than it holds
            time.sleep(0.5)   # a window for a wrong close; a slow machine can't fail it
            self.assertIsNone(s.app.poll(), "Backspace closed the search")
            s.wait_for_text("Search the stacks")
            self.assertNotIn("zo", read_line(s, FIELD))
            s.key("Escape")
            s.app.wait(10)   # the host quits when the search closes

    def test_no_match_line_follows_the_field(self):
        with host("search-nomatch") as s:
            s.wait_for_text("Search the stacks")
            s.type("qqxyzzy")
            s.key("Return")
            seen = s.wait_for_text("Try a different word")
            self.assertIn("No tapes match", seen)
            self.assertIn("qqxyzzy", seen)
            self.assertNotIn("found", seen)
            # editing without submitting: the line quotes the field's new text
            s.type("q")
            s.wait_for_text("qqxyzzyq")

    def test_hub_failure_is_not_an_empty_answer(self):
        # A failing hub says so rather than "no tapes match" (its "Try again" is
        # rental_failures_e2e's).
        with host("search-failure") as s:
            s.hub.fault("/api/tv/tapes", status=500)
            s.wait_for_text("Search the stacks")
            s.type("zoning")
            s.key("Return")
            seen = s.wait_for_text("The hub answered 500.")
            self.assertNotIn("Try a different word", seen)


class Detail(unittest.TestCase):
    def gazebo(self, hub):
        return hub_json(hub, "/api/tv/tapes?q=gazebo&per_page=200")["items"][0]

    def test_full_record_replaces_the_list_record(self):
        with e2e.Session("detail-fetch", start_app=False) as s:
            t = self.gazebo(s.hub)
            listed = {"id": t["id"], "title": "Placeholder From The List", "has_transcript": False}
            s.program = "quillbay-screen-host"
            s.app_args = ["--screen", "detail", "--tape", json.dumps(listed)]
            s.launch()
            seen = s.wait_for_text("Read the transcript")
            self.assertNotIn("Placeholder", seen)
            wait_focused(s, "Push it in")
            self.assertIn("Searchable transcript on file", seen)

    def test_failed_fetch_keeps_the_list_record_silently(self):
        with e2e.Session("detail-fetch-fails", start_app=False) as s:
            t = self.gazebo(s.hub)
            s.hub.fault(f"/api/tv/tape/{t['id']}", status=500)
            listed = dict(list_record(t), title="Placeholder From The List", has_transcript=False)
            s.program = "quillbay-screen-host"
            s.app_args = ["--screen", "detail", "--tape", json.dumps(listed)]
            s.launch()
            s.wait_for_text("Placeholder")
            time.sleep(2)   # a window for the failed fetch to show anything; a slow machine can't fail it
            wait_focused(s, "Push it in")
            seen = s.text()
            self.assertNotIn("Read the transcript", seen)
            self.assertIn("None harvested", seen)
            self.assertNotIn("500", seen)

    def test_resume_position_offers_resume_and_start_over(self):
        with e2e.Session("detail-resume", start_app=False) as s:
            t = self.gazebo(s.hub)
            write_resume(s.config_home, t["id"], 3725.9)
            s.program = "quillbay-screen-host"
            s.app_args = ["--screen", "detail", "--tape", json.dumps(list_record(t))]
            s.launch()
            seen = s.wait_for_text("Start over")
            wait_focused(s, "Resume at 1:02:05")
            self.assertNotIn("Push it in", seen)
            s.screenshot("resume")
            # Start over: the position goes before the player opens; closing it at once
            # leaves the page offering "Push it in"
            s.key("Right")
            s.key("Return")
            s.wait_until(lambda: f"resume.tape.{t['id']}" not in read_resume(s.config_home),
                         what="the position to go")
            s.key("Escape")
            wait_focused(s, "Push it in")
            seen = s.text()
            self.assertNotIn("Start over", seen)
            self.assertNotIn("Resume at", seen)


    def test_page_fetches_its_tape_again_when_the_reader_closes(self):
        with e2e.Session("detail-refetch", start_app=False) as s:
            t = self.gazebo(s.hub)
            words = hub_json(s.hub, f"/api/meetings/{t['id']}/transcript")["words"]
            open_reader(s, t)
            s.wait_for_text(f"{words:,} words")
            # the record changes on the hub while the reader covers the page
            s.hub.markup(tape_id=t["id"], title="Retitled While Reading")
            s.key("Escape")
            s.wait_for_text("Retitled While Reading", timeout=10)


class Reader(unittest.TestCase):
    def open_reader(self, s, t):
        open_reader(s, t)

    def test_read_passage_by_passage(self):
        with e2e.Session("reader", start_app=False) as s:
            t = hub_json(s.hub, "/api/tv/tapes?q=gazebo&per_page=200")["items"][0]
            transcript = hub_json(s.hub, f"/api/meetings/{t['id']}/transcript")
            passages = subprocess.run(
                [os.path.join(e2e.BIN, "quillbay-inspect"), "paragraphs", "-"],
                input=transcript["text"].strip().encode(), capture_output=True, check=True).stdout
            passages = [json.loads(line) for line in passages.decode().splitlines()]
            self.assertGreater(len(passages), 3)
            self.open_reader(s, t)
            s.wait_for_text(f"{transcript['words']:,} words")
            tops = []
            for step in range(len(passages)):
                img = s.still_screenshot(f"passage{step}")
                rows = lit_rows(img)
                self.assertTrue(rows, f"no lit passage at step {step}")
                tops.append(rows[0])
                # the lit passage sits on the gold tint (its right margin holds no text)
                self.assertTrue(e2e.close(img.getpixel((1800, (rows[0] + rows[-1]) // 2)), LIT, 16))
                s.key("Down", delay=0)
            # the focus walked down the page, and the page followed it to the last passage
            self.assertGreater(tops[1], tops[0])
            last = s.still_screenshot("last")
            rows = lit_rows(last)
            seen = s.text(box=(0, rows[0], last.width, rows[-1] + 1))
            self.assertIn("colours", seen)
            # back closes the reader, and the focus is back on its button
            s.key("Escape")
            wait_focused(s, "Read the tran")

    def test_one_line_transcript_is_read_to_its_end(self):
        # What speech-to-text often gives: 20 KB on one line. It reads as passages of a screen
        # or less; one taller than the view (it ends in a 2,000-character token, which is never
        # cut) scrolls a line per press before the focus moves on, both ways.
        sentences = [f"Member {i % 9} asked about item {i} on the harbour agenda and the chair agreed."
                     for i in range(250)]
        rng = random.Random(7)   # letters in no pattern, so each line of the token looks different
        token = "".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(2000))
        text = " ".join(sentences + [token, "The meeting adjourned at nine forty."])
        self.assertGreater(len(text), 20000)
        with e2e.Session("reader-one-line", start_app=False) as s:
            t = hub_json(s.hub, "/api/tv/tapes?q=gazebo&per_page=200")["items"][0]
            body = json.dumps({"status": "archived", "text": text, "words": len(text.split())})
            s.hub.fault(f"/api/meetings/{t['id']}/transcript", body="custom", custom=body.encode())
            self.open_reader(s, t)
            s.wait_for_text("words")
            bottom = s.screenshot().height - 1

            def lit():
                rows = lit_rows(s.screenshot())
                self.assertTrue(rows, "no lit passage")
                return rows[0], rows[-1]

            passages = subprocess.run([os.path.join(e2e.BIN, "quillbay-inspect"), "paragraphs", "-"],
                                      input=text.encode(), capture_output=True, check=True).stdout.splitlines()
            tall = next(i for i, p in enumerate(passages) if token.encode() in p)
            self.assertGreater(tall, 30)
            top, end = lit()
            self.assertLess(end, 1000, "the first passage is taller than the screen")
            s.key(*["Down"] * tall, delay=0.12)   # through passages of a screen or less
            s.still_screenshot()
            top, end = lit()
            self.assertGreaterEqual(end, bottom, "the passage with the token fits the screen")
            presses, steps, before = 0, [], s.screenshot()
            while end - top > 600 and presses < 40:
                s.key("Down", delay=0)
                presses += 1
                after = s.still_screenshot()
                top, end = lit_rows(after)[0], lit_rows(after)[-1]
                if end - top > 600:   # still the tall one
                    steps.append(text_shift(before, after))
                before = after
            # one line per press (the last one may be shorter, up to the passage's end)
            self.assertGreaterEqual(len(steps), 4, "the tall passage did not scroll")
            self.assertTrue(all(35 <= d <= 60 for d in steps[:-1]) and 0 < steps[-1] <= 60, steps)
            last = s.screenshot("one-line-last")
            self.assertIn("adjourned", s.text(box=(0, top, last.width, end + 1)))
            # Up goes back into the tall passage at its end, then climbs it a line at a time.
            s.key("Up", delay=0)
            s.still_screenshot()
            top, end = lit()
            self.assertTrue(top <= 175 and end < bottom, (top, end))
            before = s.screenshot()
            s.key("Up", delay=0)
            self.assertTrue(35 <= text_shift(s.still_screenshot(), before) <= 60, "Up did not climb one line")
            s.key("Escape")
            wait_focused(s, "Read the tran")

    def test_no_transcript_and_failure_messages(self):
        with e2e.Session("reader-empty", start_app=False) as s:
            t = hub_json(s.hub, "/api/tv/tapes?q=gazebo&per_page=200")["items"][0]
            path = f"/api/meetings/{t['id']}/transcript"
            s.hub.fault(path, body="custom", custom=b'{"status": "Archived", "text": "spoken", "words": 1}')
            self.open_reader(s, t)
            s.wait_for_text("No transcript has been harvested for this tape yet")
            s.screenshot("no-transcript")
            # "Back to the tape" has the focus and closes the reader
            wait_focused(s, "Back to the tape", fill=(11, 16, 38), top=300)
            s.key("Return")
            wait_focused(s, "Read the tran")
            s.hub.fault(path, status=500)
            s.key("Return")
            seen = s.wait_for_text("reach the transcript")
            self.assertIn("The hub answered 500", seen)
            s.screenshot("failure")


# The reader's match bar, at the foot of the page.
MATCH_BAR = (560, 985, 1360, 1075)


def current_match(img):
    """The box (left, top, right, bottom) of the teal-filled current match in the reader's
    passages, right of the focus bar; None when there is none."""
    xs, ys = [], []
    for y in range(170, 980, 2):
        for x in range(140, 1800, 3):
            if e2e.close(img.getpixel((x, y)), TEAL, 10):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def match_word(s, img, box):
    """The word on the current match's fill, read on its own: cream letters made black on white."""
    from PIL import ImageOps
    word = img.crop((box[0] + 1, box[1] + 1, box[2], box[3])).convert("L").point(lambda v: 0 if v > 150 else 255)
    word = ImageOps.expand(word.resize((word.width * 3, word.height * 3)), border=30, fill=255)
    path = os.path.join(s.tmp, "match.png")
    word.save(path)
    return subprocess.run(["tesseract", path, "-", "--psm", "8"], capture_output=True, text=True).stdout.strip()


class SearchToMoment(unittest.TestCase):
    def test_search_opens_the_reader_at_the_highlighted_words(self):
        with host("search-moment") as s:
            t = hub_json(s.hub, "/api/tv/tapes?q=gazebo&per_page=200")["items"][0]
            text = hub_json(s.hub, f"/api/meetings/{t['id']}/transcript")["text"].strip()
            passages = subprocess.run([os.path.join(e2e.BIN, "quillbay-inspect"), "paragraphs", "-"],
                                      input=text.encode(), capture_output=True, check=True).stdout
            passages = [json.loads(line) for line in passages.decode().splitlines()]
            per_passage = [len(re.findall(r"\bgazebo\b", p, re.I)) for p in passages]
            total = sum(per_passage)
            first = next(i for i, n in enumerate(per_passage) if n)
            self.assertGreater(total, 2)
            self.assertGreater(first, 0, "the first passage holds the word: the test shows nothing")

            s.wait_for_text("Search the stacks")
            s.type("Gazebo")   # the case the viewer types does not matter
            s.key("Return")
            wait_for_line(s, "1 tape found", COUNT_LINE)
            s.key("Return")
            s.wait_for_text("Read the transcript")
            s.key("Right")
            wait_focused(s, "Read the tran")
            s.key("Return")
            wait_for_line(s, f"Match 1 of {total}", MATCH_BAR)

            # opened at the passage of the first match, the match filled teal inside it
            img = s.screenshot("moment-open")
            rows = lit_rows(img)
            self.assertTrue(rows, "no lit passage")
            box = current_match(img)
            self.assertIsNotNone(box, "no current match drawn")
            self.assertTrue(rows[0] <= box[1] and box[3] <= rows[-1], (rows[0], rows[-1], box))
            self.assertTrue(70 < box[2] - box[0] < 220, box)   # one word wide
            lit = s.text(box=(0, rows[0], img.width, rows[-1] + 1))
            opening = " ".join(passages[first].split()[:2])
            self.assertIn(opening.lower(), lit.lower())
            self.assertIn("azebo", match_word(s, img, box).lower())   # OCR takes g for y at times
            # every other match is drawn on gold, in and out of the lit passage
            dim_gold = tuple(round(g * 0.72 + c * 0.28) for g, c in zip(GOLD, CREAM))
            golden = sum(1 for y in range(170, 980, 3) for x in range(140, 1800, 4)
                         if e2e.close(img.getpixel((x, y)), GOLD, 10) or e2e.close(img.getpixel((x, y)), dim_gold, 10))
            self.assertGreater(golden, 40)

            # right walks the matches in reading order; the teal box moves on with them
            seen = [box]
            for n in range(2, total + 1):
                s.key("Right")
                wait_for_line(s, f"Match {n} of {total}", MATCH_BAR)
                img = s.still_screenshot()
                seen.append(current_match(img))
                self.assertIsNotNone(seen[-1], f"no current match at {n}")
                self.assertIn("azebo", match_word(s, img, seen[-1]).lower(), n)
                self.assertNotEqual(seen[-1], seen[-2])
            s.screenshot("moment-last")
            s.key("Right")
            wait_for_line(s, "No more matches", MATCH_BAR)
            self.assertEqual(current_match(s.screenshot()), seen[-1], "past the end moved the reader")
            # left walks back to the first one, and says so past it
            for n in range(total - 1, 0, -1):
                s.key("Left", delay=0.15)
            wait_for_line(s, f"Match 1 of {total}", MATCH_BAR)
            s.key("Left")
            wait_for_line(s, "No more matches", MATCH_BAR)
            s.screenshot("moment-first")
            # reading on with down leaves the end behind, and back closes the reader as before
            s.key("Down")
            wait_for_line(s, f"Match 1 of {total}", MATCH_BAR)
            s.key("Escape")
            wait_focused(s, "Read the tran")


if __name__ == "__main__":
    unittest.main()
