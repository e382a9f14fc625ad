"""CPU of the landing screen left alone with the tower on air, after one visit to the rental screen (the
lamp breathes once the landing comes back), at 1920 x 1080 under Xvfb, beside the floor (an empty
scene with one moving square, bench_news_frames --show-floor) on the same display. Floor and app
are measured in turn, several rounds; each round's ratio is printed, then min/median/max beside
the goal (<= 1.5x the floor's CPU).

    /usr/bin/python3 bench/news/landing_idle.py [--rounds 5] [--seconds 10] [--motion reduced]
        [--first-launch]

CPU is the process's user and system time (every thread, the software rasteriser's included)
over the measured wall time, from /proc. --first-launch measures the landing as it first opens,
without the visit to the rental screen.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.environ.get("QUILLBAY_E2E_SUPPORT", os.path.join(HERE, "..", "..", "tests", "support")))
import quillbay_e2e as e2e  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
GOAL = 1.5


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS   # utime, stime


def cpu_share(pid, seconds):
    """CPU seconds per wall second of pid over the next `seconds`."""
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - c0) / (time.monotonic() - t0)


def floor_round(s, seconds):
    p = subprocess.Popen([os.path.join(e2e.BIN, "bench_news_frames"), "--show-floor"], env=s.env(),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(2)   # its first frames
        return cpu_share(p.pid, seconds)
    finally:
        p.terminate()
        p.wait(10)


def on_screen(s, text):
    """Whether the app's text map lists `text` (red on wood reads poorly by OCR)."""
    try:
        with open(s.textmap) as f:
            return any(line.split(" ", 4)[-1].strip() == text for line in f)
    except OSError:
        return False


def app_round(s, seconds, first_launch):
    if os.path.exists(s.textmap):
        os.unlink(s.textmap)
    s.launch()
    try:
        s.wait_until(lambda: on_screen(s, "ON AIR"), timeout=60, what="the lamp on air")
        if not first_launch:
            s.wait_landing_focus()
            s.key("Right", "Return", delay=0.4)
            s.wait_for_text("tapes in stock", timeout=60, box=(0, 130, 1920, 230))
            time.sleep(1)
            s.key("Escape")
            s.wait_until(lambda: on_screen(s, "5 O'CLOCK NEWS"), timeout=60, what="the landing back")
        time.sleep(2)   # the door's focus settles
        share = cpu_share(s.app.pid, seconds)
        s.screenshot("landing-idle")
        return share
    finally:
        s.quit_app()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--motion", choices=("full", "reduced"), default="full")
    ap.add_argument("--first-launch", action="store_true", help="no visit to the rental screen first")
    args = ap.parse_args()

    with e2e.Session("bench-landing-idle", app_args=["--motion", args.motion], start_app=False) as s:
        s.textmap = os.path.join(s.tmp, "texts")
        s.extra_env["QUILLBAY_TEXT_MAP"] = s.textmap
        s.hub.tower_live()
        ratios = []
        load = os.getloadavg()
        print(f"cores {os.cpu_count()}  load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}  "
              f"motion {args.motion}  {'first launch' if args.first_launch else 'after one visit to the rental screen'}")
        for r in range(1, args.rounds + 1):
            floor = floor_round(s, args.seconds)
            app = app_round(s, args.seconds, args.first_launch)
            ratio = app / floor if floor > 0 else float("inf")
            ratios.append(ratio)
            print(f"round {r} of {args.rounds}, {args.seconds:.0f} s each: floor {floor * 100:.1f} % of a core, "
                  f"landing {app * 100:.1f} %, ratio {ratio:.2f}x", flush=True)
    lo, mid, hi = min(ratios), statistics.median(ratios), max(ratios)
    print(f"landing idle CPU / floor: min {lo:.2f}x  median {mid:.2f}x  max {hi:.2f}x  "
          f"(goal <= {GOAL}x: {'met' if mid <= GOAL else 'NOT met'} at the median)")


if __name__ == "__main__":
    main()
