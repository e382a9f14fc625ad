"""quillbay-inspect stations and countdown, run as an operator would."""
import json
import os
import subprocess
import sys

BIN = os.environ["QUILLBAY_BIN"]
INSPECT = os.path.join(BIN, "quillbay-inspect")

STATUS = {
    "news": {
        "hls_url": "/live/news/index.m3u8",
        "channels": {
            "7": {"label": "", "path": "weather"},
            "12": {"label": "Harbor Cam", "path": "/live/harbor-cam/index.m3u8"},
            "2": {"label": "Council", "path": "council"},
            "A": {"label": "Annex", "path": "annex"},
            "9": {"label": "Nothing", "path": ""},
        },
    }
}


def run(*args, stdin=None):
    return subprocess.run([INSPECT, *args], input=stdin, capture_output=True, text=True, timeout=20)


def main():
    r = run("stations", "-", stdin=json.dumps(STATUS))
    assert r.returncode == 0, r.stderr
    got = [json.loads(line) for line in r.stdout.splitlines()]
    assert got == [
        {"number": "2", "label": "Council", "path": "/live/council/index.m3u8"},
        {"number": "5", "label": "5 O'Clock News", "path": "/live/news/index.m3u8"},
        {"number": "7", "label": "Channel 7", "path": "/live/weather/index.m3u8"},
        {"number": "12", "label": "Harbor Cam", "path": "/live/harbor-cam/index.m3u8"},
        {"number": "A", "label": "Annex", "path": "/live/annex/index.m3u8"},
    ], got

    # A body with no news block still has the built-in station.
    r = run("stations", "-", stdin="{}")
    assert r.returncode == 0 and [json.loads(l)["number"] for l in r.stdout.splitlines()] == ["5"], r
    r = run("stations", "-", stdin="not json")
    assert r.returncode != 0 and "couldn't read" in r.stderr, r
    r = run("stations", "/nonexistent/status.json")
    assert r.returncode != 0, r

    cases = [
        ("2030-01-01T17:00:00Z", "2029-12-29T12:54:54Z", "3d 04:05:06"),
        ("2030-01-01T17:00:00.000Z", "2030-01-01T16:00:00+00:00", "01:00:00"),
        ("2030-01-01T18:00:00+01:00", "2030-01-01T16:59:59Z", "00:00:01"),
        ("2030-01-01T17:00:00Z", "2030-01-01T17:00:00Z", "no broadcast scheduled"),
        ("2030-01-01T17:00:00", "2029-01-01T00:00:00Z", "no broadcast scheduled"),
        ("", "2029-01-01T00:00:00Z", "no broadcast scheduled"),
    ]
    for nxt, now, want in cases:
        r = run("countdown", nxt, now)
        assert r.returncode == 0 and r.stdout == want + "\n", (nxt, now, r)
    r = run("countdown", "2030-01-01T17:00:00Z", "yesterday")
    assert r.returncode == 2, r
    print("ok")


if __name__ == "__main__":
    main()
