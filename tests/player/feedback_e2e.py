"""What the tape player tells the viewer, end to end: a real window under Xvfb (the screen host's
stand-in tape page presenting TapePlayerView), the demo hub serving the player test media, real
keys, screenshots and OCR, and the player's debug lines for what a picture can't show.

    feedback_e2e.py CASE      CASE: one_caption_after_seeks, loading_a_slow_stream

Environment: QUILLBAY_BIN (build/bin), PLAYER_MEDIA (made by make_tapes.sh; variant "d" runs 420 s).
"""
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MEDIA = os.environ.get("PLAYER_MEDIA") or os.path.join(e2e.ARTIFACTS, "player-media")
HARNESS_QML = os.path.join(HERE, "tapeplayer.qml")
PAPER = (236, 224, 196)
CAPTIONS = (96, 560, 1824, 1030)    # where captions stand: low on the picture, title-safe


def long_tapes():
    """The demo catalogue's 420-second tapes: (id, captioned)."""
    with open(os.path.join(ROOT, "tools", "hub", "data", "catalogue.json")) as f:
        tapes = json.load(f)["tapes"]
    out = []
    for t in tapes:
        if t.get("stream") == "d":
            tr = t.get("transcript") or {}
            out.append((t["id"], tr.get("status") == "archived" and bool((tr.get("text") or "").split())))
    return out


class Player(e2e.Session):
    """One hub on the player media and the stand-in tape page, relaunched per tape."""

    def __init__(self, name, state=None):
        super().__init__(name=name, hub_args=("--media", MEDIA, "--no-media-script"),
                         env={"QUILLBAY_PLAYER_DEBUG": "1"}, start_app=False)
        self.state = state or {}

    def play(self, tape_id, start=0.0):
        if self.state:
            os.makedirs(os.path.join(self.config_home, "quillbay"), exist_ok=True)
            with open(os.path.join(self.config_home, "quillbay", "resume.ini"), "w") as f:
                f.write("[General]\n" + "".join(f"{k}={v}\n" for k, v in self.state.items()))
        stream = json.loads(self.hub.get(f"/api/tv/tape/{tape_id}")[2]).get("stream_url") or ""
        self.start_process([os.path.join(e2e.BIN, "quillbay-screen-host"), "--qml", HARNESS_QML,
                            "--hub", self.hub_url, "--id", str(tape_id), "--stream", stream,
                            "--start", str(start), "--tapetitle", f"Test tape {tape_id}"])
        self.key("Return")   # "Push it in"

    def lines(self, what):
        return re.findall(r"^quillbay\.player: " + re.escape(what) + r" ?(.*)$", self.app_output(), re.M)

    def wait_line(self, what, timeout=60, where=lambda v: True, after=0):
        return self.wait_until(lambda: next((v for v in self.lines(what)[after:] if where(v)), None),
                               timeout=timeout, interval=0.05, what=f"quillbay.player: {what}")

    def __exit__(self, *exc):
        if exc[0] is not None:
            said = [l for l in self.app_output().splitlines() if l.startswith(("quillbay.player:", "qml:", "harness:"))]
            print(f"--- {self.name}: player lines\n" + "\n".join(said[-60:]), file=sys.stderr)
        return super().__exit__(*exc)


def caption_lines(s, shot):
    """The caption's lines of text as OCR reads them (lines of three letters or more)."""
    from PIL import ImageOps
    path = os.path.join(s.tmp, "caption.png")
    ImageOps.invert(shot.crop(CAPTIONS).convert("L")).save(path)
    out = subprocess.run(["tesseract", path, "-", "--psm", "6"], capture_output=True, text=True).stdout
    lines = [re.sub(r"\s+", " ", l).strip() for l in out.splitlines()]
    # the bar's hint and clock stand in the same region while it shows
    return [l for l in lines if re.search(r"[A-Za-z]{3}", l) and not re.search(r"INFO|\d:\d\d", l)]


def case_one_caption_after_seeks():
    # Captions on, a tape resumed late in its running time, then jumps back and forth with the
    # digits as it plays: after each one caption stands on the picture, never copies of it
    # stacked, and jumps back towards the start show theirs too.
    tape = next(t for t, captioned in long_tapes() if captioned)
    with Player("one-caption", state={"captions": "on"}) as s:
        s.play(tape, start=160)
        s.wait_line("started at")
        s.wait_line("captions file", timeout=30)
        for n, digit in enumerate(["1", "5", "5", "5", "5", "2", "8", "1"]):
            landed = len(s.lines("seek landed at"))
            s.key(digit)
            s.wait_line("seek landed at", after=landed)

            def caption():
                shot = s.screenshot(f"after-seek-{n}")
                found = caption_lines(s, shot)
                return (shot, found) if found else None
            shot, found = s.wait_until(caption, timeout=30, what=f"a caption after jump {n} ({digit})")
            words = " ".join(found).split()
            # A caption is a few words on one or two lines; stacked copies repeat its lines.
            assert len(found) <= 2 and len(found) == len(set(found)), (digit, found, shot.path)
            assert len(words) <= 16, (digit, found, shot.path)


def case_loading_a_slow_stream():
    # Every segment answers after 40 s: from the first frame until the first picture the screen
    # names the tape and says it is loading; a key shows the bar with a busy sign, never the
    # paused (or playing) glyph over nothing.
    tape = next(t for t, _ in long_tapes())
    with Player("slow-stream") as s:
        s.hub.fault(f"/streams/{tape}/seg_*", delay_ms=40000)
        s.play(tape)
        centre = (300, 300, 1620, 800)
        s.wait_until(lambda: "Loading" in s.text(box=centre), timeout=60, what="the loading card")
        assert not s.lines("started at"), "the stream was not slow"
        s.key("Up")   # any key: the bar shows
        shots = 0
        while True:
            shot = s.screenshot(f"loading-{shots}")
            if s.lines("started at"):
                break   # the picture may have come while the shot was taken
            seen = s.text(shot, box=centre)
            assert "Test tape" in seen and "Loading" in seen, (seen, shot.path)
            for spot in [(140, 884), (128, 884), (148, 884)]:   # the triangle, the pause bars
                assert not e2e.close(e2e.pixel(shot, *spot), PAPER, 40), (spot, shot.path)
            shots += 1
        s.wait_line("started at")

        def playing():
            shot = s.screenshot("playing")
            return shot if "Loading" not in s.text(shot) else None
        s.wait_until(playing, timeout=60, what="the loading card to go with the first picture")


if __name__ == "__main__":
    subprocess.run([os.path.join(HERE, "make_tapes.sh"), MEDIA], check=True)
    globals()["case_" + sys.argv[1]]()
    print("ok")
