#!/usr/bin/python3
"""The tape player on loopback, under Xvfb, against the demo hub.

  1. select on "Push it in" to the first picture, from the start of a tape;
  2. the same with a resume at 300 s;
  3. CPU of the playing player beside `mpv` alone playing the same stream in a window of the same
     size (the floor), over the same stretch of time.

Run from build/bin: ./bench_player.py [runs] [seconds of CPU sampling]. Targets: first picture
<= 1 s; CPU <= 1.3x the floor. The demo media come from scripts/make-media.sh (made when
missing), the 420-second tape for the resume from tests/player/make_tapes.sh.
"""
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BIN = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(BIN, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
os.environ.setdefault("QUILLBAY_BIN", BIN)
import quillbay_e2e as e2e  # noqa: E402

RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 7   # 0: the CPU figures only
SAMPLE = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
QML = os.path.join(ROOT, "tests", "player", "tapeplayer.qml")
CACHE = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "quillbay")
DEMO_MEDIA = os.environ.get("QUILLBAY_MEDIA") or os.path.join(CACHE, "media")
LONG_MEDIA = os.path.join(BIN, "..", "test-media", "player")
# Mesa's software rasteriser spreads each frame over every core and spins while it waits;
# two threads for both players is closer to a small box and steadier to measure.
BENCH_ENV = {"LP_NUM_THREADS": os.environ.get("LP_NUM_THREADS", "2")}


def tape_ids():
    with open(os.path.join(ROOT, "tools", "hub", "data", "catalogue.json")) as f:
        out = {}
        for t in json.load(f)["tapes"]:
            out.setdefault(t.get("stream"), []).append(t["id"])
        return out


def cpu_seconds(pid):
    """User + system CPU of a process and its threads, in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Bench(e2e.Session):
    def __init__(self, media):
        super().__init__(name="bench-player", hub_args=("--media", media, "--no-media-script"),
                         env={"QUILLBAY_PLAYER_DEBUG": "1", **BENCH_ENV}, start_app=False)

    def harness(self, tape_id, start=0):
        status, _, body = self.hub.get(f"/api/tv/tape/{tape_id}")
        stream = json.loads(body)["stream_url"]
        self.app_log = open(os.path.join(self.tmp, "app.log"), "w")
        self.app = subprocess.Popen(
            [os.path.join(BIN, "quillbay-screen-host"), "--qml", QML, "--hub", self.hub_url,
             "--id", str(tape_id), "--stream", stream, "--start", str(start)],
            env=self.env(), stdout=self.app_log, stderr=subprocess.STDOUT)
        self.window = self._wait_window()
        time.sleep(0.5)   # the stand-in page settles before the press
        return stream

    def first_picture(self, tape_id, start):
        """Seconds from the key press on "Push it in" to the first picture drawn."""
        self.harness(tape_id, start)
        self.key("Return", delay=0)
        out = self.wait_until(
            lambda: (lambda o: o if "first picture" in o else None)(self.app_output()), timeout=20,
            interval=0.02, what="the first picture")
        push = int(re.search(r"harness: push at (\d+)", out).group(1))
        shown = int(re.search(r"first picture \d+ ms after load at (\d+)", out).group(1))
        self.quit_app()
        return (shown - push) / 1000


def figures(name, samples, unit="ms", scale=1000):
    samples = sorted(samples)
    print(f"{name:52s} median {statistics.median(samples) * scale:7.0f} {unit}   "
          f"min {samples[0] * scale:7.0f}   max {samples[-1] * scale:7.0f}   ({len(samples)} runs)")


def main():
    if not shutil.which("mpv"):
        sys.exit("bench_player: Debian's mpv is needed for the floor (scripts/setup.sh installs it)")
    subprocess.run([os.path.join(ROOT, "scripts", "make-media.sh")], check=True,
                   env=dict(os.environ, QUILLBAY_MEDIA=DEMO_MEDIA))
    subprocess.run([os.path.join(ROOT, "tests", "player", "make_tapes.sh"), LONG_MEDIA], check=True)
    ids = tape_ids()

    if RUNS:
        with Bench(DEMO_MEDIA) as b:
            figures("select to first picture, from the start", [b.first_picture(ids["d"][0], 0) for _ in range(RUNS)])
        with Bench(LONG_MEDIA) as b:
            figures("select to first picture, resume at 300 s", [b.first_picture(ids["d"][0], 300) for _ in range(RUNS)])

    with Bench(DEMO_MEDIA) as b:
        tape = ids["d"][0]
        stream = b.harness(tape, 0)
        b.key("Return", delay=0)
        b.wait_until(lambda: "first picture" in b.app_output(), timeout=20, what="the first picture")
        time.sleep(3)
        c0, t0 = cpu_seconds(b.app.pid), time.time()
        time.sleep(SAMPLE)
        ours = (cpu_seconds(b.app.pid) - c0) / (time.time() - t0)
        b.quit_app()

        w, h = b.size.split("x")
        with tempfile.TemporaryDirectory() as home:
            env = dict(b.env(), HOME=home)
            floor_proc = subprocess.Popen(
                ["mpv", "--no-config", "--really-quiet", "--vo=gpu", "--gpu-sw=yes", "--hwdec=auto-safe", "--keep-open=yes",
                 "--tls-verify=yes", f"--geometry={w}x{h}+0+0", "--no-border", "--no-osc",
                 "--audio-client-name=QuillbayTV", b.hub_url + stream],
                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(4)
            c0, t0 = cpu_seconds(floor_proc.pid), time.time()
            time.sleep(SAMPLE)
            floor = (cpu_seconds(floor_proc.pid) - c0) / (time.time() - t0)
            floor_proc.terminate()
            floor_proc.wait()
    print(f"{'CPU while playing, our player (cores)':52s} {ours:7.3f}")
    print(f"{'CPU while playing, mpv alone (cores, the floor)':52s} {floor:7.3f}")
    print(f"{'ratio (target <= 1.3)':52s} {ours / floor:7.2f}")


if __name__ == "__main__":
    main()
