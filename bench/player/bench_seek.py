#!/usr/bin/python3
"""Seeking on the demo hub, under Xvfb: from a digit key press in the playing tape player to the
new picture on screen, beside `mpv` alone seeking the same stream from the same key.

Both sides are timed the same way. The key is put into the X server straight from this process
(XTest: no helper program to start), into whichever window has the focus: the tape player's, or
mpv's, whose own key bindings are set to the same jumps (digit d: d tenths of the tape, an exact
seek). A jump is shown when the minutes of the clock the demo tapes burn into their picture
change on screen (the jumps are chosen so that they always do); the screen is read straight from
the X server (XGetImage of that small box, every 2 ms), so the figure is the picture's, not a
log line's. Also given: the player's own "seek landed" time (mpv's playback restart after the
seek command).

The two sides take turns in the same run, each round a fresh start of both (floor, app, floor,
app, ...); the goal is a ratio of each round's medians, printed as min/median/max over the rounds.

Run from build/bin: ./bench_seek.py [rounds]. Goal: press to new picture <= 1.5x mpv alone.
"""
import ctypes
import ctypes.util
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

ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 3
GOAL = 1.5
QML = os.path.join(ROOT, "tests", "player", "tapeplayer.qml")
CACHE = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "quillbay")
DEMO_MEDIA = os.environ.get("QUILLBAY_MEDIA") or os.path.join(CACHE, "media")
BENCH_ENV = {"LP_NUM_THREADS": os.environ.get("LP_NUM_THREADS", "2")}
# Digits in an order where each jump changes the clock's minutes on the 300-second tape "d".
DIGITS = "3610840527"
SETTLE = 1.2   # between jumps: the picture plays on a while before the next key


class Screen:
    """The X server seen from here: a box of the root window read with XGetImage, and keys
    pressed with XTest into the window that has the focus."""

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                    ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

    def __init__(self, display):
        x = ctypes.CDLL(ctypes.util.find_library("X11"))
        xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(Screen.XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(Screen.XImage)]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XFlush.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x, self.xtst = x, xtst
        self.display = x.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display}")
        self.root = x.XDefaultRootWindow(self.display)

    def close(self):
        self.x.XCloseDisplay(self.display)

    def grab(self, box):
        l, t, r, b = box
        im = self.x.XGetImage(self.display, self.root, l, t, r - l, b - t, 0xFFFFFFFF, 2)   # ZPixmap
        data = ctypes.string_at(im.contents.data, im.contents.bytes_per_line * im.contents.height)
        self.x.XDestroyImage(im)
        return data

    def keycode(self, name):
        return self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))

    def press(self, code, down):
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x.XFlush(self.display)


def minutes_box(session):
    """Where the minutes of the burnt-in clock ("00:01:23.400") stand on screen: the clock is read
    by OCR as one line to the right of the tape's name."""
    from PIL import ImageOps
    left, top = 900, 30
    for _ in range(40):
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


def jumps(session):
    """Each digit of DIGITS pressed in the focused window; seconds from each press until the
    minutes on screen change."""
    screen = Screen(session.x.display)
    try:
        box = minutes_box(session)
        out = []
        for digit in DIGITS:
            code = screen.keycode(digit)
            before = screen.grab(box)
            t0 = time.perf_counter()
            screen.press(code, True)
            screen.press(code, False)
            changed = None
            while time.perf_counter() - t0 < 10:
                if screen.grab(box) != before:
                    changed = time.perf_counter() - t0
                    break
                time.sleep(0.002)
            if changed is None:
                raise RuntimeError(f"the picture never changed after {digit}")
            out.append(changed)
            time.sleep(SETTLE)
        return out
    finally:
        screen.close()


def ours(session, tape_id, stream):
    """The tape player (its screen in the test harness window) on the tape: the digit jumps."""
    session.start_process([os.path.join(BIN, "quillbay-screen-host"), "--qml", QML, "--hub", session.hub_url,
                           "--id", str(tape_id), "--stream", stream])
    try:
        session.wait_until(lambda: "harness:" in session.app_output() or "Push it in" in session.text(),
                           timeout=30, what="the harness window")
        session.key("Return")
        session.wait_until(lambda: "first picture" in session.app_output(), timeout=60, what="the first picture")
        time.sleep(1.5)
        shown = jumps(session)
        landed = [float(v) / 1000 for v in re.findall(r"seek landed at [\d.]+ after (\d+) ms",
                                                       session.app_output())]
        return shown, landed
    finally:
        session.quit_app()


def floor(session, stream_url):
    """mpv alone on the same stream in a window of the same size, its digit keys bound to the
    same jumps as the tape player's (exact seeks, as the player's)."""
    w, h = session.size.split("x")
    with tempfile.TemporaryDirectory() as home:
        conf = os.path.join(home, "input.conf")
        with open(conf, "w") as f:
            for d in range(10):
                f.write(f"{d} seek {d * 10} absolute-percent+exact\n")
        args = ["mpv", "--no-config", "--really-quiet", "--vo=gpu", "--gpu-sw=yes", "--hwdec=auto-safe",
                "--keep-open=yes", "--hr-seek=yes", f"--geometry={w}x{h}+0+0", "--no-border", "--no-osc",
                "--no-input-default-bindings", f"--input-conf={conf}", stream_url]
        saved = session.extra_env
        session.extra_env = dict(saved, HOME=home)
        try:
            session.start_process(args)
        finally:
            session.extra_env = saved
        try:
            time.sleep(3)
            return jumps(session)
        finally:
            session.quit_app()


def spread(samples, scale=1000, fmt="6.0f"):
    samples = sorted(samples)
    return (f"min {samples[0] * scale:{fmt}}  median {statistics.median(samples) * scale:{fmt}}  "
            f"max {samples[-1] * scale:{fmt}}")


def main():
    if not shutil.which("mpv"):
        sys.exit("bench_seek: Debian's mpv is needed for the floor (scripts/setup.sh installs it)")
    subprocess.run([os.path.join(ROOT, "scripts", "make-media.sh")], check=True,
                   env=dict(os.environ, QUILLBAY_MEDIA=DEMO_MEDIA))
    with open(os.path.join(ROOT, "tools", "hub", "data", "catalogue.json")) as f:
        tape = next(t["id"] for t in json.load(f)["tapes"] if t.get("stream") == "d")

    ratios, all_ours, all_floor, all_landed = [], [], [], []
    with e2e.Session(name="bench-seek", hub_args=("--media", DEMO_MEDIA, "--no-media-script"),
                     env={"QUILLBAY_PLAYER_DEBUG": "1", **BENCH_ENV}, start_app=False) as s:
        stream = json.loads(s.hub.get(f"/api/tv/tape/{tape}")[2])["stream_url"]
        for r in range(ROUNDS):
            base = floor(s, s.hub_url + stream)
            shown, landed = ours(s, tape, stream)
            ratio = statistics.median(shown) / statistics.median(base)
            print(f"round {r + 1}: mpv alone median {statistics.median(base) * 1000:5.0f} ms, "
                  f"ours {statistics.median(shown) * 1000:5.0f} ms: {ratio:.2f}x", flush=True)
            ratios.append(ratio)
            all_floor += base
            all_ours += shown
            all_landed += landed
        n = len(all_ours)
        print(f"{'press to new picture, mpv alone (ms)':44s} {spread(all_floor)}   ({n} jumps)")
        print(f"{'press to new picture, our player (ms)':44s} {spread(all_ours)}   ({n} jumps)")
        if all_landed:
            print(f"{'seek command to mpv restart, ours (ms)':44s} {spread(all_landed)}   ({len(all_landed)} jumps)")
        print(f"{'ours / mpv alone, per round':44s} {spread(ratios, 1, '6.2f')}   goal <= {GOAL}x "
              f"({ROUNDS} rounds)")


if __name__ == "__main__":
    main()
