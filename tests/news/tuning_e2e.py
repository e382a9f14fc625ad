"""Tuning the news channel as a viewer and a screen reader meet it: the real application under
Xvfb, the demo hub's tower driven through its control endpoint, real keys, the AT-SPI tree read
back with pyatspi (run under dbus-run-session) and screenshots.

    tuning_e2e.py CASE      CASE: highlight_follows_tuning, screen_reader_hears_changes
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "a11y"))
import atspi  # noqa: E402
import pyatspi  # noqa: E402
import quillbay_e2e as e2e  # noqa: E402


def focused_object():
    app = atspi.application()
    found = None
    for obj in atspi._walk(app):
        try:
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                found = obj
        except Exception:
            continue
    return found


def wait_focused(predicate, what, timeout=60):
    """The focused object once predicate(name, description, selected, object) holds."""
    end = time.time() + timeout
    last = None
    while time.time() < end:
        obj = focused_object()
        if obj is not None:
            try:
                last = (obj.name, obj.description, obj.getState().contains(pyatspi.STATE_SELECTED))
                if predicate(*last, obj):
                    return obj
            except Exception:
                pass
        time.sleep(0.3)
    raise AssertionError(f"{what} never came; last focused: {last!r}")


def tuner_buttons():
    out = {}
    for obj in atspi._walk(atspi.application()):
        try:
            if obj.getRoleName() == "push button" and obj.name.startswith("Channel "):
                out[obj.name] = obj.getState().contains(pyatspi.STATE_SELECTED)
        except Exception:
            continue
    return out


def ringed(s, obj):
    """Whether the screen shows the focus ring (a light border) at the button's left edge."""
    ext = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    shot = s.screenshot("ring")
    column = shot.crop((max(0, ext.x - 4), ext.y + ext.height // 3, ext.x + 5,
                        ext.y + 2 * ext.height // 3)).convert("L")
    return max(column.getdata()) > 150


def session(name):
    return e2e.Session(name, env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})


def open_news(s):
    atspi.wait_focused(lambda f: f[0] == "5 O'Clock News" and f[1] == "push button", timeout=60,
                       what="the news door")
    s.key("Return")


def case_highlight_follows_tuning():
    # Channel up and down and digits tune, and the highlight (focus, and the ring on screen)
    # goes with the tuned station; its button is the one marked selected.
    with session("tuning-follows") as s:
        s.hub.tower_dark(seconds=7200)
        open_news(s)
        five = wait_focused(lambda n, d, sel, o: n == "Channel 5, 5 O'Clock News" and sel,
                            "the tuned station 5, focused and selected")
        # Read once the tree has settled: the strip's buttons come in one by one.
        s.wait_until(lambda: tuner_buttons() == {"Channel 5, 5 O'Clock News": True, "Channel 7, Weather Radar": False,
                                                 "Channel 12, Harbor Cam": False},
                     what="the strip's three stations, 5 alone marked selected")
        for key, wanted in [("Prior", "Channel 7, Weather Radar"), ("Prior", "Channel 12, Harbor Cam"),
                            ("Next", "Channel 7, Weather Radar"), ("1", None), ("2", "Channel 12, Harbor Cam"),
                            ("5", "Channel 5, 5 O'Clock News")]:
            s.key(key)
            if wanted is None:
                continue
            obj = wait_focused(lambda n, d, sel, o: n == wanted and sel, f"{wanted} focused after {key}")
            s.wait_until(lambda: ringed(s, obj), timeout=30, what=f"the ring on {wanted}")
            # (The tree is read button by button while it may still be changing: the one
            # marked selected, once it has settled, is the tuned one.)
            s.wait_until(lambda: [n for n, sel in tuner_buttons().items() if sel] == [wanted],
                         what=f"{wanted} alone marked selected")
        # Return on the tuned station's button changes nothing.
        s.key("Return")
        wait_focused(lambda n, d, sel, o: n == "Channel 5, 5 O'Clock News" and sel, "station 5 still")
        del five


def case_screen_reader_hears_changes():
    # The focused object's description says what the channel does: checking, then off the air;
    # live with the programme when the tower goes on air (the programme is in the tree), off the
    # air again when it goes dark; a new station takes focus and says what it does.
    with session("tuning-heard") as s:
        s.hub.tower_dark(seconds=7200)
        status = s.hub.get("/api/tv/status")[2].decode()
        open_news(s)
        wait_focused(lambda n, d, sel, o: n.startswith("Channel 5") and "Off the air" in d,
                     "off the air on station 5")
        s.hub.tower_live()
        live = wait_focused(lambda n, d, sel, o: n.startswith("Channel 5") and "Live" in d,
                            "live on station 5")
        import json
        title = json.loads(status)["news"].get("program_title") or "5 O'Clock News"
        assert title in live.description, (title, live.description)
        labels = [o.name for o in atspi._walk(atspi.application())
                  if o is not None and o.getRoleName() == "label"]
        assert any(title in n and "Live" in n for n in labels), labels
        s.hub.tower_dark(seconds=7200)
        wait_focused(lambda n, d, sel, o: n.startswith("Channel 5") and "Off the air" in d,
                     "off the air again")
        s.key("Prior")
        wait_focused(lambda n, d, sel, o: n.startswith("Channel 7") and sel and d.startswith("Channel 7"),
                     "station 7 tuned and said")


if __name__ == "__main__":
    bus = atspi.start_bus()
    time.sleep(0.5)
    try:
        globals()["case_" + sys.argv[1]]()
    finally:
        bus.kill()
        bus.wait()
    print("ok")
