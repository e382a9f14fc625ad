"""The application in Spanish and in French end to end: the real app against the demo hub under
Xvfb, real keys, texts read back by OCR. Spanish comes from LANG; French from the language=
setting, which wins over a Spanish LANG. Each run walks the landing screen, the rental screen, the search
(typing an accented letter on the on-screen keyboard), the tape page, the player and the reader,
and finds each one's own texts in its language.

OCR is tesseract's English model, so the words looked for carry no accents of their own."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

os.environ.setdefault("OMP_THREAD_LIMIT", "1")

HEADER = (0, 130, 1920, 300)
FIELD = (90, 220, 960, 300)
RESULTS = (60, 550, 1000, 630)    # the count line, under the keyboard with its accent row


def read(s, box, scale=2):
    img = s.screenshot().crop(box)
    return s.text(img.resize((img.width * scale, img.height * scale)))


def wait_read(s, needles, box=None, timeout=25):
    """Waits until every needle shows (case folded) in the box, or in the whole screen."""
    seen = [""]

    def found():
        seen[0] = (read(s, box) if box else s.text()).lower()
        return seen[0] if all(n.lower() in seen[0] for n in needles) else None
    try:
        return e2e.wait_until(found, timeout=timeout, interval=0.4, what=repr(needles))
    except AssertionError:
        raise AssertionError(f"{needles!r} not all on screen; last saw: {seen[0]!r}") from None


def news_door_focused(s):
    r, _, b = e2e.pixel(s.screenshot(), 298, 600)   # the walnut of the grown news door
    return r > b + 10


def walk(s, lang, word_before, accent_column, word_after, expect):
    """Landing, rental, search for word_before + the accent at accent_column of the keyboard's
    accent row + word_after, tape page, player, reader; expect holds each step's words."""
    seen = wait_read(s, expect["landing"], timeout=40)
    for english in ("tapes in stock", "press", "home video"):
        assert english not in seen, (lang, english, seen)
    s.wait_until(lambda: news_door_focused(s), what="the landing's first focus")
    s.key("Right", "Right", "Return", delay=0.4)
    seen = wait_read(s, expect["rental"], HEADER)
    assert "tapes in stock" not in seen and "search the stacks" not in seen, seen
    s.screenshot(lang + "-rental")

    # The search button has the focus: select opens the search.
    s.key("Return")
    wait_read(s, expect["search"])
    s.type(word_before)
    # Down onto the keys (first row), two more to the accent row, along it to the letter.
    s.key("Down", "Down", "Down", delay=0.3)
    s.key(*["Right"] * accent_column, delay=0.2)
    s.key("Return")
    s.type(word_after)
    typed = s.wait_until(lambda: (lambda t: t if word_before.lower() in t.lower() else None)(read(s, FIELD, scale=3)),
                         what="the typed word in the field")
    s.screenshot(lang + "-typed")
    # Submit with the keyboard's own search key: the bottom row's right-hand key.
    s.key("Down", "Down", "Right", "Right", delay=0.3)
    s.key("Return")
    seen = wait_read(s, expect["results"], RESULTS)
    s.screenshot(lang + "-results")
    assert "found" not in seen, seen

    # The first card has the focus: select opens its page.
    s.key("Return")
    seen = wait_read(s, expect["page"])
    assert "push it in" not in seen and "read the transcript" not in seen, seen
    s.screenshot(lang + "-page")

    # The player, and its information panel.
    s.key("Return")
    s.wait_until(lambda: "quillbay.player: started at" in s.app_output(), what="the tape to start")
    s.key("Down")
    wait_read(s, expect["player"])
    s.screenshot(lang + "-player")
    s.key("Escape", "Escape", delay=0.8)
    wait_read(s, expect["page"])

    # The reader: right of the play button.
    s.key("Right", "Return", delay=0.5)
    wait_read(s, expect["reader"])
    s.screenshot(lang + "-reader")
    return typed


class Languages(unittest.TestCase):
    def test_spanish_from_lang(self):
        env = {"LANG": "es_ES.UTF-8", "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "",
               "QT_LOGGING_RULES": "quillbay.app.info=true", "QUILLBAY_PLAYER_DEBUG": "1"}
        with e2e.Session("lang-es", env=env) as s:
            typed = walk(s, "es", "caf", 1, "", {     # the accent row: á é í ó ú ü ñ
                "landing": ["noticias de las 5", "videoclub", "cintas disponibles"],
                "rental": ["cintas disponibles", "saque una del estante"],
                "search": ["buscar en los estantes", "nombre"],
                "results": ["1 cinta encontrada"],
                "page": ["leer la transcrip", "alojamiento propio"],
                "player": ["videoclub reelhaven"],
                "reader": ["acta hablada"],
            })
            self.assertIn("caf", typed.lower())
            self.assertIn("language es, locale es_ES", s.app_output())

    def test_french_from_lang(self):
        # The locale alone: LANG=fr_FR.UTF-8 gives the French landing (the walk is the setting's).
        env = {"LANG": "fr_FR.UTF-8", "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "",
               "QT_LOGGING_RULES": "quillbay.app.info=true", "QUILLBAY_PLAYER_DEBUG": "1"}
        with e2e.Session("lang-fr-lang", env=env) as s:
            s.wait_for_text("cassettes en rayon", timeout=40)
            self.assertIn("language fr, locale fr_FR", s.app_output())

    def test_french_from_the_setting_over_a_spanish_lang(self):
        with e2e.Session("lang-fr", start_app=False,
                         env={"LANG": "es_ES.UTF-8", "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "",
                              "QT_LOGGING_RULES": "quillbay.app.info=true", "QUILLBAY_PLAYER_DEBUG": "1"}) as s:
            os.makedirs(os.path.join(s.config_home, "quillbay"), exist_ok=True)
            with open(os.path.join(s.config_home, "quillbay", "quillbaytv.conf"), "w") as f:
                f.write("language=fr\n")
            s.launch()
            # "printani", è on the keys (à â ç é è ê ë î ï ô ù û ü: the fifth), "re"
            s.wait_for_text("JOURNAL", timeout=40)
            typed = walk(s, "fr", "printani", 4, "re", {
                "landing": ["journal", "cassettes en rayon"],
                "rental": ["cassettes en rayon", "glissez-la"],
                "search": ["fouiller les rayons"],
                "results": ["cassette", "trouv"],
                "page": ["lire la transcription", "sur place"],
                "player": ["reelhaven"],
                "reader": ["compte rendu"],
            })
            self.assertIn("printani", typed.lower())
            self.assertIn("language fr, locale fr_FR", s.app_output())


if __name__ == "__main__":
    unittest.main(verbosity=2)
