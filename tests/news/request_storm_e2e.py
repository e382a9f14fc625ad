"""A live stream that stops answering costs the hub a handful of requests, not thousands: the
real application plays the demo hub's news with captions on, the tower goes dark, and the
hub's own count of failed requests is read once the standby card is back and the player gone.
Before the player waited between failed requests it re-asked the dark playlist over a thousand
times a second until the watch dropped it. Counts only; nothing here is timed."""
import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from quillbay_e2e import Session  # noqa: E402
from news_e2e import mpv_threads, open_news, standby_shown  # noqa: E402


def counts(hub):
    state = json.loads(hub.get("/demo")[2])
    return state["requests"], state["failed_requests"]


class RequestStorm(unittest.TestCase):
    def test_dark_tower_costs_a_handful_of_requests(self):
        with Session("request-storm", start_app=False, env={"QUILLBAY_CAPTIONS": "on"}) as s:
            s.hub.tower_live()
            s.launch()
            open_news(s)
            s.wait_until(lambda: mpv_threads(s.app.pid), timeout=60, what="a player for the live news")
            # Playing: the player has fetched segments beyond the first few.
            start, _ = counts(s.hub)
            s.wait_until(lambda: counts(s.hub)[0] >= start + 6, timeout=60, what="segments being fetched")
            _, failed_before = counts(s.hub)

            s.hub.tower_dark(seconds=7200)
            s.wait_until(lambda: standby_shown(s.screenshot()), timeout=60, what="the standby card")
            s.wait_until(lambda: not mpv_threads(s.app.pid), timeout=60, what="the player to go")
            failed = counts(s.hub)[1] - failed_before
            # The player's own tries (0, 1 and 3 s apart per failed reload) and the watch's probe.
            self.assertLessEqual(failed, 30, f"{failed} failed requests across the flip")


if __name__ == "__main__":
    unittest.main()
