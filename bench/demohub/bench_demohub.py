#!/usr/bin/python3
"""Start-up time of quillbay-hub (until it answers its status) and answer times of its pages.

Run from build/bin: ./bench_demohub.py [runs]. Prints medians and 95th percentiles in ms.
"""
import http.client
import os
import statistics
import subprocess
import sys
import time

BIN = os.path.dirname(os.path.abspath(__file__))
runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20


def figures(name, samples):
    samples = sorted(samples)
    p95 = samples[min(len(samples) - 1, int(len(samples) * 0.95))]
    print(f"{name:44s} median {statistics.median(samples) * 1000:7.2f} ms   p95 {p95 * 1000:7.2f} ms")


starts = []
for _ in range(max(3, runs // 4)):
    t = time.perf_counter()
    p = subprocess.Popen([os.path.join(BIN, "quillbay-hub"), "--port", "0"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    url = p.stdout.readline().strip()
    host, port = url.split("//")[1].split(":")
    c = http.client.HTTPConnection(host, int(port), timeout=10)
    c.request("GET", "/api/tv/status")
    c.getresponse().read()
    starts.append(time.perf_counter() - t)
    p.terminate()
    p.wait()
    p.stdout.close()
figures("start-up until the first status answer", starts)

p = subprocess.Popen([os.path.join(BIN, "quillbay-hub"), "--port", "0"], stdout=subprocess.PIPE,
                     stderr=subprocess.DEVNULL, text=True)
host, port = p.stdout.readline().strip().split("//")[1].split(":")
c = http.client.HTTPConnection(host, int(port), timeout=10)
for name, path in [("status", "/api/tv/status"),
                   ("200-tape page of the largest market", "/api/tv/tapes?page=1&per_page=200&market=quillbay-wa"),
                   ("search by a transcript word, 200 per page", "/api/tv/tapes?page=1&per_page=200&q=zoning"),
                   ("one tape", "/api/tv/tape/1126"),
                   ("one transcript", "/api/meetings/1126/transcript"),
                   ("live playlist", "/live/weather/index.m3u8")]:
    samples = []
    for _ in range(runs * 10):
        t = time.perf_counter()
        c.request("GET", path)
        c.getresponse().read()
        samples.append(time.perf_counter() - t)
    figures(name, samples)
p.terminate()
p.wait()
p.stdout.close()
