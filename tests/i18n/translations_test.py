"""Every text of the screens is translated: lupdate reads the sources again into copies of the
shipped .ts files, and each copy must come out unchanged in what it holds (no message the sources
lack, none they hold that the file lacks) with every message finished: each translation carries
the same %1 / %n markers as its source, and counted texts fill every plural form.

usage: translations_test.py LUPDATE SOURCE_DIR TS_DIR"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

LUPDATE, SOURCES, TS_DIR = sys.argv[1:4]
del sys.argv[1:4]
LANGUAGES = {"es": "plain", "fr": "plain", "en": "plurals"}   # English: plural forms only


def messages(path):
    """{(context, source, comment): message element}."""
    out = {}
    for ctx in ET.parse(path).getroot().iter("context"):
        name = ctx.findtext("name")
        for m in ctx.iter("message"):
            out[(name, m.findtext("source"), m.findtext("comment") or "")] = m
    return out


def markers(text):
    return sorted(set(re.findall(r"%(?:n|L?\d)", text or "")))


class Translations(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="quillbay-i18n-")
        cls.fresh = {}
        for lang, kind in LANGUAGES.items():
            shipped = os.path.join(TS_DIR, f"quillbaytv_{lang}.ts")
            copy = os.path.join(cls.tmp, os.path.basename(shipped))
            shutil.copy(shipped, copy)
            args = [LUPDATE, "-silent", "-no-obsolete", "-locations", "none",
                    "-extensions", "cpp,h,qml", SOURCES, "-ts", copy]
            if kind == "plurals":
                args.insert(1, "-pluralonly")
            subprocess.run(args, check=True, capture_output=True, timeout=120)
            cls.fresh[lang] = (messages(shipped), messages(copy))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def test_files_hold_exactly_the_sources_texts(self):
        for lang, (shipped, fresh) in self.fresh.items():
            with self.subTest(lang=lang):
                self.assertTrue(fresh, "lupdate found no texts")
                self.assertEqual(sorted(set(fresh) - set(shipped)), [], "texts the file lacks")
                self.assertEqual(sorted(set(shipped) - set(fresh)), [], "texts the sources lack")

    def test_every_message_is_finished_with_its_markers(self):
        for lang, (_, fresh) in self.fresh.items():
            for key, m in fresh.items():
                with self.subTest(lang=lang, message=key[:2]):
                    t = m.find("translation")
                    self.assertNotIn(t.get("type"), ("unfinished", "vanished", "obsolete"))
                    source = key[1]
                    forms = [f.text for f in t.iter("numerusform")] if m.get("numerus") == "yes" else [t.text]
                    if m.get("numerus") == "yes":
                        self.assertEqual(len(forms), 2, "singular and plural")
                    for form in forms:
                        self.assertTrue(form and form.strip(), "empty translation")
                        if key[2].startswith("locale") or source.startswith(("MMMM", "ddd")):
                            continue   # a locale name or a date pattern, not a sentence
                        self.assertEqual(markers(form), markers(source), form)

    def test_plain_languages_translate_every_text_and_english_only_counts(self):
        es, fr, en = (self.fresh[l][1] for l in ("es", "fr", "en"))
        self.assertEqual(set(es), set(fr))
        self.assertEqual({k for k, m in es.items() if m.get("numerus") == "yes"}, set(en))
        # Counted texts tell one from many in English too.
        found = en[("TapeSearchView", "%n tapes found", "")]
        self.assertEqual([f.text for f in found.iter("numerusform")], ["%n tape found", "%n tapes found"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
