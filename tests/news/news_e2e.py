"""The news channel end to end: the real window against the demo hub, its tower forced live
or dark through the hub's control endpoint, driven by real keys, read from the screen."""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quillbay_e2e import BIN, Session, close, pixel, deadline as e2e_deadline  # noqa: E402

GREY, BLUE, SIGNAL_RED, GOLD = (192, 192, 192), (0, 0, 192), (217, 43, 43), (255, 203, 45)
STATUS_BOX = (460, 995, 1460, 1045)   # the landing screen's status line
RULE = (960, 146)                      # the landing masthead's gold rule
NEWS_OUTSIDE = (298, 600)              # just left of the news door: walnut only when it is focused
CARD_STATUS = (440, 728, 1480, 790)    # the standby card's status line
STRIP = (0, 0, 1100, 82)               # the tuner strip
DOOR_TAGLINE = (320, 700, 950, 748)    # the news door's tagline on the landing screen
BAND = (0, 1016, 1920, 1080)           # the ticker band along the bottom edge
PAPER = (236, 224, 196)
CAPTIONS = (240, 850, 1680, 1014)     # where captions stand, low on the picture, above the band
# Words the demo hub's news captions say and the picture itself never shows.
CAPTION_WORDS = {"evening", "welcome", "harbor", "commission", "dredging", "contract", "commissioners",
                 "second", "vote", "city", "hall", "budget", "hearing", "residents", "parking", "rules",
                 "school", "board", "routes", "thursday", "weather", "fog", "water", "clearing", "morning",
                 "every", "meeting", "tape", "reelhaven", "video", "shop", "spoke", "against"}
CYCLE = 6 + 6  # the watch's sleep plus room for its two requests and a loaded machine


def mpv_threads(pid):
    """Threads of libmpv in the app process (mpv names its threads "mpv/...")."""
    names = []
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                names.append(f.read().strip())
        except OSError:
            pass
    return [n for n in names if n.startswith("mpv")]


def standby_shown(img):
    # The demo stream is itself a test pattern, so tell the card by its colour bars together
    # with the red ticker band along the bottom edge.
    return (close(pixel(img, 100, 500), GREY, 14) and close(pixel(img, 1820, 500), BLUE, 14)
            and close(pixel(img, 4, 1076), SIGNAL_RED, 16) and close(pixel(img, 1915, 1076), SIGNAL_RED, 16))


def red_in(img, box):
    return any(close(p, SIGNAL_RED, 30) for p in img.crop(box).getdata())


def lower_third_tag(img):
    """Is the red LIVE tag at the lower left?"""
    return any(close(pixel(img, x, y), SIGNAL_RED, 16) for x in range(75, 200, 8) for y in range(780, 1000, 4))


class NewsSession(Session):
    """A session that prints the app's own output when a check fails inside it."""

    def __exit__(self, kind, value, tb):
        if kind is not None:
            print("--- quillbaytv output ---\n" + self.app_output()[-4000:])
        return super().__exit__(kind, value, tb)


def open_news(s):
    """From the landing screen, once it has loaded, through the news door (focused first)."""
    s.wait_for_text("to refresh", timeout=30, box=STATUS_BOX)
    s.wait_until(lambda: pixel(s.screenshot(), *NEWS_OUTSIDE)[0] > pixel(s.screenshot(), *NEWS_OUTSIDE)[2] + 10,
                 timeout=10, what="the news door to take focus")
    s.key("Return", delay=0.6)
    s.wait_until(lambda: not close(pixel(s.screenshot(), *RULE), GOLD, 20), timeout=5,
                 what="the news screen to cover the landing")


def open_standby(s):
    """Starts the app, opens the news screen and waits for the standby card's status line."""
    s.launch()
    open_news(s)
    s.wait_for_text("TRANSMISSION WILL RESUME", timeout=30, box=CARD_STATUS)


def back_to_landing(s):
    s.key("Escape", delay=0.6)
    s.wait_until(lambda: close(pixel(s.screenshot(), *RULE), GOLD, 20), timeout=5, what="the landing screen")


def read_clock(s):
    """(seconds on the countdown clock or None, a moment before the screen was taken, one after)."""
    before = time.monotonic()
    img = s.screenshot().crop((560, 460, 1360, 565)).convert("L")
    after = time.monotonic()
    # Copper digits on the dark card: dark text on white for the OCR.
    img = img.point(lambda v: 0 if v > 70 else 255)
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        img.save(f.name)
        out = subprocess.run(["tesseract", f.name, "-", "--psm", "7", "-c",
                              "tessedit_char_whitelist=0123456789:d "], capture_output=True, text=True).stdout
    return clock_value(out.replace(" :", ":").replace(": ", ":")), before, after


def clock_value(text):
    """Seconds shown by the countdown clock in an OCR text, or None."""
    m = re.search(r"(?:(\d+)d )?(\d\d):(\d\d):(\d\d)", text)
    if not m:
        return None
    d, h, mi, se = (int(g or 0) for g in m.groups())
    return ((d * 24 + h) * 60 + mi) * 60 + se


def band_words(s, img):
    """Words on the ticker band, left to right: [(text, x)]. The paper-coloured letters become
    black on white for the OCR."""
    band = img.crop(BAND).convert("RGB")
    mask = band.point(lambda v: 0).convert("L")
    mask.putdata([0 if close(p, PAPER, 60) else 255 for p in band.getdata()])
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        mask.save(f.name)
        out = subprocess.run(["tesseract", f.name, "-", "--psm", "7", "tsv"], capture_output=True,
                             text=True).stdout
    words = []
    for line in out.splitlines()[1:]:
        cols = line.split("\t")
        if len(cols) == 12 and cols[11].strip():
            words.append((cols[11].strip().upper(), int(cols[6])))
    return words


def band_quarters_lit(img):
    """Whether each quarter of the band holds some letters (no blank stretch of band)."""
    band = img.crop(BAND)
    return all(any(close(band.getpixel((x, y)), PAPER, 40) for x in range(q * 480, q * 480 + 480, 2)
                   for y in range(8, 40, 2)) for q in range(4))


# Five lines; the last starts about 230 characters in, past the 2W (about 204 characters at 1920)
# that a left edge running from W to -W ever brings into the band.
TICKER = ["ALPHA COUNCIL MEETS ON THE HARBOR DREDGING PLAN TONIGHT",
          "BRAVO LIBRARY HOURS EXTENDED THROUGH THE WINTER BREAK",
          "CHARLIE FERRY SCHEDULE CHANGES TAKE EFFECT ON MONDAY",
          "DELTA SCHOOL BOARD HEARS THE BUS ROUTE PROPOSAL",
          "OMEGA LAST STORY OF THE DAY"]
MARKERS = ["ALPHA", "BRAVO", "CHARLIE", "DELTA", "OMEGA"]


def test_ticker_shows_every_line_without_a_gap():
    with NewsSession("news-ticker", start_app=False) as s:
        s.hub.tower_dark(seconds=7200)
        s.hub.news(ticker=TICKER)
        open_standby(s)
        # At 160 points a second one pass of this text (about 4,500 points) takes under 30 s.
        # Several passes at most: a busy machine takes fewer pictures of each.
        seen, seam, end = set(), False, time.monotonic() + e2e_deadline(120)
        while time.monotonic() < end and not (seen == set(MARKERS) and seam):
            img = s.screenshot("ticker")
            assert band_quarters_lit(img), "a stretch of the ticker band is blank: " + img.path
            markers = [(w, x) for w, x in band_words(s, img) if w in MARKERS]
            seen |= {w for w, _ in markers}
            # Left to right the lines come in order, OMEGA followed by ALPHA of the next pass.
            for (a, xa), (b, xb) in zip(markers, markers[1:]):
                assert xa < xb and MARKERS.index(b) == (MARKERS.index(a) + 1) % 5, (markers, img.path)
            seam |= [w for w, _ in markers[:2]] == ["OMEGA", "ALPHA"]
        assert seen == set(MARKERS), f"lines never shown: {set(MARKERS) - seen}"
        assert seam, "the last line was never followed by the first on screen"


def test_dark_then_live_then_dark():
    with NewsSession("news-tower", start_app=False) as s:
        s.hub.tower_dark(seconds=7200)
        # Hold the first probe back (the probe gives up after 8 s) so the checking line shows.
        s.hub.fault("/live/news/index.m3u8", delay_ms=7000, times=1)
        s.launch()
        # The news door as open_news opens it, the pictures taken from the key on: the checking
        # line is up for the 7 s its probe is held.
        s.wait_for_text("to refresh", timeout=30, box=STATUS_BOX)
        s.wait_until(lambda: pixel(s.screenshot(), *NEWS_OUTSIDE)[0] > pixel(s.screenshot(), *NEWS_OUTSIDE)[2] + 10,
                     what="the news door to take focus")
        s.key("Return", delay=0)
        assert s.glimpse("CHECKING THE TOWER", box=CARD_STATUS, seconds=7,
                         after=lambda img: probe_asked(s, "/live/news/index.m3u8")), "no checking line"
        s.wait_for_text("TRANSMISSION WILL RESUME", timeout=30, box=CARD_STATUS)
        img = s.screenshot("standby")
        assert standby_shown(img)
        first, t0, _ = read_clock(s)
        assert first is not None and 7000 < first <= 7200, first
        # Ticking down once a second: once it has moved, it lost no more seconds than went by.
        later, _, t1 = s.wait_until(lambda: (lambda r: r if r[0] is not None and r[0] < first else None)(read_clock(s)),
                                    what="the clock to tick")
        assert first - later <= (t1 - t0) + 1, (first, later, t1 - t0)

        # On air while watched: picture and lower third within one cycle.
        s.hub.tower_live()
        s.wait_until(lambda: lower_third_tag(s.screenshot()) and not standby_shown(s.screenshot()),
                     timeout=CYCLE, what="the live picture with its lower third")
        assert len(mpv_threads(s.app.pid)) >= 1, "no player is running"
        s.screenshot("live")
        # The panel leaves (after eight seconds) and stays away.
        img = s.wait_until(lambda: (lambda i: i if not lower_third_tag(i) else None)(s.screenshot("live-clean")),
                           timeout=30, what="the lower third to leave")
        assert not standby_shown(img)
        time.sleep(CYCLE)   # a watch cycle in which it must not come back
        assert not lower_third_tag(s.screenshot()), "the lower third came back"

        # Captions: the C key shows the anchor's words low on the picture, and takes them away.
        def caption_words():
            return CAPTION_WORDS & set(re.findall(r"[a-z]+", s.text(box=CAPTIONS).lower()))
        assert not caption_words(), "captions before they were asked for"
        s.key("c")
        s.wait_until(lambda: len(caption_words()) >= 2, timeout=8, what="live captions")
        s.screenshot("live-captions")
        s.key("c")
        s.wait_until(lambda: not caption_words(), timeout=5, what="the captions to go")

        # The stream stops: the card is back within a cycle and the player is gone.
        s.hub.tower_dark(seconds=7200)
        s.wait_until(lambda: standby_shown(s.screenshot()), timeout=CYCLE, what="the standby card")
        s.wait_for_text("TRANSMISSION WILL RESUME", timeout=10, box=CARD_STATUS)
        s.wait_until(lambda: not mpv_threads(s.app.pid), timeout=5, what="the player to go")

        # Live again, then leave: no player survives the screen.
        s.hub.tower_live()
        s.wait_until(lambda: lower_third_tag(s.screenshot()), timeout=CYCLE, what="live again")
        back_to_landing(s)
        s.wait_until(lambda: not mpv_threads(s.app.pid), timeout=5, what="no player after leaving")
        time.sleep(CYCLE)   # a watch cycle in which no player may start
        assert not mpv_threads(s.app.pid), "a player started after the screen was gone"


def test_tuner_strip():
    with NewsSession("news-strip", start_app=False) as s:
        s.hub.tower_dark(seconds=7200)
        s.hub.channel("weather", True)
        open_standby(s)
        seen = s.text(box=STRIP)
        for label in ("CHANNELS", "Weather Radar", "Harbor Cam"):
            assert label.lower() in seen.lower(), (label, seen)
        img = s.screenshot("strip")
        # The current station's number is red: the built-in 5 comes first.
        assert red_in(img, (195, 15, 240, 65)) and not red_in(img, (455, 15, 505, 65))

        # Picking the station already tuned changes nothing: no checking line comes back.
        s.hub.fault("/live/news/index.m3u8", delay_ms=3000, times=1)
        s.key("Return")
        time.sleep(0.8)   # a window for a checking line to show; a slow machine can't fail it
        assert "CHECKING" not in s.text(box=CARD_STATUS).upper()
        s.hub.clear_faults()

        # Another station: checking at once, then its own picture. (Its probe is held 7 s, the
        # time the checking line has to be read.)
        s.hub.fault("/live/weather/index.m3u8", delay_ms=7000, times=1)
        s.key("Right")
        s.key("Return", delay=0)
        assert s.glimpse("CHECKING THE TOWER", box=CARD_STATUS, seconds=7,
                         after=lambda img: probe_asked(s, "/live/weather/index.m3u8")), "no checking line"
        s.wait_until(lambda: lower_third_tag(s.screenshot()), timeout=CYCLE, what="the weather picture")
        img = s.screenshot("strip-weather")
        # Station 7 is now the current one: its number is the red one on the strip.
        assert red_in(img, (455, 15, 505, 65)) and not red_in(img, (195, 15, 240, 65))


NUMBER_BOXES = {"5": (195, 15, 240, 65), "7": (455, 15, 505, 65), "12": (725, 15, 765, 65)}   # on the strip
ENTRY = (1500, 80, 1920, 260)   # the number being entered, top right


def entry_shown(s, img=None):
    """Digits of the number being entered, by OCR: its paper-white digits (the picture behind
    may be any colour but white) read dark on white."""
    img = (img or s.screenshot()).crop(ENTRY)
    img.putdata([(0, 0, 0) if min(p) > 170 else (255, 255, 255) for p in img.getdata()])
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        img.save(f.name)
        out = subprocess.run(["tesseract", f.name, "-", "--psm", "7", "-c", "tessedit_char_whitelist=0123456789"],
                             capture_output=True, text=True).stdout
    return out.strip()


def tuned(s):
    """The station whose number is red on the strip (None for none or more than one)."""
    img = s.screenshot()
    red = [n for n, box in NUMBER_BOXES.items() if red_in(img, box)]
    return red[0] if len(red) == 1 else None


def test_channel_keys():
    with NewsSession("news-channels", start_app=False) as s:
        s.hub.tower_dark(seconds=7200)
        open_standby(s)
        assert tuned(s) == "5"
        # Channel up and down (Page Up / Page Down) walk the strip's stations, round.
        for key, then in [("Prior", "7"), ("Prior", "12"), ("Prior", "5"), ("Next", "12"), ("Next", "7")]:
            s.key(key)
            s.wait_until(lambda: tuned(s) == then, timeout=5, what=f"station {then} after {key}")
        # Digits tune once they stop coming: 1 then 2 is 12 (not 1, then 2), shown as typed.
        # Both digits in one go, and pictures taken for a while at once, read afterwards: the
        # entry shows for 1.5 s after the last digit, and reading takes longer than that on a
        # busy machine.
        s._xdotool("key", "--clearmodifiers", "--delay", "100", "1", "2")
        end, shots = time.monotonic() + 2.5, []
        while time.monotonic() < end:
            shots.append(s.screenshot("entry"))
        seen = [entry_shown(s, img) for img in shots]
        # Shown as typed: both digits, or (when a starved machine drew only the first in
        # time) the first, and never anything else.
        assert seen and set(seen) <= {"1", "12", ""} and seen != [""] * len(seen), seen
        s.wait_until(lambda: tuned(s) == "12", timeout=5, what="station 12 after 1, 2")
        s.key("5")
        s.wait_until(lambda: tuned(s) == "5", timeout=5, what="station 5")
        # A number no station has changes nothing.
        s.key("9", "9", delay=0.2)
        s.wait_until(lambda: entry_shown(s) == "", what="the entry to go")
        assert tuned(s) == "5"


def probe_asked(s, path):
    """Whether the one-time fault held on path has been taken: its request is in, and its
    answer is held from then for the fault's delay."""
    return not any(f["path"] == path for f in s.hub.state()["faults"])


def watch_fetched(s):
    """Until the app has asked for the status once more: a one-time fault that only delays
    the answer by a millisecond is spent by that request."""
    s.hub.fault("/api/tv/status", delay_ms=1, times=1)
    s.wait_until(lambda: probe_asked(s, "/api/tv/status"), timeout=CYCLE * 3, what="the watch's next status")


def test_doors_follow_the_watch():
    with NewsSession("news-doors", start_app=False) as s:
        s.hub.tower_dark(seconds=7200)
        open_standby(s)
        # The hub's status changes while the news screen is up; only its watch fetches it.
        s.hub.news(tagline="Door follows the watch")
        watch_fetched(s)
        back_to_landing(s)
        s.wait_for_text("Door follows the watch", timeout=10, box=DOOR_TAGLINE)
        s.key("Return", delay=0.6)
        s.wait_for_text("TRANSMISSION WILL RESUME", timeout=30, box=CARD_STATUS)
        s.hub.news(tagline="Second status")
        watch_fetched(s)
        back_to_landing(s)
        s.wait_for_text("Second status", timeout=10, box=DOOR_TAGLINE)


class FakeScreenSaver:
    """bin/fake_screensaver on the session bus; calls() is what it was asked so far."""

    def __init__(self):
        self.proc = subprocess.Popen([os.path.join(BIN, "fake_screensaver")], stdout=subprocess.PIPE, text=True)
        assert self.proc.stdout.readline().strip() == "ready"
        self.lines = []
        os.set_blocking(self.proc.stdout.fileno(), False)

    def calls(self):
        while (line := self.proc.stdout.readline()):
            self.lines.append(line.strip())
        return list(self.lines)

    def stop(self):
        self.proc.terminate()
        self.proc.wait(5)


def test_screen_blanking():
    assert os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session"
    saver = FakeScreenSaver()
    try:
        with NewsSession("news-blanking", start_app=False) as s:
            s.hub.tower_dark(seconds=7200)
            open_standby(s)
            assert saver.calls() == [], saver.calls()   # the standby card lets the screen blank

            s.hub.tower_live()
            s.wait_until(lambda: saver.calls(), timeout=CYCLE + 5, what="the hold while live news plays")
            first = saver.calls()
            assert first == ["Inhibit QuillbayTV / Watching live news -> 101"], first

            s.hub.tower_dark(seconds=7200)
            s.wait_until(lambda: len(saver.calls()) == 2, timeout=CYCLE, what="the release on the standby card")
            assert saver.calls()[1] == "UnInhibit 101", saver.calls()

            # Live again, then back to the landing screen: released again.
            s.hub.tower_live()
            s.wait_until(lambda: len(saver.calls()) == 3, timeout=CYCLE + 5, what="the hold again")
            back_to_landing(s)
            s.wait_until(lambda: len(saver.calls()) == 4, timeout=5, what="the release on leaving")
            assert saver.calls()[2:] == ["Inhibit QuillbayTV / Watching live news -> 102", "UnInhibit 102"], \
                saver.calls()
    finally:
        saver.stop()


if __name__ == "__main__":
    name = sys.argv[1]
    globals()["test_" + name]()
    print("ok", name)
