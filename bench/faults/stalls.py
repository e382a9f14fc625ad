#!/usr/bin/python3
"""The landing screen's GUI-thread pauses while the demo hub misbehaves (every fault of the
end-to-end fault matrix), beside the goal of 50 ms. The test only checks that the loop keeps
turning; this runs the same matrix and prints, per fault, the longest pause, that as a ratio
to the window's pauses while idle on this machine in the same run, and its share of the goal.
Not run by ctest.

    /usr/bin/python3 bench/faults/stalls.py [--runs 2]
"""
import argparse
import collections
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "faults"))
from quillbay_e2e import Session  # noqa: E402
from screens_faults_e2e import CASES, spent, start_landing, status_line, wait_status  # noqa: E402

GOAL_MS = 50


def one_run():
    """{fault: longest pause in ms}, and the idle pause, from one application."""
    found = {}
    with Session("bench-fault-stalls", start_app=False) as s:
        stalls, idle = start_landing(s)
        for name, fault, needle in CASES:
            s.hub.fault("/api/tv/*", **fault)
            stalls.mark()
            s.key("space")
            if needle:
                wait_status(s, needle)
            else:
                s.wait_until(lambda: status_line(s).strip() and "refresh" not in status_line(s).lower(),
                             what=f"{name}: an error")
            found[name] = stalls.longest()
            s.hub.clear_faults()
            s.key("space")
            wait_status(s, "to refresh")
        for name, path, fault in (("wrong types", "/api/tv/*", dict(body="wrongtypes", times=2)),):
            s.hub.fault(path, **fault)
            stalls.mark()
            s.key("space")
            s.wait_until(lambda: spent(s, path), what=f"{name}: the app to ask")
            time.sleep(3)   # its answer read meanwhile
            found[name] = stalls.longest()
    return found, idle


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=2)
    args = ap.parse_args()
    pauses, idles = collections.defaultdict(list), []
    for _ in range(args.runs):
        found, idle = one_run()
        idles.append(idle)
        for name, ms in found.items():
            pauses[name].append(ms)
    idle = max(1, statistics.median(idles))
    print(f"idle pauses per run: {idles} ms")
    print(f"{'fault':<14} {'longest pause per run (ms)':<28} {'median':>7} {'/ idle':>7}   goal")
    for name, values in pauses.items():
        med = statistics.median(values)
        print(f"{name:<14} {' '.join(map(str, values)):<28} {med:>7.0f} {med / idle:>6.1f}x   "
              f"<= {GOAL_MS} ms ({med / GOAL_MS:.2f} of it)")


if __name__ == "__main__":
    main()
