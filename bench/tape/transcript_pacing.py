"""Frame pacing of the transcript reader stepping through a 2 MB transcript, under Xvfb.

Serves the benchmark transcript from the demo hub (a one-tape catalogue), runs
transcript_pacing in a real window and prints its figures, then the reader's p95 against the
floor's p95 beside its goal. Argument: the number of steps (300)."""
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
    steps = sys.argv[1] if len(sys.argv) > 1 else "300"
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
    with e2e.Session("transcript-pacing", start_app=False, hub_args=("--catalogue", catalogue)) as s:
        tape = {"id": tape_id, "title": "Two Megabytes of Council", "has_transcript": True}
        env = dict(s.env(), **{k: v for k, v in os.environ.items() if k.startswith(("QSG_", "QT_QUICK", "LIBGL", "GALLIUM"))})
        out = subprocess.run([os.path.join(e2e.BIN, "transcript_pacing"), "--hub", s.hub_url,
                              "--tape", json.dumps(tape), "--steps", steps],
                             env=env, capture_output=True, text=True, timeout=300)
        floor = subprocess.run([os.path.join(e2e.BIN, "transcript_pacing"), "--hub", s.hub_url,
                                "--floor", "--steps", steps], env=env, capture_output=True, text=True,
                               timeout=300)
        print(f"transcript: {len(text.encode('utf-8'))} UTF-8 bytes, {text.count(chr(10))} lines")
        sys.stdout.write(out.stdout)
        sys.stdout.write(floor.stdout)
        sys.stderr.write(out.stderr[-2000:] + floor.stderr[-2000:])
        p95 = [re.search(r"^(?:floor )?frame interval ms: .*?p95 ([0-9.]+)", o.stdout, re.M)
               for o in (out, floor)]
        if all(p95):
            ratio = float(p95[0].group(1)) / float(p95[1].group(1))
            print(f"goal p95 against the floor's p95: {ratio:.2f}x (goal <= 1.3x) "
                  f"{'met' if ratio <= 1.3 else 'NOT met'}")
        return out.returncode or floor.returncode


if __name__ == "__main__":
    sys.exit(main())
