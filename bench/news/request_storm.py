#!/usr/bin/python3
"""Requests one box makes to the demo hub while the news plays (captions on) and the tower goes
dark: the hub's own request count (GET /demo "requests" and "failed_requests") is sampled every
half second from the flip for --seconds. Prints requests per second over the window and over
its worst second, beside the goal of at most 2 a second. Not run by ctest.

    /usr/bin/python3 bench/news/request_storm.py [--seconds 20] [--rounds 2] [--app-bin DIR]

--app-bin runs the quillbaytv of another build (say main's, for the figure before a change)
against this build's hub, which is the one that counts.
"""
import argparse
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "news"))
from quillbay_e2e import BIN, Session  # noqa: E402
from news_e2e import mpv_threads, open_news  # noqa: E402

GOAL = 2.0


def counts(s):
    state = json.loads(s.hub.get("/demo")[2])
    return state["requests"], state["failed_requests"]


def one_round(s, seconds):
    s.hub.tower_live()
    s.wait_until(lambda: mpv_threads(s.app.pid), timeout=60, what="a player for the live news")
    # Playing: segments arrive; let the picture settle for a few of them.
    s.wait_until(lambda: counts(s)[0] > 0, timeout=30, what="the hub to see requests")
    time.sleep(6)
    base, base_failed = counts(s)
    s.hub.tower_dark(seconds=7200)
    flip = time.monotonic()
    samples = [(0.0, 0, 0)]
    while time.monotonic() - flip < seconds:
        time.sleep(0.5)
        n, f = counts(s)
        samples.append((time.monotonic() - flip, n - base, f - base_failed))
    total, failed = samples[-1][1], samples[-1][2]
    worst = 0.0
    for i, (t, n, _) in enumerate(samples):
        for t2, n2, _ in samples[i + 1:]:
            if t2 - t >= 1.0:
                worst = max(worst, (n2 - n) / (t2 - t))
                break
    return total / samples[-1][0], worst, total, failed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--rounds", type=int, default=2)
    ap.add_argument("--app-bin", default=BIN)
    args = ap.parse_args()
    env = {"QUILLBAY_CAPTIONS": "on"}
    with Session(f"request-storm-{os.getpid()}", start_app=False, env=env) as s:
        s.hub.tower_live()
        w, h = s.size.split("x")
        s.start_process([os.path.join(args.app_bin, "quillbaytv"), "--windowed", f"{w}x{h}",
                         "--hub", s.hub_url])
        open_news(s)
        print(f"requests to the hub across a live -> dark flip, {args.seconds:g} s from the flip, "
              f"captions on, {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}")
        rates = []
        for r in range(args.rounds):
            rate, worst, total, failed = one_round(s, args.seconds)
            rates.append(max(rate, worst))
            print(f"round {r + 1}: {total} requests ({failed} failed), {rate:.2f} requests/s over the "
                  f"window, {worst:.2f} in its worst second")
        peak = max(rates)
        print(f"worst requests/s: {peak:.2f} (goal <= {GOAL:g}: {peak / GOAL:.2f}x the goal) "
              f"-> {'met' if peak <= GOAL else 'NOT met'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
