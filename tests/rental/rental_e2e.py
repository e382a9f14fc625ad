"""The rental screen end to end: the real app against the demo hub under Xvfb, driven by real keys.

walk: opens the rental screen from the landing screen, walks along and down the shelves, picks a market
chip and sees the shelves reload, opens a box and comes back.
way-out: the market without tapes and a failed market load, each with its way out.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

# One OCR thread each: the suite runs many of these side by side.
os.environ.setdefault("OMP_THREAD_LIMIT", "1")

GOLD = (255, 203, 45)
HEADER = (0, 0, 1920, 300)
STRIP = (70, 440, 1850, 920)
SHELF0 = (0, 330, 1920, 440)   # the first shelf's heading and caption
PANEL = (0, 250, 1920, 830)


def diff(a, b, box):
    """Mean absolute difference of two screenshots over a box (0-255)."""
    a, b = a.crop(box).convert("L").resize((200, 60)), b.crop(box).convert("L").resize((200, 60))
    pa, pb = list(a.getdata()), list(b.getdata())
    return sum(abs(x - y) for x, y in zip(pa, pb)) / len(pa)


def word_box(s, word, box=None):
    for w in s.words(box=box):
        if w[0].startswith(word):
            return w
    return None


def gold_xs(img, y):
    """x positions along row y whose pixel is the chosen chip's gold."""
    return [x for x in range(0, img.width, 2) if e2e.close(e2e.pixel(img, x, y), GOLD, 30)]


def header_shown(s):
    return "tapes in stock" in s.text(box=HEADER).lower()


def main():
    with e2e.Session("rental") as s:
        s.wait_for_text("REELHAVEN", timeout=30)
        # The store is the right-hand door; a second Right is harmless once there.
        s.wait_landing_focus()
        s.key("Right", "Right", "Return", delay=0.4)
        s.wait_for_text("324 tapes in stock", timeout=20, box=(0, 130, 1920, 230))
        rental = s.screenshot("rental")
        # "All markets" is the chosen chip: gold stands left of the first market's chip only.
        market = word_box(s, "Qui", box=(0, 200, 1920, 300))   # Quillbay
        assert market, "no market chips on screen"
        row_y = market[2] + market[4] // 2
        gold = gold_xs(rental, row_y)
        assert gold and max(gold) < market[1] - 22, f"gold at {gold[:3]}..{gold[-3:]}"

        # Along the first shelf: the strip scrolls, the header stays.
        s.key("Down")
        before = s.screenshot("shelf0")
        s.key(*["Right"] * 8, delay=0.2)
        after = s.still_screenshot("shelf0-right", box=STRIP)
        assert diff(before, after, STRIP) > 8, "the first shelf did not scroll"
        assert header_shown(s), "moving along a shelf scrolled the page"

        # Down through the shelves: the page scrolls the header away; up again brings it back.
        s.key("Down", "Down")
        s.wait_until(lambda: not header_shown(s), what="the page to scroll the header away")
        s.screenshot("shelf2")
        s.key("Up", "Up", "Up")
        s.wait_until(lambda: header_shown(s), timeout=5, what="header back after moving up")

        # Up lands on the control nearest the box; walk to the first market chip and pick it:
        # the Store reloads, the stock line and the shelves follow.
        s.key(*["Left"] * 8, delay=0.15)
        s.key("Right", "Right", "Return")
        s.wait_for_text("214 tapes in stock", timeout=20, box=(0, 130, 1920, 230))
        picked = s.still_screenshot("market", still_for=1.0)
        gold = gold_xs(picked, row_y)
        assert gold and min(gold) > market[1] - 40 and max(gold) < market[1] + market[3] + 80, \
            f"the chosen chip is not the gold one: {gold[:3]}..{gold[-3:]}"
        assert s.text(rental, box=SHELF0) != s.text(picked, box=SHELF0), \
            "the first shelf did not change with the market"

        # Open a box, then come back to the shelves.
        s.key("Down", "Return")
        s.wait_until(lambda: not header_shown(s), what="the tape page to cover the shelves")
        s.screenshot("tape")
        s.key("Escape")
        s.wait_until(lambda: header_shown(s), timeout=10, what="shelves back after closing the tape")

        # Back closes the rental screen.
        s.key("Escape")
        s.wait_for_text("QUILLBAY", timeout=10)


def open_rental(s, stock):
    s.key("Return")
    s.wait_for_text(stock, timeout=20, box=(0, 130, 1920, 230))


def way_out():
    """The market without tapes leaves a way out, now and after leaving the rental screen; a failed market
    load shows its error instead of the last market's shelves."""
    with e2e.Session("rental-way-out") as s:
        s.wait_for_text("REELHAVEN", timeout=30)
        s.wait_landing_focus()
        s.key("Right", "Right", delay=0.4)
        open_rental(s, "324 tapes in stock")
        # The last chip is the market without tapes.
        s.key(*["Right"] * 8, delay=0.15)
        s.key("Return")
        s.wait_for_text("No tapes on the shelf for this view.", timeout=20, box=PANEL)
        panel = s.text(s.screenshot("empty"), box=PANEL)
        assert "Port Alder" in panel and "Try again" in panel, panel   # the chips stay
        # "All markets" holds the focus: select brings every tape back.
        s.key("Return")
        s.wait_for_text("324 tapes in stock", timeout=20, box=(0, 130, 1920, 230))

        # Leave on the empty market and come back: the picker is still there, focus on "All
        # markets", and the next chip along is a market of its own.
        s.key("Right", "Right")
        s.key(*["Right"] * 8, delay=0.15)
        s.key("Return")
        s.wait_for_text("No tapes on the shelf for this view.", timeout=20, box=PANEL)
        s.key("Escape")
        s.wait_for_text("QUILLBAY", timeout=10)
        s.key("Return")
        s.wait_for_text("No tapes on the shelf for this view.", timeout=20, box=PANEL)
        s.key("Right", "Return")
        s.wait_for_text("214 tapes in stock", timeout=20, box=(0, 130, 1920, 230))

        # A failed load for a newly chosen market: its error, not the old market's shelves.
        # (Every page fails until the error is on screen: a page of the last market still on
        # its way must not take the one failure.)
        s.hub.fault("/api/tv/tapes", status=503)
        s.key("Right", "Return")
        s.wait_for_text("The hub answered 503.", timeout=20, box=PANEL)
        s.wait_until(lambda: "tapes in stock" not in s.text(s.screenshot("failed")),
                     what="the old market's count to go with its shelves")
        s.hub.clear_faults()
        # "Try again" holds the focus and brings the chosen market's shelves.
        s.key("Return")
        s.wait_for_text("324 tapes in stock", timeout=20, box=(0, 130, 1920, 230))


if __name__ == "__main__":
    {"walk": main, "way-out": way_out}[sys.argv[1] if len(sys.argv) > 1 else "walk"]()
    print("ok")
