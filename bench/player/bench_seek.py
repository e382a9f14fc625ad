#!/usr/bin/python3
"""Seeking on the demo hub, under Xvfb: from a digit key press in the playing tape player to the
new picture on screen, beside `mpv` alone seeking the same stream (exact and keyframe seeks).

The demo tapes burn their running time into the picture; a jump is shown when the minutes of that
clock change on screen (jumps are chosen so they always do). The screen is read straight from the
X server (XGetImage of that small box, every 2 ms), so the figure is the picture's, not a log line's.
Also given: the player's own "seek landed" time (mpv's playback restart after the seek command).

Run from build/bin: ./bench_seek.py [rounds]. Target: press to new picture <= 1 s.
"""
import ctypes
import ctypes.util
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

BIN = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(BIN, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
os.environ.setdefault("QUILLBAY_BIN", BIN)
import quillbay_e2e as e2e  # noqa: E402

ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 2
QML = os.path.join(ROOT, "tests", "player", "tapeplayer.qml")
CACHE = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "quillbay")
DEMO_MEDIA = os.environ.get("QUILLBAY_MEDIA") or os.path.join(CACHE, "media")
BENCH_ENV = {"LP_NUM_THREADS": os.environ.get("LP_NUM_THREADS", "2")}
# Digits in an order where each jump changes the clock's minutes on the 300-second tape "d".
DIGITS = "3610840527"


class Screen:
    """A box of the X root window, read with XGetImage."""

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                    ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

    def __init__(self, display):
        x = ctypes.CDLL(ctypes.util.find_library("X11"))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(Screen.XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(Screen.XImage)]
        self.x = x
        self.display = x.XOpenDisplay(display.encode())
        self.root = x.XDefaultRootWindow(self.display)

    def grab(self, box):
        l, t, r, b = box
        im = self.x.XGetImage(self.display, self.root, l, t, r - l, b - t, 0xFFFFFFFF, 2)   # ZPixmap
        data = ctypes.string_at(im.contents.data, im.contents.bytes_per_line * im.contents.height)
        self.x.XDestroyImage(im)
        return data


def minutes_box(session):
    """Where the minutes of the burnt-in clock ("00:01:23.400") stand on screen: the clock is read
    by OCR as one line to the right of the tape's name."""
    from PIL import ImageOps
    left, top = 900, 30
    for _ in range(20):
        img = session.screenshot("clock").crop((left, top, 1920, 220))
        path = os.path.join(session.tmp, "clock.png")
        ImageOps.invert(img.convert("L")).save(path)
        tsv = subprocess.run(["tesseract", path, "-", "--psm", "7", "tsv"], capture_output=True, text=True).stdout
        for line in tsv.splitlines()[1:]:
            cols = line.split("\t")
            if len(cols) == 12 and re.fullmatch(r"\d\d:\d\d:\d\d\.\d+", cols[11].strip()):
                l, t, w, h = (int(c) for c in cols[6:10])
                per = w / len(cols[11].strip())
                return left + int(l + 3 * per), top + t, left + int(l + 5 * per), top + t + h
        time.sleep(0.3)
    raise RuntimeError("no clock found in the picture")


def time_to_change(screen, box, act, timeout=5):
    """Seconds from act() until the box's pixels change."""
    before = screen.grab(box)
    t0 = time.perf_counter()
    act()
    while time.perf_counter() - t0 < timeout:
        if screen.grab(box) != before:
            return time.perf_counter() - t0
        time.sleep(0.002)
    raise RuntimeError("the picture never changed")


def figures(name, samples, scale=1000, unit="ms"):
    samples = sorted(samples)
    print(f"{name:52s} median {statistics.median(samples) * scale:6.0f} {unit}   "
          f"p90 {samples[int(len(samples) * 0.9) - 1] * scale:6.0f}   max {samples[-1] * scale:6.0f}   "
          f"({len(samples)} jumps)")


def ours(tape_id):
    with e2e.Session(name="bench-seek", hub_args=("--media", DEMO_MEDIA, "--no-media-script"),
                     env={"QUILLBAY_PLAYER_DEBUG": "1", **BENCH_ENV}, start_app=False) as s:
        stream = json.loads(s.hub.get(f"/api/tv/tape/{tape_id}")[2])["stream_url"]
        s.app_log = open(os.path.join(s.tmp, "app.log"), "w")
        s.app = subprocess.Popen(
            [os.path.join(BIN, "quillbay-screen-host"), "--qml", QML, "--hub", s.hub_url,
             "--id", str(tape_id), "--stream", stream], env=s.env(), stdout=s.app_log, stderr=subprocess.STDOUT)
        s.window = s._wait_window()
        time.sleep(0.5)
        s.key("Return")
        s.wait_until(lambda: "first picture" in s.app_output(), what="the first picture")
        time.sleep(1.5)
        screen = Screen(s.x.display)
        box = minutes_box(s)
        shown = []
        for digit in DIGITS * ROUNDS:
            shown.append(time_to_change(screen, box, lambda: s._xdotool("key", digit)))
            time.sleep(1.2)
        landed = [float(v) / 1000 for v in re.findall(r"seek landed at [\d.]+ after (\d+) ms", s.app_output())]
        s.quit_app()
        return shown, landed, stream


def floor(session, stream_url, flags):
    """mpv alone on the same stream in a window of the same size, seeking over its IPC socket."""
    display_env, size = session.env(), session.size
    with tempfile.TemporaryDirectory() as home:
        sock = os.path.join(home, "mpv.sock")
        w, h = size.split("x")
        proc = subprocess.Popen(
            ["mpv", "--no-config", "--really-quiet", "--vo=gpu", "--gpu-sw=yes", "--hwdec=auto-safe",
             "--keep-open=yes", "--hr-seek=yes", f"--geometry={w}x{h}+0+0", "--no-border", "--no-osc",
             f"--input-ipc-server={sock}", stream_url],
            env=dict(display_env, HOME=home), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            for _ in range(100):
                if os.path.exists(sock):
                    break
                time.sleep(0.1)
            time.sleep(3)
            ipc = socket.socket(socket.AF_UNIX)
            ipc.connect(sock)
            box = minutes_box(session)
            screen = Screen(session.x.display)
            out = []
            for digit in DIGITS * ROUNDS:
                to = int(digit) * 30   # the tape runs 300 s
                cmd = json.dumps({"command": ["seek", str(to), flags]}) + "\n"
                out.append(time_to_change(screen, box, lambda: ipc.sendall(cmd.encode())))
                time.sleep(1.2)
            ipc.close()
            return out
        finally:
            proc.terminate()
            proc.wait()


def main():
    if not shutil.which("mpv"):
        sys.exit("bench_seek: Debian's mpv is needed for the floor (scripts/setup.sh installs it)")
    subprocess.run([os.path.join(ROOT, "scripts", "make-media.sh")], check=True,
                   env=dict(os.environ, QUILLBAY_MEDIA=DEMO_MEDIA))
    with open(os.path.join(ROOT, "tools", "hub", "data", "catalogue.json")) as f:
        tape = next(t["id"] for t in json.load(f)["tapes"] if t.get("stream") == "d")

    shown, landed, stream = ours(tape)
    figures("digit press to new picture, our player (exact)", shown)
    figures("seek command to mpv's restart, our player", landed)

    with e2e.Session(name="bench-seek-floor", hub_args=("--media", DEMO_MEDIA, "--no-media-script"),
                     env=BENCH_ENV, start_app=False) as s:
        for flags in ("absolute+exact", "absolute+keyframes"):
            figures(f"seek to new picture, mpv alone ({flags})", floor(s, s.hub_url + stream, flags))


if __name__ == "__main__":
    main()
