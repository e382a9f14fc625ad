"""run_case.py [--timeout SECONDS] [--artifacts DIR] -- COMMAND...: runs one test case and leaves
nothing behind.

Every process the case starts (Xvfb, the demo hub, dbus-daemon and what it activates) is ours to
end: this runner makes itself the sub-reaper of the case's tree, so orphans come back to it, and
kills whatever is left when the case ends, is timed out, or the runner is told to stop. The case's
pictures and logs go to DIR (QUILLBAY_ARTIFACTS): removed when the case passes, kept and named
when it fails. The timeout is the runner's own, set below ctest's, so that a case past it is still
cleaned up rather than killed with its tree left running.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_CHILD_SUBREAPER = 36


def descendants(root):
    """Pids whose parent chain reaches root, read from /proc."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name is in parentheses and may hold spaces: the fields after it are fixed.
        fields = stat[stat.rindex(")") + 2:].split()
        parents[int(entry)] = int(fields[1])
    found, frontier = set(), {root}
    while frontier:
        frontier = {pid for pid, ppid in parents.items() if ppid in frontier and pid not in found}
        found |= frontier
    return found


def reap_all(grace=3.0):
    """Ends every process left under us: TERM first, KILL for what stays past the grace time."""
    me = os.getpid()
    left = descendants(me)
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in left:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        end = time.monotonic() + grace
        while time.monotonic() < end:
            try:
                while os.waitpid(-1, os.WNOHANG)[0] > 0:
                    pass
            except ChildProcessError:
                pass
            left = descendants(me)
            if not left:
                return
            time.sleep(0.05)


def main(argv):
    timeout, artifacts = None, None
    while argv and argv[0] != "--":
        opt = argv.pop(0)
        if opt == "--timeout":
            timeout = float(argv.pop(0))
        elif opt == "--artifacts":
            artifacts = argv.pop(0)
        else:
            print(f"run_case.py: unknown option {opt}", file=sys.stderr)
            return 2
    command = argv[1:]
    if not command:
        print("run_case.py: no command", file=sys.stderr)
        return 2
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    if artifacts:
        shutil.rmtree(artifacts, ignore_errors=True)
    else:
        artifacts = tempfile.mkdtemp(prefix="quillbay-case-")
    os.makedirs(artifacts, exist_ok=True)
    # A runtime folder of the case's own: the accessibility bus puts its socket there (else in
    # ~/.cache/at-spi, where cases side by side would take each other's).
    runtime = tempfile.mkdtemp(prefix="quillbay-run-")
    env = dict(os.environ, QUILLBAY_ARTIFACTS=artifacts, XDG_RUNTIME_DIR=runtime)

    child = subprocess.Popen(command, env=env)
    stop = {"why": None}

    def on_signal(signum, _frame):
        stop["why"] = signal.Signals(signum).name
        try:
            child.terminate()
        except ProcessLookupError:
            pass

    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)
    try:
        rc = child.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        print(f"run_case.py: the case ran past {timeout:.0f} s and was stopped", file=sys.stderr)
        child.terminate()
        try:
            child.wait(5)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
        rc = 1
    if stop["why"] and rc == 0:
        rc = 1
    reap_all()
    shutil.rmtree(runtime, ignore_errors=True)
    if rc < 0:   # ended by a signal: the shell's convention
        rc = 128 - rc
    if rc == 0:
        shutil.rmtree(artifacts, ignore_errors=True)
    else:
        print(f"run_case.py: pictures and logs kept in {artifacts}", file=sys.stderr)
    return rc


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
