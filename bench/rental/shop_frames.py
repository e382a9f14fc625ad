"""Frame pacing of the rental shop with the demo hub's first page of 200 tapes, at 1920 x 1080
under Xvfb: hold right across the longest shelf, then move down through every shelf. Prints the
50th, 95th and 99th percentile frame intervals, the longest frame, resident memory at the landing
screen and after every shelf has been visited, and the core count; then each figure as a ratio
beside its goal (p95 against the floor's, memory against the landing's). With --4k it then opens
the shop again at 3840 x 2160 and prints its memory against the 1080p shop's.

    /usr/bin/python3 bench/rental/shop_frames.py [--repeat-ms 40] [--down-ms 200] [--4k]

Frame times come from the app itself (QUILLBAY_FRAME_LOG, one line per swapped frame).
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.environ.get("QUILLBAY_E2E_SUPPORT", os.path.join(HERE, "..", "..", "tests", "support")))
import quillbay_e2e as e2e  # noqa: E402


def shelves_of(hub_url):
    """Shelf names and sizes of the first page, as the app's own shelving makes them."""
    with urllib.request.urlopen(hub_url + "/api/tv/tapes?page=1&per_page=200", timeout=20) as r:
        page = r.read()
    out = subprocess.run([os.path.join(e2e.BIN, "quillbay-inspect"), "shelves", "-"], input=page,
                         capture_output=True, check=True).stdout.decode()
    return [(d["name"], len(d["coverIds"])) for d in map(json.loads, out.splitlines())]


def percentile(sorted_values, p):
    if not sorted_values:
        return float("nan")
    k = (len(sorted_values) - 1) * p / 100.0
    lo, hi = int(k), min(int(k) + 1, len(sorted_values) - 1)
    return sorted_values[lo] + (sorted_values[hi] - sorted_values[lo]) * (k - lo)


def intervals(frames, start, end):
    inside = [t for t in frames if start <= t <= end]
    return [(b - a) / 1e6 for a, b in zip(inside, inside[1:])]


def keys(s, name, count, delay_ms):
    """A held key, as the remote's auto-repeat sends it: count presses delay_ms apart."""
    if count > 0:
        s._xdotool("key", "--delay", str(delay_ms), *([name] * count))


def open_shop(s, scale=1):
    """From the landing screen into the shop; resident memory once it has settled."""
    s.wait_for_text("REELHAVEN", timeout=60)
    time.sleep(2)
    landing = e2e.rss_kib(s.app.pid)
    s.key("Right", "Right", "Return", delay=0.4)
    s.wait_for_text("tapes in stock", timeout=60, box=(0, 130 * scale, 1920 * scale, 230 * scale))
    time.sleep(2)
    return landing, e2e.rss_kib(s.app.pid)


def shop_rss_at(size):
    with e2e.Session("bench-rental-" + size, size=size) as s:
        return open_shop(s, int(size.split("x")[1]) / 1080)


def goal(what, ratio, limit, unit="x"):
    print(f"goal {what}: {ratio:.2f}{unit} (goal <= {limit}{unit}) {'met' if ratio <= limit else 'NOT met'}")
    return ratio <= limit


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--repeat-ms", type=int, default=40, help="right-key repeat interval")
    ap.add_argument("--down-ms", type=int, default=200, help="interval between shelf moves")
    ap.add_argument("--4k", dest="uhd", action="store_true", help="also the shop's memory at 3840x2160")
    args = ap.parse_args()

    log = tempfile.NamedTemporaryFile(prefix="quillbay-frames-", delete=False).name
    with e2e.Session("bench-rental", env={"QUILLBAY_FRAME_LOG": log}, start_app=False) as s:
        # What this machine gives a nearly empty scene, on the same display, before the app starts.
        floor = subprocess.run([os.path.join(e2e.BIN, "bench_rental_floor"), "--seconds", "4"],
                               env=s.env(), capture_output=True, text=True).stdout.strip()
        s.launch()
        shelves = shelves_of(s.hub_url)
        longest = max(range(len(shelves)), key=lambda i: shelves[i][1])
        landing_rss, shop_rss = open_shop(s)

        # To the longest shelf, then hold right across it.
        keys(s, "Down", longest + 1, 350)
        time.sleep(1.0)
        a0 = time.monotonic_ns()
        keys(s, "Right", shelves[longest][1] - 1, args.repeat_ms)
        a1 = time.monotonic_ns() + 150_000_000
        time.sleep(1.0)

        # Back to the controls, then down through every shelf.
        keys(s, "Up", longest + 1, 350)
        time.sleep(1.0)
        b0 = time.monotonic_ns()
        keys(s, "Down", len(shelves), args.down_ms)
        b1 = time.monotonic_ns() + 150_000_000
        time.sleep(1.0)
        after_rss = e2e.rss_kib(s.app.pid)
        s.screenshot("last-shelf")

    with open(log) as f:
        frames = [int(line) for line in f if line.strip().isdigit()]
    os.unlink(log)

    def report(name, iv):
        iv = sorted(iv)
        print(f"{name}: frames {len(iv) + 1}  p50 {percentile(iv, 50):.2f} ms  "
              f"p95 {percentile(iv, 95):.2f} ms  p99 {percentile(iv, 99):.2f} ms  "
              f"longest {max(iv) if iv else float('nan'):.2f} ms  over 50 ms: {sum(1 for v in iv if v > 50)}")
        return iv

    load = os.getloadavg()
    print(f"load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}")
    print(f"cores {os.cpu_count()}  shelves {len(shelves)}  longest '{shelves[longest][0]}' "
          f"({shelves[longest][1]} tapes)  right repeat {args.repeat_ms} ms  down every {args.down_ms} ms")
    print(floor or "floor: not measured")
    ra = report("hold right", intervals(frames, a0, a1))
    rb = report("down shelves", intervals(frames, b0, b1))
    both = report("all", ra + rb)
    print(f"rss landing {landing_rss / 1024:.1f} MiB  shop open {shop_rss / 1024:.1f} MiB  "
          f"every shelf visited {after_rss / 1024:.1f} MiB  ({after_rss / landing_rss:.2f}x landing)")
    m = re.search(r"p95 ([0-9.]+) ms", floor or "")
    floor_p95 = float(m.group(1)) if m else float("nan")
    ok = goal("p95 against the floor's p95", percentile(both, 95) / floor_p95, 1.3)
    ok &= goal("longest frame", max(both) if both else 0, 50, " ms")
    ok &= goal("memory after every shelf against the landing's", after_rss / landing_rss, 1.3)
    if args.uhd:
        uhd_landing, uhd_shop = shop_rss_at("3840x2160")
        print(f"rss at 3840x2160: landing {uhd_landing / 1024:.1f} MiB  shop open {uhd_shop / 1024:.1f} MiB")
        ok &= goal("4K shop memory against the 1080p shop's", uhd_shop / shop_rss, 1.5)
    print("goals:", "met" if ok else "NOT met")


if __name__ == "__main__":
    main()
