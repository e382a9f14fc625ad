"""The rental screen's first opening after start, with the graphics driver's shader cache cold (a new,
empty one) and warm (the one the previous start filled), with and without the landing's
start-up warm-up before it: the time from the select key to the rental screen's first frame and the
longest frame of its first two seconds, at 1920 x 1080 under Xvfb. Cold and warm, with and
without, are measured in turn, several rounds; min/median/max of each, and the ratios of
"without" to "with" (a warm-up that pays makes "without" slower).

    /usr/bin/python3 bench/startup/rental_first_open.py [--rounds 3]

"Without" starts the application as a box does once its warm-up has been drawn before: the
record of that in the application's cache folder is kept from the run before. Frame times
come from the rental screen itself (QUILLBAY_FRAME_LOG).
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.environ.get("QUILLBAY_E2E_SUPPORT", os.path.join(HERE, "..", "..", "tests", "support")))
import quillbay_e2e as e2e  # noqa: E402

HEADER = (0, 130, 1920, 230)


def frames(log):
    try:
        with open(log) as f:
            return [int(line) for line in f if line.strip().isdigit()]
    except OSError:
        return []


def open_once(s, shaders, cache, warm_up, log):
    """One start and first opening of the rental screen: (ms to its first frame, its longest frame ms)."""
    if os.path.exists(log):
        os.unlink(log)
    s.extra_env.update({"MESA_SHADER_CACHE_DIR": shaders, "MESA_SHADER_CACHE_DISABLE": "false",
                        "XDG_CACHE_HOME": cache, "QUILLBAY_FRAME_LOG": log})
    if not warm_up:
        s.extra_env["QUILLBAY_SKIP_WARMUP"] = "1"
    else:
        s.extra_env.pop("QUILLBAY_SKIP_WARMUP", None)
    s.launch()
    try:
        s.wait_for_text("REELHAVEN", timeout=60)
        s.wait_until(lambda: "ahead of their screens" in s.app_output(), timeout=60, what="the warm-up's end")
        s.wait_landing_focus()
        s.key("Right", delay=1.0)
        t0 = time.monotonic_ns()
        s.key("Return", delay=0)
        s.wait_for_text("tapes in stock", timeout=60, box=HEADER)
        time.sleep(2.5)
        shown = frames(log)
        first = (shown[0] - t0) / 1e6 if shown else float("nan")
        inside = [t for t in shown if t <= shown[0] + 2_000_000_000] if shown else []
        longest = max(((b - a) / 1e6 for a, b in zip(inside, inside[1:])), default=float("nan"))
        return first, longest
    finally:
        s.quit_app()


def spread(values):
    return f"min {min(values):7.1f}  median {statistics.median(values):7.1f}  max {max(values):7.1f}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=3)
    args = ap.parse_args()
    results = {}
    with e2e.Session("bench-rental-first-open", start_app=False) as s:
        s.log_app_info()
        work = tempfile.mkdtemp(prefix="quillbay-first-open-")
        log = os.path.join(work, "frames")
        for r in range(args.rounds):
            for cache_state in ("cold", "warm"):
                for warm_up in (True, False):
                    shaders, cache = os.path.join(work, "shaders"), os.path.join(work, "cache")
                    if cache_state == "cold":
                        shutil.rmtree(shaders, ignore_errors=True)
                    else:
                        # Filled by a start that drew its warm-up and opened the rental screen.
                        shutil.rmtree(shaders, ignore_errors=True)
                        open_once(s, shaders, cache, True, log)
                    first, longest = open_once(s, shaders, cache, warm_up, log)
                    key = (cache_state, warm_up)
                    results.setdefault(key, []).append((first, longest))
                    print(f"round {r + 1}: {cache_state} cache, {'with' if warm_up else 'without'} warm-up: "
                          f"first frame {first:.0f} ms after select, longest frame {longest:.0f} ms", flush=True)
        shutil.rmtree(work, ignore_errors=True)
    load = os.getloadavg()
    print(f"cores {os.cpu_count()}  load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}")
    for (cache_state, warm_up), v in sorted(results.items()):
        print(f"{cache_state} cache, {'with' if warm_up else 'without':7} warm-up: first frame "
              f"{spread([a for a, _ in v])} ms; longest {spread([b for _, b in v])} ms")
    for cache_state in ("cold", "warm"):
        w, wo = results[(cache_state, True)], results[(cache_state, False)]
        print(f"{cache_state} cache, without / with the warm-up: first frame "
              f"{statistics.median(a for a, _ in wo) / statistics.median(a for a, _ in w):.2f}x, longest frame "
              f"{statistics.median(b for _, b in wo) / statistics.median(b for _, b in w):.2f}x (medians)")


if __name__ == "__main__":
    main()
