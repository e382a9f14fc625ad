"""Time to the first shelves and resident memory of the shop, for a market of 200 tapes and for a
large one (the demo hub's --scale), at 1920 x 1080 under Xvfb with real keys.

For each size: the app opens the shop, the viewer picks the grown market's chip; the time runs
from that key to the first screenshot whose shelves are the market's (screenshots as fast as
they come, ~0.1 s apart). Then, once every page has arrived, right along the longest shelf (up to
--along boxes) and down through every shelf; resident memory is read at the landing screen and
after that walk. Prints each round and the medians, then the large market's figures over the
200-tape ones.

    /usr/bin/python3 bench/rental/pages_bench.py [--large 10000] [--rounds 3] [--along 400]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.environ.get("QUILLBAY_E2E_SUPPORT", os.path.join(HERE, "..", "..", "tests", "support")))
import quillbay_e2e as e2e  # noqa: E402

MARKET = "quillbay-wa"
SHELF0 = (0, 330, 1920, 440)   # the first shelf's heading and caption


def market_shelves(hub):
    """The market's shelves (name, boxes) as the app's own shelving makes them, every page."""
    items, page = [], 1
    while True:
        q = urllib.parse.urlencode({"page": page, "per_page": 200, "market": MARKET})
        body = json.loads(hub.get("/api/tv/tapes?" + q)[2])
        items += body["items"]
        if len(items) >= body["total"] or not body["items"]:
            break
        page += 1
    out = subprocess.run([os.path.join(e2e.BIN, "quillbay-inspect"), "shelves", "-"],
                         input=json.dumps({"total": len(items), "items": items}).encode(),
                         capture_output=True, check=True).stdout.decode()
    return len(items), [(d["name"], len(d["coverIds"])) for d in map(json.loads, out.splitlines())]


def differs(a, b, box):
    a, b = a.crop(box).convert("L").resize((160, 40)), b.crop(box).convert("L").resize((160, 40))
    return sum(abs(x - y) for x, y in zip(a.getdata(), b.getdata())) / (160 * 40) > 6


def one_round(size, along):
    with e2e.Session(f"bench-pages-{size}", hub_args=("--scale", str(size))) as s:
        tapes, shelves = market_shelves(s.hub)
        s.wait_for_text("REELHAVEN", timeout=30)
        time.sleep(2)
        landing = e2e.rss_kib(s.app.pid)
        s.key("Right", "Right", "Return", delay=0.4)
        s.wait_for_text("tapes in stock", timeout=30, box=(0, 130, 1920, 230))
        time.sleep(2)
        s.key("Right", "Right", delay=0.4)   # the search button, then All markets, then the market
        time.sleep(0.5)
        before = s.screenshot()
        t0 = time.monotonic()
        s._xdotool("key", "--clearmodifiers", "Return")
        while True:
            shot = s.screenshot()
            if differs(before, shot, SHELF0):
                first = time.monotonic() - t0
                break
            if time.monotonic() - t0 > 30:
                raise RuntimeError("the market's shelves never appeared")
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
    results = {}
    for size in (200, args.large):
        runs = []
        for _ in range(args.rounds):
            r = one_round(size, args.along)
            runs.append(r)
            print(f"{size} tapes ({r['shelves']} shelves): first shelves {r['first_s']:.2f} s  rss landing "
                  f"{r['landing'] / 1024:.1f} MiB  all pages {r['paged'] / 1024:.1f} MiB  every shelf visited "
                  f"{r['visited'] / 1024:.1f} MiB", flush=True)
        results[size] = {k: statistics.median(r[k] for r in runs) for k in ("first_s", "landing", "paged", "visited")}
    small, large = results[200], results[args.large]
    load = os.getloadavg()
    print(f"cores {os.cpu_count()}  load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}  rounds {args.rounds}")
    for size, m in results.items():
        print(f"median {size}: first shelves {m['first_s']:.2f} s  every shelf visited {m['visited'] / 1024:.1f} MiB"
              f"  (landing {m['landing'] / 1024:.1f} MiB)")
    ratio = large["visited"] / small["visited"]
    print(f"{args.large} over 200: first shelves {large['first_s'] / small['first_s']:.2f}x  "
          f"memory after every shelf {ratio:.2f}x (target at most 1.30x): {'met' if ratio <= 1.3 else 'NOT met'}")


if __name__ == "__main__":
    main()
