#!/usr/bin/python3
"""GUI-thread stalls while the rental screen opens on a hostile page (200 tapes with 40,000-unit titles of
combining accents, 12 MB) and, for comparison on the same machine, on the demo hub's own first
page. Each run starts the app under Xvfb, opens the rental screen and waits for its shelves. Prints per
run the longest event-loop gap (QUILLBAY_STALL_LOG), the count over 50 ms, the GUI thread's CPU
time from the keys to the shelves (the work itself, which a busy machine's scheduling does not
inflate) and the load average (a busy machine stalls the plain page too). The goal is no gap
over 50 ms on the hostile page. Bounded; not run by ctest.

    /usr/bin/python3 bench/rental/hostile_stall.py [--runs 3]
"""
import argparse
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "faults"))
from quillbay_e2e import Session  # noqa: E402
from screens_faults_e2e import Stalls, gui_cpu_ms, hostile_page, wait_status  # noqa: E402

SHELF_TEXT = {"hostile": "Chamber Drama", "demo": "Study Sessions"}


def run(kind, n):
    with Session(f"hostile-stall-{os.getpid()}-{kind}-{n}", start_app=False) as s:
        if kind == "hostile":
            s.hub.fault("/api/tv/tapes", body="custom", custom=hostile_page())
        stalls = Stalls(os.path.join(s.tmp, "stalls.log"))
        s.extra_env["QUILLBAY_STALL_LOG"] = stalls.path
        s.log_app_info()
        s.hub.tower_dark()   # nothing animates on the landing screen
        s.launch()
        wait_status(s, "to refresh")
        # The landing draws the rental screen's pieces once soon after start (its shaders built then).
        s.wait_warmed_up()
        time.sleep(1)
        stalls.mark()
        cpu = gui_cpu_ms(s.app.pid)
        s.key("Right", "Right", "Return", delay=0.4)
        s.wait_for_text(SHELF_TEXT[kind], timeout=60)
        time.sleep(2)
        cpu = gui_cpu_ms(s.app.pid) - cpu
        with open(stalls.path) as f:
            f.seek(stalls.offset)
            gaps = [int(line.split()[1]) for line in f if line.startswith("stall_ms")]
    return max(gaps, default=0), sum(1 for g in gaps if g > 50), cpu


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=3)
    args = ap.parse_args()
    longest, cpus = {}, {}
    for kind in ("demo", "hostile"):
        longest[kind], cpus[kind] = [], []
        for n in range(args.runs):
            worst, over, cpu = run(kind, n)
            longest[kind].append(worst)
            cpus[kind].append(cpu)
            print(f"{kind} page, run {n + 1}: longest GUI stall {worst} ms, {over} over 50 ms, "
                  f"GUI thread CPU {cpu} ms, load {os.getloadavg()[0]:.1f}", flush=True)
    for kind, values in longest.items():
        print(f"{kind} page: longest stall median {statistics.median(values):.0f} ms, "
              f"max {max(values)} ms; GUI thread CPU median {statistics.median(cpus[kind]):.0f} ms "
              f"over {args.runs} runs ({os.cpu_count()} cores)")
    ok = statistics.median(longest["hostile"]) <= 50
    print("result:", "ok" if ok else "CHECK")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
