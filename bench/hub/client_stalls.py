#!/usr/bin/python3
"""The hub client's GUI-thread pauses while the hub misbehaves (a 50 MB body, a trickle, a hub
that never answers, error pages), beside the goal of 50 ms: runs the fault test's cases (which
only check that the loop keeps turning) several times and prints, per case, the longest pause
in each run, its median, and the median as a ratio to the same loop idling on this machine in
that run. Not run by ctest.

    /usr/bin/python3 bench/hub/client_stalls.py [--build build] [--runs 3]
"""
import argparse
import collections
import os
import re
import statistics
import subprocess

GOAL_MS = 50


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build"))
    ap.add_argument("--runs", type=int, default=3)
    args = ap.parse_args()
    binary = os.path.join(args.build, "bin", "hub_faults_test")
    gaps, idles = collections.defaultdict(list), collections.defaultdict(list)
    for _ in range(args.runs):
        out = subprocess.run([binary, "--gtest_filter=Plain.*"], capture_output=True, text=True,
                             env=dict(os.environ, XDG_CACHE_HOME=os.path.join(args.build, "bench-cache"))).stdout
        for what, gap, idle in re.findall(r"^stall (.+): (\d+) ms, idle (\d+) ms$", out, re.M):
            gaps[what].append(int(gap))
            idles[what].append(int(idle))
    print(f"{'case':<32} {'longest pause per run (ms)':<28} {'median':>7} {'/ idle':>7}   goal")
    for what, values in gaps.items():
        med = statistics.median(values)
        idle = max(1, statistics.median(idles[what]))
        print(f"{what:<32} {' '.join(map(str, values)):<28} {med:>7.0f} {med / idle:>6.1f}x   "
              f"<= {GOAL_MS} ms ({med / GOAL_MS:.2f} of it)")


if __name__ == "__main__":
    main()
