"""A library hub in the real window: quillbay-hub --library over the test library, the application
(or one of its screens in quillbay-screen-host) under Xvfb, real keys, screenshots and OCR.

shelves: the rental screen shows the library's recordings by market; one added while the hub runs
appears, one removed goes.
search-play: a word spoken in a transcript finds its meeting; it plays, with its captions.
"""
import os
import re
import shutil
import sys
import time

from libhub import LibraryHub, e2e

os.environ.setdefault("OMP_THREAD_LIMIT", "1")   # one OCR thread each: the suite runs side by side

STOCK = (0, 130, 1920, 230)   # the rental screen's stock line


def reopen_rental(s, stock):
    """Back to the landing screen, refresh (play/pause) and into the rental screen again."""
    s.key("Escape")
    s.wait_for_text("QUILLBAY", timeout=20)
    s.key("space")
    time.sleep(1)
    s.key("Return")
    s.wait_for_text(stock, timeout=30, box=STOCK)


def shelves():
    hub = LibraryHub()
    try:
        with e2e.Session("library-shelves", hub_url=hub.base_url) as s:
            s.wait_for_text("REELHAVEN", timeout=30)
            s.wait_landing_focus()
            s.key("Right", "Right", "Return", delay=0.4)
            s.wait_for_text("5 tapes in stock", timeout=30, box=STOCK)
            seen = s.wait_for_text("FY2025 Budget")
            for market in ["Port Alder", "Quillbay", "Tillamine Falls"]:
                assert market in seen, f"no {market} chip: {seen!r}"
            s.screenshot("five")

            shutil.copy(hub.path("Budget Hearing.mp4"), hub.path("Port Alder, OR", "2021-04-01 Planning Commission.mp4"))
            hub.wait_until(lambda: hub.json("/api/tv/status")["reelhaven"]["tapes"] == 6, what="the added recording")
            reopen_rental(s, "6 tapes in stock")
            s.screenshot("added")

            os.remove(hub.path("Budget Hearing.mp4"))
            hub.wait_until(lambda: hub.json("/api/tv/status")["reelhaven"]["tapes"] == 5, what="the removed recording")
            reopen_rental(s, "5 tapes in stock")
            # The shelves drawn again (the newest meeting left now first): no box, no market chip
            # of the one removed.
            seen = s.wait_for_text("Regular Meeting", timeout=30)
            assert "FY2025" not in seen and "Quillbay" not in seen, f"the removed recording still shows: {seen!r}"
            s.screenshot("removed")
    finally:
        hub.remove()


def search_play():
    hub = LibraryHub()
    try:
        env = {"QUILLBAY_PLAYER_DEBUG": "1", "QUILLBAY_CAPTIONS": "on"}
        with e2e.Session("library-search", hub_url=hub.base_url, program="quillbay-screen-host",
                         app_args=["--screen", "search"], env=env) as s:
            s.wait_for_text("Search the stacks", timeout=30)
            s.type("gazebo")
            s.key("Return")
            # The only card: the meeting where the word was spoken (not in its title).
            s.wait_for_text("Regular Meeting", timeout=30)
            s.screenshot("found")
            s.key("Return")            # the first card: the meeting's tape page
            s.wait_for_text("Read the transcript", timeout=30)
            assert "Regular Meeting" in s.text(), "the tape page is not the meeting's"
            assert "City Council" in s.text(), "the tape page lacks the meeting's body"
            time.sleep(0.5)            # pacing: the page takes its first focus as it opens
            s.key("Return")            # "Push it in"
            lines = lambda what: re.findall(r"^quillbay\.player: " + what + r" ?(.*)$", s.app_output(), re.M)
            s.wait_until(lambda: lines("started at"), timeout=60, what="the player to start")
            s.wait_until(lambda: lines("captions file") or any(int(v) >= 0 for v in lines("subtitle track")),
                         timeout=30, what="the captions track")
            # The meeting's own words on the picture, from its .vtt.
            s.wait_for_text("gazebo", timeout=20, box=(0, 540, 1920, 1080))
            s.screenshot("captions")
            # and the next cue twelve seconds on, on the picture's clock
            s.wait_for_text("ferry fund", timeout=40, box=(0, 540, 1920, 1080))
            assert not lines("failed"), lines("failed")
    finally:
        hub.remove()


if __name__ == "__main__":
    {"shelves": shelves, "search-play": search_play}[sys.argv[1]]()
