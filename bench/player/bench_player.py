#!/usr/bin/python3
"""A tape playing in the real application beside mpv alone: CPU and drawn frames per second.

Each round plays the same stream three times, each in a 1920x1080 window of its own Xvfb
against one demo hub: in quillbaytv (the landing, the rental screen, the first box's tape page, select
on "Push it in"); in `mpv` alone (--vo=gpu); and in bench_player_floor, the least embedding of
libmpv (one OpenGL window mpv draws straight into, on the GL the app uses). Each is left to
settle, then sampled for the same stretch: CPU of the whole process (every thread), and frames
drawn per second (new pictures rendered, counted by the app and the floor program; mpv's frame
number less its dropped frames for the mpv program, which under Xvfb draws through EGL and
keeps up with only a part of the frames, so it is also compared per frame drawn). Printed as
min/median/max over the rounds, each CPU as a ratio of a floor of the same round, beside the
goal (<= 1.3x) and the tape's 25 frames/s. Never fails on a figure.

Run from build/bin:  ./bench_player.py [--rounds 5] [--seconds 20] [--stream /streams/...]
QUILLBAY_BIN chooses the build (another tree's build/bin, for a figure before a change).
"""
import argparse
import json
import os
import re
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))   # from bench/player and build/bin alike
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
if os.path.exists(os.path.join(HERE, "quillbaytv")):
    os.environ.setdefault("QUILLBAY_BIN", HERE)
import quillbay_e2e as e2e  # noqa: E402

GOAL = 1.3
HEADER = (0, 130, 1920, 230)
SIZE = "1920x1080"
CACHE = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "quillbay")
MEDIA = os.environ.get("QUILLBAY_MEDIA") or os.path.join(CACHE, "media")
# Mesa's software rasteriser spreads each frame over every core and spins while it waits;
# two threads for both players is closer to a small box and steadier to measure.
ENV = {"LP_NUM_THREADS": os.environ.get("LP_NUM_THREADS", "2")}
FRAMES = re.compile(r"^(?:quillbay\.player: )?frames drawn (\d+) dropped (\d+) number (\d+) at (\d+)$", re.M)


def cpu_seconds(pid):
    """User + system CPU of a process and its threads, in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Ipc:
    """mpv's JSON IPC, for the floor's frame counters."""

    def __init__(self, path):
        self.path = path

    def get(self, prop):
        try:
            with socket.socket(socket.AF_UNIX) as c:
                c.settimeout(5)
                c.connect(self.path)
                c.sendall(json.dumps({"command": ["get_property", prop]}).encode() + b"\n")
                buf = b""
                while True:
                    chunk = c.recv(65536)
                    if not chunk:
                        return None
                    buf += chunk
                    for line in buf.split(b"\n")[:-1]:
                        msg = json.loads(line)
                        if "error" in msg and "event" not in msg:
                            return msg.get("data")
        except OSError:
            return None


def floor_round(hub_url, stream, settle, seconds):
    """mpv alone on the stream: (CPU in cores, drawn frames/s by its counters)."""
    x = e2e.Xvfb(SIZE)
    home = tempfile.mkdtemp(prefix="bench-player-mpv-")
    sock = os.path.join(home, "ipc")
    w, h = SIZE.split("x")
    env = dict(os.environ, DISPLAY=x.display, HOME=home, XDG_RUNTIME_DIR=home, **ENV)
    proc = subprocess.Popen(
        ["mpv", "--no-config", "--really-quiet", "--vo=gpu", "--gpu-sw=yes", "--hwdec=auto-safe",
         "--keep-open=yes", "--tls-verify=yes", f"--geometry={w}x{h}+0+0", "--no-border", "--no-osc",
         "--sub-visibility=no", "--audio-client-name=QuillbayTV", f"--input-ipc-server={sock}",
         hub_url + stream], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        ipc = Ipc(sock)
        e2e.wait_until(lambda: (ipc.get("time-pos") or 0) > 1, timeout=60, what="mpv alone to play")
        time.sleep(settle)

        def counters():
            return (ipc.get("estimated-frame-number") or 0) - (ipc.get("frame-drop-count") or 0), time.monotonic()
        n0, t0 = counters()
        c0 = cpu_seconds(proc.pid)
        time.sleep(seconds)
        c1 = cpu_seconds(proc.pid)
        n1, t1 = counters()
        return (c1 - c0) / (t1 - t0), (n1 - n0) / (t1 - t0)
    finally:
        proc.terminate()
        proc.wait()
        x.stop()
        shutil.rmtree(home, ignore_errors=True)


def frame_line(text, after_ms=0):
    found = [m for m in FRAMES.finditer(text) if int(m.group(4)) >= after_ms]
    return found[-1] if found else None


def sample_frames(proc, output, settle, seconds):
    """Settles, then CPU (cores) and drawn frames/s (None without frame lines) over `seconds`,
    read from a process that prints the player's frame lines."""
    time.sleep(settle)
    f0, t0, c0 = frame_line(output()), time.monotonic(), cpu_seconds(proc.pid)
    time.sleep(seconds)
    c1, t1 = cpu_seconds(proc.pid), time.monotonic()
    cpu = (c1 - c0) / (t1 - t0)
    if f0 is None:
        return cpu, None
    f1 = e2e.wait_until(lambda: frame_line(output(), int(f0.group(4)) + int(seconds * 1000)), timeout=30,
                        what="a frame count after the sample")
    return cpu, (int(f1.group(1)) - int(f0.group(1))) / ((int(f1.group(4)) - int(f0.group(4))) / 1000)


def embed_round(program, hub_url, stream, settle, seconds):
    """bench_player_floor on the stream: (CPU, drawn frames/s)."""
    x = e2e.Xvfb(SIZE)
    log = tempfile.NamedTemporaryFile("w+", prefix="bench-player-floor-", suffix=".log")
    proc = subprocess.Popen([program, "--size", SIZE, hub_url + stream],
                            env=dict(os.environ, DISPLAY=x.display, QT_QPA_PLATFORM="xcb", **ENV),
                            stdout=log, stderr=subprocess.STDOUT)
    try:
        def output():
            with open(log.name, errors="replace") as f:
                return f.read()
        try:
            e2e.wait_until(lambda: proc.poll() is not None or (lambda m: m and int(m.group(1)) > 25)(frame_line(output())),
                           timeout=120, what="the floor program to play")
        except AssertionError:
            sys.exit("bench_player: the floor program did not play:\n" + output()[-300:])
        if proc.poll() is not None:
            sys.exit("bench_player: the floor program stopped:\n" + output()[-2000:])
        return sample_frames(proc, output, settle, seconds)
    finally:
        proc.terminate()
        proc.wait()
        log.close()
        x.stop()


def app_round(hub_url, settle, seconds, news):
    """The real app on the first box's tape, or on the live news: (CPU, drawn frames/s or None,
    the stream it played)."""
    with e2e.Session("bench-player", hub_url=hub_url, size=SIZE,
                     env={"QUILLBAY_PLAYER_DEBUG": "1", **ENV}) as s:
        if news:
            s.wait_landing_focus()
            s.key("Return")   # the news door, focused first
        else:
            s.wait_for_text("REELHAVEN", timeout=30)
            time.sleep(1)   # the landing takes its first focus
            s.key("Right", "Right", "Return", delay=0.3)
            s.wait_for_text("tapes in stock", timeout=30, box=HEADER)
            s.key("Down", "Return", delay=0.5)
            s.wait_for_text("Push it in", timeout=30)
            time.sleep(1)   # the page takes its first focus as it opens
            s.key("Return")
        s.wait_until(lambda: "started at" in s.app_output(), timeout=60, what="the tape to start")
        m = re.search(r"^quillbay\.player: source (\S+)", s.app_output(), re.M)
        stream = m.group(1) if m else None
        cpu, drawn = sample_frames(s.app, s.app_output, settle, seconds)
        return cpu, drawn, stream


def spread(values, fmt="{:.2f}"):
    v = sorted(x for x in values if x is not None)
    if not v:
        return "n/a"
    return f"min {fmt.format(v[0])}  median {fmt.format(statistics.median(v))}  max {fmt.format(v[-1])}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=20.0, help="of each sample")
    ap.add_argument("--settle", type=float, default=3.0, help="after the first picture")
    ap.add_argument("--stream", help="the path the first box plays, when the app doesn't say it")
    ap.add_argument("--news", action="store_true", help="the live news, the tower kept on air, in place of a tape")
    ap.add_argument("--floor", default=os.path.join(e2e.BIN, "bench_player_floor"),
                    help="the floor program, when QUILLBAY_BIN's build has none")
    args = ap.parse_args()
    if not shutil.which("mpv"):
        sys.exit("bench_player: Debian's mpv is needed for the floor (scripts/setup.sh installs it)")
    subprocess.run([os.path.join(ROOT, "scripts", "make-media.sh")], check=True,
                   env=dict(os.environ, QUILLBAY_MEDIA=MEDIA))
    hub = e2e.Hub("--media", MEDIA, "--no-media-script")
    rows = []
    try:
        stream = args.stream
        if args.news:
            hub.tower_live()
            stream = json.loads(hub.get("/api/tv/status")[2])["news"]["hls_url"]
        for r in range(1, args.rounds + 1):
            if args.news:
                hub.tower_live()   # again: nothing of the round waits for the next broadcast
            cpu, drawn, said = app_round(hub.base_url, args.settle, args.seconds, args.news)
            stream = stream or said
            if not stream:
                sys.exit("bench_player: the app doesn't say what it played; give --stream")
            mpv, mpv_fps = floor_round(hub.base_url, stream, args.settle, args.seconds)
            embed, embed_fps = embed_round(args.floor, hub.base_url, stream, args.settle, args.seconds)
            rows.append(dict(cpu=cpu, drawn=drawn, mpv=mpv, mpv_fps=mpv_fps, embed=embed, embed_fps=embed_fps))
            shown = "n/a" if drawn is None else f"{drawn:.2f}"
            print(f"round {r}: CPU app {cpu:.3f}, floor program {embed:.3f} ({cpu / embed:.2f}x), mpv {mpv:.3f} "
                  f"({cpu / mpv:.2f}x); drawn/s app {shown}, floor program {embed_fps:.2f}, mpv {mpv_fps:.2f}",
                  flush=True)
    finally:
        hub.stop()

    def per_frame(row, floor, fps):
        return row["cpu"] / row["drawn"] / (row[floor] / row[fps]) if row["drawn"] and row[fps] else None
    print(f"\n{args.rounds} rounds of {args.seconds:.0f} s each, {SIZE}, {'the live news' if args.news else 'a tape'}, "
          f"stream {stream} (25 frames/s)")
    print(f"{'CPU, app / least embedding (goal <= %.1fx)' % GOAL:50s} {spread([r['cpu'] / r['embed'] for r in rows])}")
    print(f"{'CPU, app / mpv alone (goal <= %.1fx)' % GOAL:50s} {spread([r['cpu'] / r['mpv'] for r in rows])}")
    # A starved machine draws fewer frames than the tape has, each player its own share: CPU per
    # frame drawn is the steadier figure then.
    print(f"{'CPU per drawn frame, app / least embedding (goal <= %.1fx)' % GOAL:50s} "
          f"{spread([per_frame(r, 'embed', 'embed_fps') for r in rows])}")
    print(f"{'CPU per drawn frame, app / mpv alone (goal <= %.1fx)' % GOAL:50s} "
          f"{spread([per_frame(r, 'mpv', 'mpv_fps') for r in rows])}")
    print(f"{'CPU, app (cores)':50s} {spread([r['cpu'] for r in rows], '{:.3f}')}")
    print(f"{'CPU, least embedding (cores)':50s} {spread([r['embed'] for r in rows], '{:.3f}')}")
    print(f"{'CPU, mpv alone (cores)':50s} {spread([r['mpv'] for r in rows], '{:.3f}')}")
    print(f"{'drawn frames/s, app (goal 25)':50s} {spread([r['drawn'] for r in rows])}")
    print(f"{'drawn frames/s, least embedding':50s} {spread([r['embed_fps'] for r in rows])}")
    print(f"{'drawn frames/s, mpv alone (its frames less drops)':50s} {spread([r['mpv_fps'] for r in rows])}")


if __name__ == "__main__":
    main()
