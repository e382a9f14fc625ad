#!/usr/bin/python3
"""How long quillbay-hub --library takes to index a large library's metadata, and what it holds
then. Makes a folder of N tiny recordings (one short clip copied, in 10 markets of 4 bodies, a
third with a .vtt, a third with a .json), then times the hub from start to its "indexed" line
twice: with an empty probe cache (every file through ffprobe) and started again (the cache
answers). Prints time and resident memory beside the goals, and a page and a search answered
at that size. Not run by ctest.

    /usr/bin/python3 bench/library/index_bench.py [--recordings 10000] [--keep DIR]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
BIN = os.environ.get("QUILLBAY_BIN") or os.path.join(HERE, "..", "..", "build", "bin")

GOALS = {"first": 300.0, "again": 15.0, "rss": 256.0, "page": 0.05, "search": 0.05}   # s, s, MiB, s, s


def make_library(root, n):
    clip = os.path.join(root, "..", "clip.mp4")
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                    "color=c=navy:size=64x36:rate=5:duration=1", "-c:v", "libx264", "-preset", "ultrafast",
                    clip], check=True)
    words = ["harbor", "budget", "ferry", "zoning", "library", "parking", "sidewalk", "dredging", "levy", "bridge"]
    for i in range(n):
        folder = os.path.join(root, f"Town {i % 10}, WA", ["City Council", "Planning Commission",
                                                          "School Board", "Port Authority"][i // 10 % 4])
        os.makedirs(folder, exist_ok=True)
        day = 1 + i % 28
        stem = os.path.join(folder, f"20{10 + i % 15:02d}-{1 + i % 12:02d}-{day:02d} Session {i}")
        os.link(clip, stem + ".mp4") if i % 2 else shutil.copy(clip, stem + ".mp4")
        if i % 3 == 0:
            with open(stem + ".vtt", "w") as f:
                f.write("WEBVTT\n\n00:00.000 --> 00:01.000\n"
                        f"Item {i}: the {words[i % 10]} and the {words[i // 10 % 10]} questions.\n")
        elif i % 3 == 1:
            with open(stem + ".json", "w") as f:
                json.dump({"title": f"Meeting {i} on the {words[i % 10]}", "location": "City Hall"}, f)


def rss_mib(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            k, _, v = line.partition(":")
            if k in ("VmRSS", "VmHWM"):
                values[k] = int(v.split()[0]) / 1024
    return values


def timed_get(url, times=20):
    best = None
    for _ in range(times):
        t = time.perf_counter()
        with urllib.request.urlopen(url, timeout=30) as r:
            r.read()
        d = time.perf_counter() - t
        best = d if best is None else min(best, d)
    return best


def run_hub(root, media):
    log = open(os.path.join(media, "..", "hub.log"), "a")
    start = time.perf_counter()
    proc = subprocess.Popen([os.path.join(BIN, "quillbay-hub"), "--library", root, "--media", media, "--port", "0"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    url = proc.stdout.readline().strip()
    progress = 0
    for line in proc.stderr:
        log.write(line)
        if "probed" in line:
            progress += 1
        if "indexed" in line:
            break
    took = time.perf_counter() - start
    return proc, url, took, progress, log


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--recordings", type=int, default=10000)
    ap.add_argument("--keep", help="make (or reuse) the library in this folder and keep it")
    args = ap.parse_args()
    base = args.keep or tempfile.mkdtemp(prefix="quillbay-index-bench-")
    root = os.path.join(base, "library")
    if not os.path.isdir(root):
        os.makedirs(root)
        t = time.perf_counter()
        make_library(root, args.recordings)
        print(f"made {args.recordings} recordings in {time.perf_counter() - t:.1f} s")
    media = os.path.join(base, "media")
    shutil.rmtree(media, ignore_errors=True)
    os.makedirs(media)
    try:
        results = {}
        for run in ("first", "again"):
            proc, url, took, progress, log = run_hub(root, media)
            mem = rss_mib(proc.pid)
            with urllib.request.urlopen(url + "/api/tv/status", timeout=30) as r:
                tapes = json.load(r)["reelhaven"]["tapes"]
            results[run] = took
            print(f"{run:5}: {tapes} recordings indexed in {took:.1f} s ({progress} progress lines); "
                  f"resident {mem['VmRSS']:.1f} MiB, peak {mem['VmHWM']:.1f} MiB")
            if run == "again":
                results["rss"] = mem["VmRSS"]
                results["page"] = timed_get(url + "/api/tv/tapes?per_page=200&market=town-3-wa")
                results["search"] = timed_get(url + "/api/tv/tapes?per_page=200&q=harbor%20budget")
            proc.terminate()
            proc.wait(20)
            log.close()
        print()
        for key, label, unit in [("first", "first indexing (ffprobe every file)", "s"),
                                 ("again", "started again (probe cache)", "s"),
                                 ("rss", "resident memory once indexed", "MiB"),
                                 ("page", "a page of 200, best of 20", "s"),
                                 ("search", "a two-word search, best of 20", "s")]:
            v = results[key]
            print(f"{label:40} {v:10.3f} {unit:3}  goal <= {GOALS[key]:g} {unit}: ratio {v / GOALS[key]:.2f}")
    finally:
        if not args.keep:
            shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
