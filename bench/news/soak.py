#!/usr/bin/python3
"""Soak of the news screen: the tower flips live/dark every --flip seconds for --minutes while
the screen watches it. Prints resident-memory growth, the most mpv handles alive at once and
the watch's cycle period (the time between its status fetches, seen by a logging proxy in
front of the demo hub). Bounded; not run by ctest.

    /usr/bin/python3 bench/news/soak.py [--minutes 20] [--flip 30] [--window 30]
"""
import argparse
import http.server
import os
import re
import statistics
import sys
import threading
import time
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "news"))
from quillbay_e2e import Session, rss_kib  # noqa: E402
from news_e2e import open_news  # noqa: E402


class Proxy(http.server.ThreadingHTTPServer):
    """Forwards GETs to the hub and notes when each request for the status arrived."""
    daemon_threads = True

    def __init__(self, upstream):
        self.upstream = upstream.rstrip("/")
        self.status_times = []
        self.lock = threading.Lock()
        super().__init__(("127.0.0.1", 0), ProxyHandler)

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server_address[1]}"


class ProxyHandler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        now = time.monotonic()
        agent = self.headers.get("User-Agent", "")
        with self.server.lock:
            if self.path.startswith("/api/tv/status"):
                self.server.status_times.append(now)
        req = urllib.request.Request(self.server.upstream + self.path,
                                     headers={"User-Agent": agent or "proxy"})
        try:
            with urllib.request.urlopen(req, timeout=15) as r:
                code, body, ctype = r.status, r.read(), r.headers.get("Content-Type", "")
        except urllib.error.HTTPError as e:
            code, body, ctype = e.code, e.read(), e.headers.get("Content-Type", "")
        except Exception:
            code, body, ctype = 502, b"", "text/plain"
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def mpv_threads(pid):
    n = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                n += f.read().startswith("mpv")
        except OSError:
            pass
    return n


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--minutes", type=float, default=20)
    ap.add_argument("--flip", type=int, default=30)
    ap.add_argument("--window", type=float, default=30,
                    help="minutes at the end over which the growth that counts is measured")
    args = ap.parse_args()

    # The process id in the name keeps the screenshots of soaks running side by side apart.
    with Session(f"news-soak-{os.getpid()}", start_app=False, env={"QUILLBAY_PLAYER_DEBUG": "1"}) as s:
        s.hub.control(f"/demo/tower/schedule?on={args.flip}&off={args.flip}&start=dark")
        proxy = Proxy(s.hub.base_url)
        threading.Thread(target=proxy.serve_forever, daemon=True).start()
        s.hub_url = proxy.url
        s.launch()
        open_news(s)
        start = time.monotonic()
        end = start + args.minutes * 60
        samples = []            # (t, rss KiB, mpv threads)
        max_threads = 0
        while time.monotonic() < end:
            if s.app.poll() is not None:
                print("quillbaytv exited during the soak:\n" + s.app_output()[-2000:])
                return 1
            t = time.monotonic() - start
            threads = mpv_threads(s.app.pid)
            max_threads = max(max_threads, threads)
            samples.append((t, rss_kib(s.app.pid), threads))
            time.sleep(2)

        alive = [int(m) for m in re.findall(r"mpv handles alive (\d+)", s.app_output())]
        with proxy.lock:
            statuses = [t for t in proxy.status_times if t >= start]
        proxy.shutdown()

    gaps = [b - a for a, b in zip(statuses, statuses[1:])]
    warm = [r for t, r, _ in samples if t >= 60] or [r for _, r, _ in samples]
    first_min = warm[: max(1, len(warm) // 10)]
    last_min = warm[-max(1, len(warm) // 10):]
    print(f"soak: {args.minutes:g} min, tower flipping every {args.flip} s, {os.cpu_count()} cores")
    print(f"resident memory: start {statistics.median(first_min) / 1024:.1f} MiB, end "
          f"{statistics.median(last_min) / 1024:.1f} MiB, growth {(statistics.median(last_min) - statistics.median(first_min)) / 1024:+.1f} MiB, "
          f"peak {max(r for _, r, _ in samples) / 1024:.1f} MiB")
    # Growth over the last --window minutes (half the soak when shorter): the median of the
    # minute that starts the window against that of the last minute.
    span = min(args.window, args.minutes / 2) * 60
    t_end = samples[-1][0]
    at_start = [r for t, r, _ in samples if t_end - span <= t < t_end - span + 60]
    at_end = [r for t, r, _ in samples if t >= t_end - 60]
    late_growth = 0.0
    if at_start and at_end:
        late_growth = (statistics.median(at_end) - statistics.median(at_start)) / 1024
        print(f"growth over the last {span / 60:g} min: {late_growth:+.1f} MiB (goal at most 5)")
    per_minute = {}
    for t, r, _ in samples:
        per_minute.setdefault(int(t // 60), r)
    print("resident memory by minute (MiB):", " ".join(f"{r / 1024:.0f}" for _, r in sorted(per_minute.items())))
    print(f"mpv handles alive at most: {max(alive) if alive else 0} (from the player's count), "
          f"player starts: {sum(1 for a, b in zip([0] + alive, alive) if b > a)}; mpv threads sampled at most: {max_threads}")
    if gaps:
        q = sorted(gaps)
        print(f"watch cycle: {len(gaps)} cycles, period median {statistics.median(gaps):.3f} s, "
              f"p95 {q[int(0.95 * (len(q) - 1))]:.3f} s, min {q[0]:.3f} s, max {q[-1]:.3f} s "
              f"(6 s sleep plus the probe and the status fetch)")
    ok = ((max(alive) if alive else 0) <= 1 and gaps and 6.0 <= statistics.median(gaps) < 7.0
          and late_growth <= 5)
    print("result:", "ok" if ok else "CHECK")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
