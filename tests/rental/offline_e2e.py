"""The rental screen with the hub gone: the real app under Xvfb, the demo hub stopped and started again.

A first run fills the cache. Started again with the hub stopped, the landing shows the refusal
and the rental screen shows the cached shelves with the quiet line; once the hub is back on its old port,
both recover by themselves (the Store retries after 5, 10, 30 and 60 s) within a minute.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

os.environ.setdefault("OMP_THREAD_LIMIT", "1")

HEADER = (0, 130, 1920, 230)
LANDING_STATUS = (460, 995, 1460, 1045)
NOTE = (700, 980, 1920, 1080)


def open_rental(s):
    s.wait_for_text("REELHAVEN", timeout=30)
    s.wait_landing_focus()
    s.key("Right", "Right", "Return", delay=0.4)


def main():
    with e2e.Session("rental-offline", start_app=False) as s:
        port = s.hub_url.rsplit(":", 1)[1].strip("/")
        s.launch()
        open_rental(s)
        s.wait_for_text("324 tapes in stock", timeout=30, box=HEADER)
        s.quit_app()

        s.hub.stop()
        s.launch()
        s.wait_for_text("refused", timeout=30, box=LANDING_STATUS)
        open_rental(s)
        s.wait_for_text("from earlier", timeout=30, box=NOTE)
        shelves = s.screenshot("offline-shelves")
        assert "No tapes" not in s.text(shelves), "the cached shelves are not shown"

        s.hub = e2e.Hub("--port", port)
        back = time.monotonic()
        s.wait_for_text("324 tapes in stock", timeout=75, box=HEADER)
        s.wait_until(lambda: "earlier" not in s.text(box=NOTE), timeout=10, what="the quiet line gone")
        print(f"recovered {time.monotonic() - back:.1f} s after the hub came back")
        s.screenshot("recovered")
        assert s.app.poll() is None, "the application exited"
    return 0


if __name__ == "__main__":
    sys.exit(main())
