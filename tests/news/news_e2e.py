"""The news channel end to end: the real window against the demo hub, its tower forced live
or dark through the hub's control endpoint, driven by real keys, read from the screen."""
import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from quillbay_e2e import Session, close, pixel  # noqa: E402

GREY, BLUE, SIGNAL_RED = (192, 192, 192), (0, 0, 192), (217, 43, 43)
CYCLE = 6 + 3  # the watch's sleep plus generous time for its two requests on loopback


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
    # Colour bars either side of the card.
    return close(pixel(img, 100, 500), GREY, 14) and close(pixel(img, 1820, 500), BLUE, 14)


def lower_third_tag(img):
    """Is the red LIVE tag at the lower left?"""
    return any(close(pixel(img, x, y), SIGNAL_RED, 16) for x in range(75, 200, 8) for y in range(780, 1000, 4))


def open_news(s):
    s.wait_for_text("QUILLBAY", timeout=30)
    # The news door is the first of the two doors.
    s.key("Left")
    s.key("Return")


def control(s, path, body=b""):
    return json.loads(s.hub.control(path, body) or b"{}")


def clock_value(text):
    """Seconds shown by the countdown clock in an OCR text, or None."""
    m = re.search(r"(?:(\d+)d )?(\d\d):(\d\d):(\d\d)", text)
    if not m:
        return None
    d, h, mi, se = (int(g or 0) for g in m.groups())
    return ((d * 24 + h) * 60 + mi) * 60 + se


def test_dark_then_live_then_dark():
    with Session("news-tower", start_app=False) as s:
        control(s, "/demo/tower/dark?seconds=7200")
        # Hold the first probe back so the checking line can be seen.
        control(s, "/demo/fault?path=/live/news/index.m3u8&delay_ms=4000&times=1")
        s.launch()
        open_news(s)
        s.wait_for_text("CHECKING THE TOWER", timeout=10)
        seen = s.wait_for_text("TRANSMISSION WILL RESUME", timeout=15)
        first = clock_value(seen)
        assert first is not None and 7000 < first <= 7200, seen
        img = s.screenshot("standby")
        assert standby_shown(img)
        time.sleep(2.5)
        later = clock_value(s.text())
        assert later is not None and 1 <= first - later <= 6, (first, later)

        # On air while watched: picture and lower third within one cycle.
        control(s, "/demo/tower/live")
        s.wait_until(lambda: lower_third_tag(s.screenshot()) and not standby_shown(s.screenshot()),
                     timeout=CYCLE, what="the live picture with its lower third")
        went_live = time.time()
        assert len(mpv_threads(s.app.pid)) >= 1, "no player is running"
        s.wait_for_text("LIVE", timeout=4)
        s.screenshot("live")
        # The panel leaves after eight seconds and stays away.
        time.sleep(max(0, went_live + 9.5 - time.time()))
        img = s.screenshot("live-clean")
        assert not lower_third_tag(img), "the lower third is still up after 8 s"
        assert not standby_shown(img)
        time.sleep(CYCLE)
        assert not lower_third_tag(s.screenshot()), "the lower third came back"

        # The stream stops: the card is back within a cycle and the player is gone.
        control(s, "/demo/tower/dark?seconds=7200")
        s.wait_until(lambda: standby_shown(s.screenshot()), timeout=CYCLE, what="the standby card")
        s.wait_for_text("TRANSMISSION WILL RESUME", timeout=5)
        s.wait_until(lambda: not mpv_threads(s.app.pid), timeout=5, what="the player to go")

        # Live again, then leave: no player survives the screen.
        control(s, "/demo/tower/live")
        s.wait_until(lambda: lower_third_tag(s.screenshot()), timeout=CYCLE, what="live again")
        s.key("Escape")
        s.wait_for_text("QUILLBAY", timeout=10)
        s.wait_until(lambda: not mpv_threads(s.app.pid), timeout=5, what="no player after leaving")
        time.sleep(CYCLE)
        assert not mpv_threads(s.app.pid), "a player started after the screen was gone"


def test_tuner_strip():
    with Session("news-strip", start_app=False) as s:
        control(s, "/demo/tower/dark?seconds=7200")
        control(s, "/demo/channel?name=weather&live=1")
        s.launch()
        open_news(s)
        seen = s.wait_for_text("TRANSMISSION WILL RESUME", timeout=20)
        for label in ("CHANNELS", "Weather Radar", "Harbor Cam"):
            assert label.lower() in seen.lower(), (label, seen)
        img = s.screenshot("strip")
        # The current station's number is red: the built-in 5 comes first.
        strip = img.crop((0, 0, 1920, 90))
        assert any(close(strip.getpixel((x, y)), SIGNAL_RED, 20) for x in range(150, 320, 2) for y in range(20, 70, 2))

        # Picking the station already tuned changes nothing: no checking line comes back.
        control(s, "/demo/fault?path=/live/news/index.m3u8&delay_ms=3000&times=1")
        s.key("Return")
        time.sleep(0.8)
        assert "CHECKING" not in s.text().upper()
        control(s, "/demo/fault/clear")

        # Another station: checking at once, then its own picture.
        control(s, "/demo/fault?path=/live/weather/index.m3u8&delay_ms=3000&times=1")
        s.key("Right")
        s.key("Return", delay=0.1)
        s.wait_for_text("CHECKING THE TOWER", timeout=3)
        s.wait_until(lambda: lower_third_tag(s.screenshot()), timeout=CYCLE, what="the weather picture")
        s.wait_for_text("WEATHER RADAR", timeout=5)
        s.screenshot("strip-weather")


def test_doors_follow_the_watch():
    with Session("news-doors", start_app=False) as s:
        control(s, "/demo/tower/dark?seconds=7200")
        s.launch()
        open_news(s)
        s.wait_for_text("TRANSMISSION WILL RESUME", timeout=20)
        # The hub's status changes while the news screen is up; only its watch fetches it.
        control(s, "/demo/news", json.dumps({"tagline": "Door follows the watch"}).encode())
        time.sleep(CYCLE)
        s.key("Escape")
        s.wait_for_text("Door follows the watch", timeout=5)
        s.key("Return")
        s.wait_for_text("TRANSMISSION WILL RESUME", timeout=20)
        control(s, "/demo/news", json.dumps({"tagline": "Second status"}).encode())
        time.sleep(CYCLE)
        s.key("Escape")
        s.wait_for_text("Second status", timeout=5)


if __name__ == "__main__":
    name = sys.argv[1]
    globals()["test_" + name]()
    print("ok", name)
