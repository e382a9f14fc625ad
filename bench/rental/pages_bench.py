"""Time to the first shelves and resident memory of the rental screen, for a market of 200 tapes and for a
large one (the demo hub's --scale), at 1920 x 1080 under Xvfb with real keys.

Each round runs the 200-tape market, then the large one, so the two are paired under the same
load. For each: the app opens the rental screen and the viewer first picks another market (its first
shelf differs from the grown market's, which opens on the same shelf as "All markets"), then
the grown market's chip; the time runs from that key to the first screenshot whose first shelf
has changed (screenshots as fast as they come, ~0.1 s apart). Then, once every page has arrived,
right along the longest shelf (up to --along boxes) and down through every shelf; resident
memory is read at the landing screen and after that walk. Prints each round, then min/median/max
over the rounds of the large market's figures over the 200-tape ones, beside the goal.

    /usr/bin/python3 bench/rental/pages_bench.py [--large 10000] [--rounds 3] [--along 400]
"""
import argparse
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.environ.get("QUILLBAY_E2E_SUPPORT", os.path.join(HERE, "..", "..", "tests", "support")))
import quillbay_e2e as e2e  # noqa: E402

MARKET = "quillbay-wa"       # the demo hub's first market, the one --scale grows
SHELF0 = (0, 330, 1920, 440)   # the first shelf's heading and caption


def differs(a, b, box):
    a, b = a.crop(box).convert("L").resize((160, 40)), b.crop(box).convert("L").resize((160, 40))
    return sum(abs(x - y) for x, y in zip(a.getdata(), b.getdata())) / (160 * 40) > 6


def time_to_new_shelf(s, what):
    """Seconds from Return to the first screenshot whose first shelf differs from before it."""
    before = s.screenshot()
    t0 = time.monotonic()
    s._xdotool("key", "--clearmodifiers", "Return")
    while True:
        if differs(before, s.screenshot(), SHELF0):
            return time.monotonic() - t0
        if time.monotonic() - t0 > 30:
            raise RuntimeError(f"{what} never appeared")


def one_round(size, along):
    with e2e.Session(f"bench-pages-{size}", hub_args=("--scale", str(size))) as s:
        tapes, shelves = e2e.shelves_as_shown(s.hub, MARKET)
        s.wait_for_text("REELHAVEN", timeout=30)
        time.sleep(2)
        landing = e2e.rss_kib(s.app.pid)
        s.key("Right", "Right", "Return", delay=0.4)
        s.wait_for_text("tapes in stock", timeout=30, box=(0, 130, 1920, 230))
        time.sleep(2)
        # From the search button: All markets, the grown market, then the next market, picked
        # first so that the grown market's shelves are a change on screen.
        s.key("Right", "Right", "Right", delay=0.4)
        time_to_new_shelf(s, "the other market's shelves")
        e2e.settle(lambda: s.screenshot().crop(SHELF0).tobytes(), timeout=30, what="the other market's shelves")
        s.key("Left", delay=0.4)
        time.sleep(0.5)
        first = time_to_new_shelf(s, "the market's shelves")
        # Every page: at the hub's speed a 10,000-tape market takes a few seconds.
        time.sleep(max(3.0, tapes / 1000))
        paged = e2e.rss_kib(s.app.pid)
        longest = max(range(len(shelves)), key=lambda i: shelves[i][1])
        s._xdotool("key", "--delay", "350", *(["Down"] * (longest + 1)))
        time.sleep(0.5)
        s._xdotool("key", "--delay", "40", *(["Right"] * min(along, shelves[longest][1] - 1)))
        time.sleep(0.5)
        s._xdotool("key", "--delay", "350", *(["Up"] * (longest + 1)))
        s._xdotool("key", "--delay", "250", *(["Down"] * len(shelves)))
        time.sleep(2)
        visited = e2e.rss_kib(s.app.pid)
        s.screenshot("last-shelf")
        return {"tapes": tapes, "shelves": len(shelves), "first_s": first, "landing": landing,
                "paged": paged, "visited": visited}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--large", type=int, default=10000)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--along", type=int, default=400, help="boxes walked along the longest shelf")
    args = ap.parse_args()
    pairs = []
    for n in range(args.rounds):
        pair = {}
        for size in (200, args.large):
            r = one_round(size, args.along)
            pair[size] = r
            print(f"round {n + 1}, {size} tapes ({r['shelves']} shelves): first shelves {r['first_s']:.2f} s  "
                  f"rss landing {r['landing'] / 1024:.1f} MiB  all pages {r['paged'] / 1024:.1f} MiB  "
                  f"every shelf visited {r['visited'] / 1024:.1f} MiB", flush=True)
        pairs.append(pair)
    load = os.getloadavg()
    print(f"cores {os.cpu_count()}  load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}  rounds {args.rounds}")

    def spread(values):
        return f"min {min(values):.2f}x  median {statistics.median(values):.2f}x  max {max(values):.2f}x"
    first = [p[args.large]["first_s"] / p[200]["first_s"] for p in pairs]
    memory = [p[args.large]["visited"] / p[200]["visited"] for p in pairs]
    print(f"{args.large} over 200, first shelves: {spread(first)}  (no goal of its own)")
    verdict = "met" if statistics.median(memory) <= 1.3 else "NOT met"
    print(f"{args.large} over 200, memory after every shelf: {spread(memory)}  (goal <= 1.30x, median {verdict})")


if __name__ == "__main__":
    main()
