#!/usr/bin/python3
"""Open/close soak of the rental screen or the player: the real app under Xvfb against the demo hub,
driven by keys. Prints resident memory at cycles 1 and 10, every 20th and the last, and the
growth from cycle 10 to the last beside its goal (the first cycles fill caches that stay:
shaders, fonts, the plugin and libmpv). Bounded; not run by ctest; never fails on a figure.

    /usr/bin/python3 bench/rental/cycle_soak.py rental [--cycles 200]
    /usr/bin/python3 bench/rental/cycle_soak.py player [--cycles 200] [--heaptrack]

The player cycle stays on the tape page of the rental screen's first box: select on "Push it in", the
tape plays a few seconds, back closes the player, and the next cycle begins once its mpv
handle is gone. With --heaptrack the app runs under heaptrack (Debian's package of that name,
installed when missing) and the trace's file is printed for `heaptrack_print --diff`.
QUILLBAY_BIN chooses the build (default build/bin).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
import quillbay_e2e as e2e  # noqa: E402

HEADER = (0, 130, 1920, 230)
GOAL = 2.0   # percent, cycle 10 to the last
BASE = 10


def status_mib(pid, *keys):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            name = line.split(":", 1)[0]
            if name in keys:
                values[name] = int(line.split()[1]) / 1024
    return [values.get(k, 0.0) for k in keys]


def app_pid(s):
    """The application's pid: heaptrack runs it as a child of its own."""
    if not s.heaptrack:
        return s.app.pid
    for _ in range(200):
        out = subprocess.run(["pgrep", "-P", str(s.app.pid), "-x", "quillbaytv"],
                             capture_output=True, text=True).stdout.split()
        if out:
            return int(out[0])
        time.sleep(0.1)
    raise RuntimeError("quillbaytv did not start under heaptrack")


class Soak(e2e.Session):
    def __init__(self, what, heaptrack):
        super().__init__(f"{what}-cycles", env={"QUILLBAY_PLAYER_DEBUG": "1"})
        self.heaptrack = heaptrack

    def launch(self, extra_args=()):
        if not self.heaptrack:
            return super().launch(extra_args)
        w, h = self.size.split("x")
        self.trace = os.path.join(e2e.ARTIFACTS, "player-cycles.heaptrack")
        return self.start_process(["heaptrack", "-o", self.trace, os.path.join(e2e.BIN, "quillbaytv"),
                                   "--windowed", f"{w}x{h}", "--hub", self.hub_url])

    def count(self, what):
        return len(re.findall(r"^quillbay\.player: " + re.escape(what), self.app_output(), re.M))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("what", choices=("rental", "player"))
    ap.add_argument("--cycles", type=int, default=200)
    ap.add_argument("--play", type=float, default=3.0, help="seconds each tape plays")
    ap.add_argument("--heaptrack", action="store_true")
    args = ap.parse_args()
    if args.heaptrack and not shutil.which("heaptrack"):
        subprocess.run(["sudo", "-n", "apt-get", "-o", "DPkg::Lock::Timeout=600", "install", "-y",
                        "heaptrack"] if os.geteuid() else
                       ["apt-get", "-o", "DPkg::Lock::Timeout=600", "install", "-y", "heaptrack"], check=True)
    # The player's debug lines count the tapes that really started and the mpv handles alive.
    with Soak(args.what, args.heaptrack) as s:
        pid = app_pid(s)
        s.wait_for_text("REELHAVEN", timeout=30)
        time.sleep(1)
        if args.what == "player":
            s.key("Right", "Right", "Return", delay=0.3)
            s.wait_for_text("tapes in stock", timeout=30, box=HEADER)
            s.key("Down", "Return", delay=0.5)
            s.wait_for_text("Push it in", timeout=30)
            time.sleep(1)   # the page takes its first focus as it opens
        samples = []
        for n in range(1, args.cycles + 1):
            if args.what == "player":
                starts, gone = s.count("started at"), s.count("mpv handles alive 0")
                s.key("Return", delay=0)   # "Push it in", or "Resume at" once there is a position
                s.wait_until(lambda: s.count("started at") > starts, timeout=60, interval=0.1,
                             what=f"the tape to start (cycle {n})")
                time.sleep(args.play)   # the tape plays; no figure is timed
                s.key("Escape", delay=0)
                s.wait_until(lambda: s.count("mpv handles alive 0") > gone, timeout=60, interval=0.1,
                             what=f"the player to close (cycle {n})")
                time.sleep(0.5)   # the tape page takes focus back
            else:
                s.key("Right", "Right", "Return", delay=0.3)
                if n == 1 or n % 20 == 0:   # now and then, that the keys still open the rental screen
                    s.wait_for_text("tapes in stock", timeout=30, box=HEADER)
                else:
                    time.sleep(1.5)
                s.key("Escape", delay=1.0)
            if s.app.poll() is not None:
                print("quillbaytv exited:\n" + s.app_output()[-2000:])
                return 1
            rss, anon, file_ = status_mib(pid, "VmRSS", "RssAnon", "RssFile")
            samples.append(rss)
            if n in (1, BASE) or n % 20 == 0 or n == args.cycles:
                print(f"cycle {n}: {rss:.1f} MiB (anonymous {anon:.1f}, files {file_:.1f})", flush=True)
        log = s.app_output()
        if args.what == "player":
            alive = [int(m) for m in re.findall(r"mpv handles alive (\d+)", log)]
            print(f"tapes started: {s.count('started at')} of {args.cycles}; "
                  f"mpv handles alive at most: {max(alive, default=0)}; pictures drawn aside at some "
                  f"point: {s.count('picture drawn aside')}")
        base = samples[min(BASE, len(samples)) - 1]
        last = samples[-1]
        growth = (last - base) / base * 100
        print(f"{args.what}: {args.cycles} cycles, cycle 1 {samples[0]:.1f} MiB, cycle {BASE} {base:.1f} MiB, "
              f"last {last:.1f} MiB, peak {max(samples):.1f} MiB")
        print(f"{'RSS growth, cycle %d to %d' % (BASE, args.cycles):40s} {growth:+6.2f} %   goal <= {GOAL:.0f} %   "
              f"({last / base:.4f}x of cycle {BASE})")
    if args.heaptrack:
        print("heaptrack trace:", s.trace + "*")
    return 0


if __name__ == "__main__":
    sys.exit(main())
