"""Frame pacing of the rental screen at 1920 x 1080 under Xvfb, paired with a floor in each round.

A round is a floor and an app run on the same display, one after the other: the floor
(bench_rental_floor, a gradient and one moving box) runs for as long as the app's measured
stretch, then the app opens the rental screen on the demo hub with a long first market (--scale), moves
down to the longest shelf and holds right for --hold-s seconds (the remote's auto-repeat), goes
back up to the controls and steps down through every shelf. Frame times come from the app itself
(QUILLBAY_FRAME_LOG, one line per swapped frame) and from the floor's own frameSwapped. Keys come
faster than a step's own animation (a box's focus grows for 160 ms), so the screen never rests
while it is measured: an interval between two frames is a frame, never an idle pause.

Per round it prints p50/p95/p99 and the longest frame of each stretch and of the floor; then,
over the rounds, min/median/max of each figure beside its goal: p95 against the floor's p95, the
longest frame against 50 ms and against twice the floor's longest, resident memory after every
shelf against the landing's. With --4k it also opens the rental screen at 3840 x 2160 once and prints its
memory against the 1080p rental's. Never fails on a figure.

    /usr/bin/python3 bench/rental/rental_frames.py [--rounds 3] [--hold-s 10] [--scale 2000]
        [--repeat-ms 40] [--down-ms 150] [--4k]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.environ.get("QUILLBAY_E2E_SUPPORT", os.path.join(HERE, "..", "..", "tests", "support")))
import quillbay_e2e as e2e  # noqa: E402


def thread_cpu_ms(pid):
    """CPU time so far of the app's GUI thread (the main one) and its render thread, in ms: what
    a stretch cost them, whatever else the machine ran meanwhile."""
    tick = 1000 / os.sysconf("SC_CLK_TCK")
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        which = "gui" if tid == str(pid) else "render" if name == "QSGRenderThread" else None
        if which:
            out[which] = out.get(which, 0) + (int(fields[11]) + int(fields[12])) * tick
    return out


def cpu_between(a, b):
    return {k: b.get(k, 0) - a.get(k, 0) for k in ("gui", "render")}


def percentile(sorted_values, p):
    if not sorted_values:
        return float("nan")
    k = (len(sorted_values) - 1) * p / 100.0
    lo, hi = int(k), min(int(k) + 1, len(sorted_values) - 1)
    return sorted_values[lo] + (sorted_values[hi] - sorted_values[lo]) * (k - lo)


def intervals(frames, start, end):
    inside = [t for t in frames if start <= t <= end]
    return [(b - a) / 1e6 for a, b in zip(inside, inside[1:])]


def figures(iv):
    at = max(range(len(iv)), key=lambda i: iv[i]) if iv else -1
    iv = sorted(iv)
    return {"at": at, "frames": len(iv) + 1 if iv else 0, "p50": percentile(iv, 50), "p95": percentile(iv, 95),
            "p99": percentile(iv, 99), "longest": iv[-1] if iv else float("nan"),
            "over50": sum(1 for v in iv if v > 50)}


def line(name, f):
    return (f"{name}: frames {f['frames']}  p50 {f['p50']:.2f} ms  p95 {f['p95']:.2f} ms  "
            f"p99 {f['p99']:.2f} ms  longest {f['longest']:.2f} ms  over 50 ms: {f['over50']}")


def keys(s, name, count, delay_ms):
    """A held key, as the remote's auto-repeat sends it: count presses delay_ms apart."""
    if count > 0:
        s._xdotool("key", "--delay", str(delay_ms), *([name] * count), timeout=600)


def open_rental(s, scale=1):
    """From the landing screen into the rental screen; resident memory at the landing and once the rental screen
    has drawn its first shelves."""
    s.wait_for_text("REELHAVEN", timeout=60)
    time.sleep(2)
    landing = e2e.rss_kib(s.app.pid)
    s.key("Right", "Right", "Return", delay=0.4)
    s.wait_for_text("tapes in stock", timeout=60, box=(0, 130 * scale, 1920 * scale, 230 * scale))
    time.sleep(2)
    return landing, e2e.rss_kib(s.app.pid)


def floor_run(s, seconds):
    """The floor on the session's display for `seconds`, its frame intervals."""
    log = tempfile.NamedTemporaryFile(prefix="quillbay-floor-", delete=False).name
    subprocess.run([os.path.join(e2e.BIN, "bench_rental_floor"), "--seconds", f"{seconds:.1f}",
                    "--intervals", log], env=s.env(), capture_output=True, text=True, timeout=seconds + 60)
    with open(log) as f:
        iv = [float(v) for v in f.read().split()]
    os.unlink(log)
    return iv


def one_round(args, shelves, floor_seconds):
    log = tempfile.NamedTemporaryFile(prefix="quillbay-frames-", delete=False).name
    with e2e.Session("bench-rental", hub_args=("--scale", str(args.scale)),
                     env={"QUILLBAY_FRAME_LOG": log}, start_app=False) as s:
        floor = figures(floor_run(s, floor_seconds))
        s.launch()
        landing_rss, rental_rss = open_rental(s)
        longest = max(range(len(shelves)), key=lambda i: shelves[i][1])
        presses = min(shelves[longest][1] - 1, int(args.hold_s * 1000 / args.repeat_ms))

        # To the longest shelf, then hold right along it.
        keys(s, "Down", longest + 1, 350)
        time.sleep(1.0)
        a0, ca0 = time.monotonic_ns(), thread_cpu_ms(s.app.pid)
        keys(s, "Right", presses, args.repeat_ms)
        a1 = time.monotonic_ns() + 150_000_000
        time.sleep(1.0)
        hold_cpu = cpu_between(ca0, thread_cpu_ms(s.app.pid))

        # Back to the controls, then down through every shelf.
        keys(s, "Up", longest + 1, 350)
        time.sleep(1.0)
        b0, cb0 = time.monotonic_ns(), thread_cpu_ms(s.app.pid)
        keys(s, "Down", len(shelves), args.down_ms)
        b1 = time.monotonic_ns() + 150_000_000
        time.sleep(1.0)
        down_cpu = cpu_between(cb0, thread_cpu_ms(s.app.pid))
        after_rss = e2e.rss_kib(s.app.pid)
        s.screenshot("last-shelf")
    with open(log) as f:
        frames = [int(v) for v in f if v.strip().isdigit()]
    os.unlink(log)
    hold, down = intervals(frames, a0, a1), intervals(frames, b0, b1)
    # Which step down the longest frame of that stretch followed (1 = controls to the first shelf).
    inside = [t for t in frames if b0 <= t <= b1]
    d = figures(down)
    d["step"] = int((inside[d["at"]] - b0) / 1e6 // args.down_ms) + 1 if d["at"] >= 0 else 0
    return {"floor": floor, "hold": figures(hold), "down": d, "all": figures(hold + down),
            "presses": presses, "hold_cpu": hold_cpu, "down_cpu": down_cpu, "hold_s": (a1 - a0) / 1e9, "down_s": (b1 - b0) / 1e9,
            "rss": (landing_rss, rental_rss, after_rss)}


def spread(values):
    return min(values), statistics.median(values), max(values)


def goal(what, values, limit, unit="x"):
    lo, mid, hi = spread(values)
    verdict = "met" if mid <= limit else "NOT met"
    print(f"goal {what}: min {lo:.2f}{unit}  median {mid:.2f}{unit}  max {hi:.2f}{unit}  "
          f"(goal <= {limit}{unit}, median {verdict})")
    return mid <= limit


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=3, help="floor and app pairs")
    ap.add_argument("--hold-s", type=float, default=10, help="how long right is held along the longest shelf")
    ap.add_argument("--scale", type=int, default=2000, help="tapes in the demo hub's first market")
    ap.add_argument("--repeat-ms", type=int, default=40, help="right-key repeat interval")
    ap.add_argument("--down-ms", type=int, default=150, help="interval between shelf moves")
    ap.add_argument("--4k", dest="uhd", action="store_true", help="also the rental screen's memory at 3840x2160")
    args = ap.parse_args()

    hub = e2e.Hub("--scale", str(args.scale))
    try:
        tapes, shelves = e2e.shelves_as_shown(hub)
    finally:
        hub.stop()
    longest = max(range(len(shelves)), key=lambda i: shelves[i][1])
    # The floor runs for about as long as the two measured stretches together.
    floor_seconds = args.hold_s + len(shelves) * args.down_ms / 1000 + 2
    load = os.getloadavg()
    print(f"cores {os.cpu_count()}  load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}  rounds {args.rounds}")
    print(f"{tapes} tapes  shelves {len(shelves)}  longest '{shelves[longest][0]}' ({shelves[longest][1]} tapes)  "
          f"right repeat {args.repeat_ms} ms for {args.hold_s:g} s  down every {args.down_ms} ms  "
          f"floor {floor_seconds:.1f} s", flush=True)

    runs = []
    for n in range(args.rounds):
        r = one_round(args, shelves, floor_seconds)
        runs.append(r)
        landing, rental, after = r["rss"]
        print(f"round {n + 1}:")
        print("  " + line("floor (gradient and one moving box)", r["floor"]))
        print("  " + line(f"hold right ({r['presses']} presses, {r['hold_s']:.1f} s)", r["hold"]))
        print("  " + line(f"down shelves ({r['down_s']:.1f} s)", r["down"]) + f"  (the longest after step {r['down']['step']})")
        print("  " + line("both", r["all"]))
        print(f"  CPU per key: hold right gui {r['hold_cpu']['gui'] / r['presses']:.2f} ms  render "
              f"{r['hold_cpu']['render'] / r['presses']:.2f} ms; down gui {r['down_cpu']['gui'] / len(shelves):.2f} ms  "
              f"render {r['down_cpu']['render'] / len(shelves):.2f} ms (to the stretch's end, a second after its last key)")
        print(f"  rss landing {landing / 1024:.1f} MiB  rental open {rental / 1024:.1f} MiB  every shelf visited "
              f"{after / 1024:.1f} MiB  ({after / landing:.2f}x landing)", flush=True)

    ok = goal("p95 against the floor's p95", [r["all"]["p95"] / r["floor"]["p95"] for r in runs], 1.3)
    goal("p99 against the floor's p99 (no goal of its own; read beside p95)",
         [r["all"]["p99"] / r["floor"]["p99"] for r in runs], float("inf"))
    # The longest frame meets its goal under 50 ms or within twice the floor's own longest.
    longest_ms = [r["all"]["longest"] for r in runs]
    by_floor = [r["all"]["longest"] / r["floor"]["longest"] for r in runs]
    a = goal("longest frame", longest_ms, 50, " ms")
    b = goal("longest frame against the floor's longest", by_floor, 2)
    for stretch, n in (("hold", "presses"), ("down", None)):
        for t in ("gui", "render"):
            per = [r[f"{stretch}_cpu"][t] / (r[n] if n else len(shelves)) for r in runs]
            print(f"{t} thread CPU per {'right' if n else 'down'} key: min {min(per):.2f} ms  "
                  f"median {statistics.median(per):.2f} ms  max {max(per):.2f} ms  (no goal; before and after)")
    ok &= a or b
    goal("longest frame stepping down the shelves, against the floor's longest",
         [r["down"]["longest"] / r["floor"]["longest"] for r in runs], 2)
    ok &= goal("memory after every shelf against the landing's", [r["rss"][2] / r["rss"][0] for r in runs], 1.3)
    if args.uhd:
        rental_rss = statistics.median(r["rss"][1] for r in runs)
        with e2e.Session("bench-rental-4k", hub_args=("--scale", str(args.scale)), size="3840x2160") as s:
            uhd_landing, uhd_rental = open_rental(s, 2)
        print(f"rss at 3840x2160: landing {uhd_landing / 1024:.1f} MiB  rental open {uhd_rental / 1024:.1f} MiB")
        ok &= goal("4K rental memory against the 1080p rental's", [uhd_rental / rental_rss], 1.5)
    print("goals:", "met" if ok else "NOT met")


if __name__ == "__main__":
    main()
