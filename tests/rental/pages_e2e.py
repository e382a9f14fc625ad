"""Every tape of a large market reachable: the real app against the demo hub grown with --scale,
under Xvfb, driven by real keys.

The search counts every match the hub has, not the first page's; the shelves of a 2,000-tape
market grow page by page while the viewer's box keeps the focus; the market's last tape stands
at the end of its shelf and opens.
"""
import json
import os
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

os.environ.setdefault("OMP_THREAD_LIMIT", "1")

SCALE = 2000
MARKET = "quillbay-wa"
STOCK = (0, 130, 1920, 230)
STRIP = (70, 440, 1850, 920)
FOUND = (0, 480, 1920, 570)   # the search's count line


def diff(a, b, box):
    a, b = a.crop(box).convert("L").resize((200, 60)), b.crop(box).convert("L").resize((200, 60))
    pa, pb = list(a.getdata()), list(b.getdata())
    return sum(abs(x - y) for x, y in zip(pa, pb)) / len(pa)


def hub_pages(hub, **query):
    """Every item of a tape list, page by page as the app asks for them."""
    items, page = [], 1
    while True:
        q = urllib.parse.urlencode(dict(query, page=page, per_page=200))
        body = json.loads(hub.get("/api/tv/tapes?" + q)[2])
        items += body["items"]
        if len(items) >= body["total"] or not body["items"]:
            return body["total"], items
        page += 1


def shelves_of(items):
    """The shelves the app makes of these tapes (the app's own shelving, through quillbay-inspect)."""
    out = subprocess.run([os.path.join(e2e.BIN, "quillbay-inspect"), "shelves", "-"],
                         input=json.dumps({"total": len(items), "items": items}).encode(),
                         capture_output=True, check=True).stdout.decode()
    return [json.loads(line) for line in out.splitlines()]


def main():
    with e2e.Session("rental-pages", hub_args=("--scale", str(SCALE)),
                     env={"QT_LOGGING_RULES": "quillbay.store.info=true"}) as s:
        total, items = hub_pages(s.hub, market=MARKET)
        assert total == SCALE and len(items) == SCALE, (total, len(items))
        last = items[-1]
        shelves = shelves_of(items)
        row = next(i for i, sh in enumerate(shelves) if sh["coverIds"][-1] == last["id"])
        boxes = len(shelves[row]["coverIds"])
        found, _ = hub_pages(s.hub, q="session")
        assert found > 200, found

        s.wait_for_text("REELHAVEN", timeout=30)
        s.wait_landing_focus()
        s.key("Right", "Right", "Return", delay=0.4)
        s.wait_for_text(f"{SCALE + 110} tapes in stock", timeout=20, box=STOCK)

        # The search counts the hub's matches, all pages of them.
        s.key("Return")
        s.wait_for_text("Search the stacks", timeout=10)
        s.type("session")
        s.key("Return")
        s.wait_for_text(f"{found} tapes found", timeout=20, box=FOUND)
        s.key("Escape")
        s.wait_for_text("tapes in stock", timeout=10, box=STOCK)

        # The market's pages come slowly: the focused box stays put while they arrive.
        s.hub.fault("/api/tv/tapes", delay_ms=600)
        pages_in = s.app_output().count("every page in")
        s.key("Right", "Right", "Return")
        s.wait_for_text(f"{SCALE} tapes in stock", timeout=20, box=STOCK)
        time.sleep(2.0)   # the first page's shelves stand, later pages are on their way
        s.key("Down", "Right", "Right", delay=0.3)
        early = s.still_screenshot("paging-early", box=STRIP)
        time.sleep(2.5)   # pages arrive meanwhile: a window in which the shelf must not move
        later = s.screenshot("paging-later")
        assert diff(early, later, STRIP) < 3, "the focused shelf moved while pages arrived"
        s.hub.clear_faults()
        s.wait_until(lambda: s.app_output().count("every page in") > pages_in, what="the rest of the pages")

        # Down to the last tape's shelf and along it to its end: the market's last tape.
        s.key(*["Down"] * row, delay=0.4)
        s.still_screenshot(still_for=0.5)
        s._xdotool("key", "--clearmodifiers", "--delay", "25", *["Right"] * (boxes + 3))
        s.still_screenshot("last-box", still_for=0.5)
        s.key("Return")
        s.wait_until(lambda: (lambda d: "Ordinance 2019-14" in d or "Second Reading" in d)(s.text(s.screenshot("last-tape"))),
                     what="the market's last tape")


if __name__ == "__main__":
    main()
    print("ok")
