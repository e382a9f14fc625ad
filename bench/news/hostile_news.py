#!/usr/bin/python3
"""The news screen on a hostile news block beside an ordinary one: for each row the demo hub's
news block is replaced (100,000 or 10,000 stations, a 1 MB programme title, a ticker of one
1 MB line or of 100,000 lines), the app opens the news screen on the standby card and stays for
two of the watch's cycles (each fetches the status again). Prints per row the longest GUI-thread
stall (QUILLBAY_STALL_LOG), the count over 50 ms, the GUI thread's CPU time on the screen and
resident memory, each beside the ordinary block's: the goals are the same stalls as ordinary
and memory within 1.3x. Not run by ctest.

    /usr/bin/python3 bench/news/hostile_news.py [--rows all|NAME,...]
"""
import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "news"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "faults"))
sys.path.insert(0, os.path.join(HERE, "..", "rental"))
from quillbay_e2e import Session  # noqa: E402
from news_e2e import open_news, standby_shown  # noqa: E402
from screens_faults_e2e import Stalls  # noqa: E402
from hostile_stall import gui_cpu_ms  # noqa: E402

MB = "x" * (1 << 20)


def stations(n):
    # A path that answers 404: the strip's first station (1) is current, and its card shows.
    return {str(i): {"label": f"Cam {i}", "path": "/live/dark/index.m3u8"} for i in range(1, n + 1)}


ROWS = {
    "ordinary": {},
    "100000-stations": {"channels": stations(100000)},
    "10000-stations": {"channels": stations(10000)},
    "1MB-title": {"program_title": MB, "program_note": MB, "tagline": MB},
    "1MB-ticker-line": {"ticker": [MB]},
    "100000-ticker-lines": {"ticker": [f"Line {i} of the ticker" for i in range(100000)]},
}


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0


def run(name):
    with Session(f"hostile-news-{os.getpid()}-{name}", start_app=False) as s:
        s.hub.tower_dark(seconds=7200)
        if ROWS[name]:
            s.hub.news(**ROWS[name])
        stalls = Stalls(os.path.join(s.tmp, "stalls.log"))
        s.extra_env["QUILLBAY_STALL_LOG"] = stalls.path
        s.log_app_info()
        s.launch()
        s.wait_warmed_up()
        time.sleep(1)
        stalls.mark()
        cpu = gui_cpu_ms(s.app.pid)
        open_news(s)
        # The card itself (its colour bars and ticker band): a hostile title covers its texts.
        s.wait_until(lambda: standby_shown(s.screenshot()), timeout=60, what="the standby card")
        time.sleep(14)   # two watch cycles, each fetching the status again
        cpu = gui_cpu_ms(s.app.pid) - cpu
        rss = rss_mib(s.app.pid)
        with open(stalls.path) as f:
            f.seek(stalls.offset)
            gaps = [int(line.split()[1]) for line in f if line.startswith("stall_ms")]
    return max(gaps, default=0), sum(1 for g in gaps if g > 50), cpu, rss


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rows", default="all")
    args = ap.parse_args()
    names = list(ROWS) if args.rows == "all" else ["ordinary"] + [n for n in args.rows.split(",") if n != "ordinary"]
    results = {}
    for name in names:
        results[name] = run(name)
        worst, over, cpu, rss = results[name]
        print(f"{name}: longest GUI stall {worst} ms ({over} over 50 ms), GUI thread CPU {cpu} ms, "
              f"RSS {rss:.0f} MiB, load {os.getloadavg()[0]:.1f}", flush=True)
    base = results["ordinary"]
    print(f"beside the ordinary block ({os.cpu_count()} cores):")
    for name, (worst, over, cpu, rss) in results.items():
        if name == "ordinary":
            continue
        print(f"  {name}: stall {worst} / {base[0]} ms, GUI CPU {cpu / max(base[2], 1):.2f}x, "
              f"memory {rss / base[3]:.2f}x (goal <= 1.3x)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
