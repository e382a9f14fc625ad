"""The rental screen and its search when the hub fails, end to end: the real application under Xvfb, the
demo hub spoiled through its control endpoint or stopped and started again, real keys, OCR.

    failures_e2e.py CASE      CASE: search_failure, recovery_keeps_focus, failed_chip_on_the_panel

search_failure: a search the hub answers with 500 shows the hub's message and "Try again", not
"No tapes match"; "Try again" brings the matches, whose row keeps the screen's side margin.
recovery_keeps_focus: on the "Connection refused" panel with focus on "Try again", the hub comes
back and the shelves return by themselves; the next select opens a tape, not the search.
failed_chip_on_the_panel (under dbus-run-session: focus read over AT-SPI): on the panel of a
market without tapes, a chip whose market fails moves focus to "Try again".
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

os.environ.setdefault("OMP_THREAD_LIMIT", "1")

STOCK = (0, 130, 1920, 230)         # the rental screen's stock line
PANEL = (200, 300, 1720, 800)       # the status panel's message
RESULTS = (0, 320, 1920, 1080)      # the search's result area
FOUND = (0, 480, 1920, 570)         # its count line


def open_rental(s):
    s.wait_for_text("REELHAVEN", timeout=60)
    s.wait_until(lambda: "Tuning" not in s.text(box=(460, 995, 1460, 1045)), timeout=60,
                 what="the landing's first load")
    s.key("Right", "Right", "Return", delay=0.4)


def search_failure():
    with e2e.Session("search-failure") as s:
        open_rental(s)
        s.wait_for_text("324 tapes in stock", timeout=60, box=STOCK)
        s.key("Return")   # "Search the stacks" holds the focus
        s.wait_for_text("Search the stacks", timeout=30)
        s.hub.fault("/api/tv/tapes", status=500, times=1)
        s.type("budget")
        s.key("Return")
        seen = s.wait_for_text("answered 500", timeout=30, box=RESULTS)
        assert "No tapes match" not in seen, seen
        s.screenshot("search-failed")

        s.key("Return")   # "Try again", which took the focus
        s.wait_for_text("tapes found", timeout=30, box=FOUND)

        # The row of boxes stops at the screen's side margin; beyond it, only the night sky.
        def settled():
            shot = s.screenshot("search-results")
            row = shot.crop((1850, 620, 1920, 960)).convert("RGB")
            return shot if max(max(px) for px in row.getdata()) < 60 else None
        s.wait_until(settled, timeout=30, what="the result row inside the side margin")
        left = s.screenshot("search-results-left").crop((0, 620, 70, 960)).convert("RGB")
        assert max(max(px) for px in left.getdata()) < 60, "the row runs into the left margin"


def recovery_keeps_focus():
    with e2e.Session("recovery-focus", start_app=False) as s:
        port = s.hub_url.rsplit(":", 1)[1].strip("/")
        s.hub.stop()
        s.launch()
        s.wait_for_text("refused", timeout=60, box=(460, 995, 1460, 1045))
        s.key("Right", "Right", "Return", delay=0.4)
        s.wait_for_text("refused", timeout=60, box=(0, 300, 1920, 900))
        s.screenshot("refused-panel")   # focus on "Try again", the panel's one button

        s.hub = e2e.Hub("--port", port)   # the Store's own retry finds it (5 to 60 s later)
        s.wait_for_text("324 tapes in stock", timeout=120, box=STOCK)
        s.screenshot("recovered")
        s.key("Return")
        # A tape's page, not the search.
        def opened():
            t = s.text()
            return t if "Read the transcript" in t or "A name, a street" in t else None
        seen = s.wait_until(opened, timeout=30, what="what the select opened")
        s.screenshot("after-select")
        assert "Read the transcript" in seen, seen

def failed_chip_on_the_panel():
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
    import atspi
    bus = atspi.start_bus()
    try:
        with e2e.Session("failed-chip", env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as s:
            atspi.wait_focused(lambda f: f[0] == "5 O'Clock News", timeout=60, what="the news door")
            s.key("Right", "Return", delay=0.5)
            atspi.wait_focused(lambda f: f[0] == "Search the stacks", timeout=60, what="the rental screen")
            s.key(*["Right"] * 8, delay=0.3)   # the last chip: the market without tapes
            s.key("Return")
            atspi.wait_focused(lambda f: "All markets" in f[0], timeout=60, what="All markets on the panel")
            s.hub.fault("/api/tv/tapes", status=500)
            s.key("Right", "Return", delay=0.5)   # the first market's chip, which now fails
            atspi.wait_focused(lambda f: f[0] == "Try again", timeout=60, what="focus on Try again")
            s.screenshot("failed-chip")
    finally:
        bus.kill()
        bus.wait()


if __name__ == "__main__":
    {"search_failure": search_failure, "recovery_keeps_focus": recovery_keeps_focus,
     "failed_chip_on_the_panel": failed_chip_on_the_panel}[sys.argv[1]]()
    print("ok")
