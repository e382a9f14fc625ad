#!/usr/bin/python3
"""Open/close soak of the shop or the player: the real app under Xvfb against the demo hub,
driven by keys. Prints resident memory after the first cycle, every 20th and the last; the goal
is the last within 5 % of the first. Bounded; not run by ctest.

    /usr/bin/python3 bench/rental/cycle_soak.py shop [--cycles 200]
    /usr/bin/python3 bench/rental/cycle_soak.py player [--cycles 200]

The player cycle opens the first box of the first shelf, presses "Push it in", lets the tape
play a few seconds and goes back to the shelves.
"""
import argparse
import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
import quillbay_e2e as e2e  # noqa: E402

HEADER = (0, 130, 1920, 230)


def status_mib(pid, *keys):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            name = line.split(":", 1)[0]
            if name in keys:
                values[name] = int(line.split()[1]) / 1024
    return [values.get(k, 0.0) for k in keys]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("what", choices=("shop", "player"))
    ap.add_argument("--cycles", type=int, default=200)
    ap.add_argument("--play", type=float, default=3.0, help="seconds each tape plays")
    args = ap.parse_args()
    # The player's debug lines count the tapes that really started and the mpv handles alive.
    with e2e.Session(f"{args.what}-cycles", env={"QUILLBAY_PLAYER_DEBUG": "1"}) as s:
        s.wait_for_text("REELHAVEN", timeout=30)
        time.sleep(1)
        samples = []
        for n in range(1, args.cycles + 1):
            s.key("Right", "Right", "Return", delay=0.3)
            if n == 1:
                s.wait_for_text("tapes in stock", timeout=30, box=HEADER)
            else:
                time.sleep(1.5)
            if args.what == "player":
                s.key("Down", "Return", delay=0.5)
                time.sleep(1.5)
                s.key("Return")
                time.sleep(args.play)
                s.key("Escape", delay=1.0)
                s.key("Escape", delay=0.8)
            s.key("Escape", delay=1.0)
            if s.app.poll() is not None:
                print("quillbaytv exited:\n" + s.app_output()[-2000:])
                return 1
            rss, anon, file_ = status_mib(s.app.pid, "VmRSS", "RssAnon", "RssFile")
            samples.append(rss)
            if n == 1 or n % 20 == 0 or n == args.cycles:
                print(f"cycle {n}: {rss:.1f} MiB (anonymous {anon:.1f}, files {file_:.1f})", flush=True)
            if args.what == "shop" and n % 20 == 0:
                # Now and then, that the keys still open the shop and leave it.
                s.key("Right", "Right", "Return", delay=0.3)
                s.wait_for_text("tapes in stock", timeout=30, box=HEADER)
                s.key("Escape", delay=1.0)
        log = s.app_output()
        if args.what == "player":
            alive = [int(m) for m in re.findall(r"mpv handles alive (\d+)", log)]
            starts = log.count("started at")
            print(f"tapes started: {starts} of {args.cycles}; mpv handles alive at most: {max(alive, default=0)}")
        first, last = samples[0], samples[-1]
        growth = (last - first) / first * 100
        print(f"{args.what}: {args.cycles} cycles, first {first:.1f} MiB, last {last:.1f} MiB, "
              f"growth {growth:+.1f} %, peak {max(samples):.1f} MiB")
        print("result:", "ok" if growth <= 5 else "CHECK")
        return 0 if growth <= 5 else 1


if __name__ == "__main__":
    sys.exit(main())
