"""Frame pacing of the transcript reader stepping through a 2 MB transcript, under Xvfb.

Serves the benchmark transcript from the demo hub (a one-tape catalogue) and runs
transcript_pacing, which steps the reader and a floor in turns on the same display and prints
each round's p95 ratio and their min, median and max beside the goal (<= 1.3x).

    transcript_pacing.py [STEPS] [--runs N] [--round N] [--interval MS]

STEPS: presses of Down given to the reader (default: every passage, to the end of the
transcript); --round: the reader's presses in each round (100; the floor gets half as many);
--runs: whole runs one after the other (1), with the median ratio of each."""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
os.environ.setdefault("QUILLBAY_BIN", os.path.join(HERE, "..", "..", "build", "bin"))
import quillbay_e2e as e2e  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("steps", nargs="?", type=int, default=0)
    ap.add_argument("--runs", type=int, default=1)
    ap.add_argument("--round", type=int, default=100)
    ap.add_argument("--interval", type=int, default=120)
    a = ap.parse_args()

    work = tempfile.mkdtemp(prefix="transcript-pacing-")
    text_path = os.path.join(work, "transcript.txt")
    subprocess.run([os.path.join(e2e.BIN, "make_bench_transcript"), text_path], check=True)
    text = open(text_path, encoding="utf-8").read()
    tape_id = 4242
    catalogue = os.path.join(work, "catalogue.json")
    with open(catalogue, "w", encoding="utf-8") as f:
        json.dump({"markets": [{"slug": "bench", "name": "Bench, WA", "state_code": "WA"}],
                   "tapes": [{"id": tape_id, "title": "Two Megabytes of Council", "market": "bench",
                              "meeting_date": "2026-12-01",
                              "transcript": {"status": "archived", "text": text}}]}, f)
    print(f"transcript: {len(text.encode('utf-8'))} UTF-8 bytes, {text.count(chr(10))} lines; "
          f"a press every {a.interval} ms", flush=True)
    failed, medians = 0, []
    with e2e.Session("transcript-pacing", start_app=False, hub_args=("--catalogue", catalogue)) as s:
        tape = {"id": tape_id, "title": "Two Megabytes of Council", "has_transcript": True}
        env = dict(s.env(), **{k: v for k, v in os.environ.items()
                               if k.startswith(("QSG_", "QT_QUICK", "QML_", "LIBGL", "GALLIUM", "LP_"))})
        for run in range(1, a.runs + 1):
            if a.runs > 1:
                print(f"run {run}", flush=True)
            out = subprocess.run([os.path.join(e2e.BIN, "transcript_pacing"), "--hub", s.hub_url,
                                  "--tape", json.dumps(tape), "--steps", str(a.steps), "--round", str(a.round),
                                  "--interval", str(a.interval)],
                                 env=env, capture_output=True, text=True, timeout=3600)
            sys.stdout.write(out.stdout)
            if out.returncode:
                failed += 1
                sys.stderr.write(out.stderr[-2000:])
            m = re.search(r"median ([0-9.]+)x", out.stdout)
            if m:
                medians.append(float(m.group(1)))
    if len(medians) > 1:
        print(f"median ratio of each run: {', '.join(f'{x:.2f}x' for x in medians)} (goal <= 1.3x)")
    return 1 if failed or not medians else 0


if __name__ == "__main__":
    sys.exit(main())
