#!/usr/bin/python3
"""The arm64 packages tried under emulation, before a release (minutes; not part of test.sh).

Installs build/*_arm64.deb with their dependencies from Debian into a clean minimal arm64 root
(mmdebstrap) and runs it through qemu as a chroot, against this machine's amd64 build (built when
missing) and Xvfb:
  1. every program's and plugin's libraries resolve inside the root;
  2. quillbay-inspect prints the same as the amd64 one over the demo catalogue;
  3. the arm64 hub answers the same bodies as the amd64 hub;
  4. the arm64 application draws its landing within a minute, not blank, and then the hub's stock
     on it (screenshot kept).
Prints a line per check and the time each took; exits 1 when one fails. Needs root.
Usage: scripts/arm64-check.py [--keep] [--reuse]
  --keep   leave the root in ~/.cache/quillbay/arm64-check afterwards
  --reuse  install the packages over a root kept before instead of making a clean one
"""
import concurrent.futures
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.environ.get("QUILLBAY_BUILD_DIR") or os.path.join(TOP, "build")
WORK = os.path.join(os.path.expanduser("~"), ".cache", "quillbay", "arm64-check")
ROOT = os.path.join(WORK, "root")
MEDIA = os.environ.get("QUILLBAY_MEDIA") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "quillbay", "media")
LANDING_SHOT = os.path.join(OUT, "arm64-check-landing.png")
# On the 1920x1080 landing: the rental door's "N tapes in stock" line.
STOCK_LINE = (1000, 730, 1580, 795)
# Emulated programs start slowly; four at a time is the machine's share.
JOBS = 4


def run(args, **kw):
    return subprocess.run(args, check=True, **kw)


def step(name, started):
    print(f"arm64-check: {name}: ok ({time.monotonic() - started:.0f} s)", flush=True)


def fail(message):
    print(f"arm64-check: FAILED: {message}", file=sys.stderr, flush=True)
    sys.exit(1)


def remove_root():
    # A mount left inside (a killed mmdebstrap's /dev, say) would have its files deleted too.
    with open("/proc/self/mountinfo") as f:
        inside = [line.split()[4] for line in f if line.split()[4].startswith(ROOT + "/")]
    if inside:
        fail(f"mounted inside {ROOT}, unmount first: {' '.join(inside)}")
    shutil.rmtree(ROOT, ignore_errors=True)


def make_root(debs):
    """A fresh root holding the packages and what apt pulls in for them, nothing else."""
    remove_root()
    os.makedirs(WORK, exist_ok=True)
    # The hook makes the package files visible to dpkg inside the root while it installs them.
    run(["mmdebstrap", "--quiet", "--mode=root", "--variant=apt", "--architectures=arm64",
         *("--include=" + os.path.abspath(d) for d in debs),
         "--hook-dir=/usr/share/mmdebstrap/hooks/file-mirror-automount",
         "--customize-hook=rm -rf \"$1\"/var/cache/apt/archives/*.deb", "bookworm", ROOT])


def reinstall(debs):
    """The packages over a kept root, for trying a change again without a quarter of an hour."""
    if not os.path.exists(ROOT + "/var/lib/dpkg/status"):
        fail(f"no kept root in {ROOT}: run once with --keep first")
    inside = []
    for d in debs:
        shutil.copy(d, ROOT + "/tmp/")
        inside.append("/tmp/" + os.path.basename(d))
    try:
        # Through apt, so that a dependency the packages gained since the root was kept comes too.
        shutil.copy("/etc/resolv.conf", ROOT + "/etc/resolv.conf")
        run(emulated("apt-get", "update", "-q"), stdout=subprocess.DEVNULL)
        # (A reinstall stopped half-way is finished first.)
        run(emulated("env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "-q", "-f",
                     "--no-install-recommends"), stdout=subprocess.DEVNULL)
        run(emulated("env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "-q",
                     "--no-install-recommends", "--reinstall", *inside), stdout=subprocess.DEVNULL)
    finally:
        for p in inside:
            os.remove(ROOT + p)


def mount_into_root():
    """In this process's own mount namespace: what the programs need of the machine."""
    run(["mount", "-t", "proc", "proc", ROOT + "/proc"])
    run(["mount", "--rbind", "/dev", ROOT + "/dev"])
    run(["mount", "--rbind", "/sys", ROOT + "/sys"])
    # Xvfb's socket and the e2e sessions' folders live in /tmp.
    run(["mount", "--rbind", "/tmp", ROOT + "/tmp"])
    os.makedirs(ROOT + "/media", exist_ok=True)
    run(["mount", "--bind", "-o", "ro", MEDIA, ROOT + "/media"])


def emulated(*args):
    """A command line that runs the root's program through qemu (binfmt)."""
    return ["chroot", ROOT, *args]


def package_files(debs):
    names = [subprocess.run(["dpkg-deb", "-f", d, "Package"], capture_output=True, text=True,
                            check=True).stdout.strip() for d in debs]
    files = []
    for n in names:
        with open(f"{ROOT}/var/lib/dpkg/info/{n}.list") as f:
            files += [p for p in f.read().splitlines() if os.path.isfile(ROOT + p) and not os.path.islink(ROOT + p)]
    return names, files


def check_libraries(files):
    elves = []
    for p in files:
        with open(ROOT + p, "rb") as f:
            if f.read(4) == b"\x7fELF":
                elves.append(p)
    if not any(p.endswith(".so") for p in elves) or not any("/bin/" in p for p in elves):
        fail(f"expected programs and plugins among the packages' files, found {elves}")
    for p in elves:
        r = subprocess.run(emulated("/lib/ld-linux-aarch64.so.1", "--list", p), capture_output=True, text=True)
        if r.returncode != 0 or "not found" in r.stdout:
            fail(f"{p}: libraries do not resolve in the root:\n{r.stdout}{r.stderr}")
    return elves


def start_hub(command, *args):
    proc = subprocess.Popen([*command, "--port", "0", "--no-media-script", *args],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    url = proc.stdout.readline().strip()
    if not url:
        fail(f"{command[-1]} printed no address")
    # Held dark with no next broadcast, the status does not change with the clock.
    import urllib.request
    urllib.request.urlopen(urllib.request.Request(url + "/demo/tower/dark", data=b"", method="POST"),
                           timeout=60).read()
    return proc, url


def fetch(url, timeout=60):
    import urllib.error
    import urllib.request
    try:
        with urllib.request.urlopen(url, timeout=timeout) as r:
            return r.status, r.read()
    except urllib.error.HTTPError as e:
        return e.code, e.read()


def catalogue_paths(base):
    """Every page, tape and transcript of the demo catalogue, searches, streams and errors."""
    status = json.loads(fetch(base + "/api/tv/status")[1])
    markets = [m["slug"] for m in status["reelhaven"]["markets"]]
    paths, pages, ids = ["/api/tv/status"], [], []
    for market in markets + [""]:
        page = 1
        while True:
            q = urllib.parse.urlencode({"market": market, "per_page": 200, "page": page})
            body = json.loads(fetch(f"{base}/api/tv/tapes?{q}")[1])
            pages.append(q)
            ids += [t["id"] for t in body["items"]]
            if page * 200 >= body.get("total", 0):
                break
            page += 1
    ids = sorted(set(ids))
    paths += [f"/api/tv/tapes?{q}" for q in pages]
    paths += ["/api/tv/tapes?" + urllib.parse.urlencode({"q": q}) for q in ("budget", "gazebo", "brûlé", "zoning hearing")]
    paths += ["/api/tv/tapes?page=x", "/api/tv/tape/999999999999", "/api/meetings/999999999999/transcript"]
    for i in ids:
        paths += [f"/api/tv/tape/{i}", f"/api/meetings/{i}/transcript"]
    for i in ids[:6]:
        paths += [f"/streams/{i}/index.m3u8", f"/streams/{i}/picture.m3u8", f"/streams/{i}/captions.m3u8",
                  f"/streams/{i}/captions.vtt"]
    return markets, pages, ids, paths


def check_hub_bodies(amd64_url, arm64_url, paths):
    def both(path):
        a = fetch(amd64_url + path)
        b = fetch(arm64_url + path)
        # Each hub names itself in absolute addresses.
        return path, (a[0], a[1].replace(amd64_url.encode(), b"HUB")), (b[0], b[1].replace(arm64_url.encode(), b"HUB"))

    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        for path, a, b in pool.map(both, paths):
            if a != b:
                fail(f"the hubs answer {path} differently:\namd64 {a[0]} {a[1][:300]!r}\narm64 {b[0]} {b[1][:300]!r}")


def inspect_runs(hub_url, markets, pages, ids, bodies):
    """The inspect command lines to compare, over files saved in bodies (a folder in /tmp)."""
    hub = ["hub", "--hub", hub_url]
    runs = [hub + ["status"], hub + ["probe", "/api/tv/status"], hub + ["resolve", "/streams/1/index.m3u8"],
            ["countdown", "2030-01-01T17:00:00Z", "2029-12-31T12:00:00Z"],
            ["decode", "status", f"{bodies}/status.json"], ["stations", f"{bodies}/status.json"]]
    for n, q in enumerate(pages):
        args = dict(urllib.parse.parse_qsl(q))
        runs.append(hub + ["tapes", "--per-page", args["per_page"], "--page", args["page"]]
                    + (["--market", args["market"]] if args.get("market") else []))
        for command in (["decode", "page"], ["covers"], ["shelves"]):
            runs.append(command + [f"{bodies}/page-{n}.json"])
    runs += [hub + ["tapes", "--query", q] for q in ("budget", "gazebo", "brûlé")]
    for i in ids:
        runs += [hub + ["tape", str(i)], hub + ["transcript", str(i)],
                 ["paragraphs", f"{bodies}/transcript-{i}.json"]]
    return runs


def check_inspect(amd64_url, markets, pages, ids):
    bodies = tempfile.mkdtemp(prefix="quillbay-arm64-check-")
    try:
        with open(f"{bodies}/status.json", "wb") as f:
            f.write(fetch(amd64_url + "/api/tv/status")[1])
        for n, q in enumerate(pages):
            with open(f"{bodies}/page-{n}.json", "wb") as f:
                f.write(fetch(f"{amd64_url}/api/tv/tapes?{q}")[1])
        for i in ids:
            with open(f"{bodies}/transcript-{i}.json", "wb") as f:
                f.write(fetch(f"{amd64_url}/api/meetings/{i}/transcript")[1])

        def both(args):
            # A cache of its own for each run: every answer comes from the hub.
            env = dict(os.environ, XDG_CACHE_HOME=tempfile.mkdtemp(dir=bodies))
            a = subprocess.run([os.path.join(OUT, "bin", "quillbay-inspect"), *args], capture_output=True, env=env)
            env = dict(os.environ, XDG_CACHE_HOME=tempfile.mkdtemp(dir=bodies))
            b = subprocess.run(emulated("/usr/bin/quillbay-inspect", *args), capture_output=True, env=env)
            return args, (a.returncode, a.stdout, a.stderr), (b.returncode, b.stdout, b.stderr)

        runs = inspect_runs(amd64_url, markets, pages, ids, bodies)
        with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
            for args, a, b in pool.map(both, runs):
                if a != b:
                    fail(f"quillbay-inspect {' '.join(args)} differs:\namd64 {a!r:.400}\narm64 {b!r:.400}")
        return len(runs)
    finally:
        shutil.rmtree(bodies, ignore_errors=True)


def check_landing(hub_url):
    sys.path.insert(0, os.path.join(TOP, "tests", "support"))
    import quillbay_e2e
    from quillbay_e2e import Session, close, pixel

    # The session starts programs from a folder: there, each runs the root's own.
    wrappers = tempfile.mkdtemp(prefix="quillbay-arm64-bin-")
    with open(os.path.join(wrappers, "quillbaytv"), "w") as f:
        f.write(f'#!/bin/sh\nexec chroot "{ROOT}" /usr/bin/quillbaytv "$@"\n')
    os.chmod(os.path.join(wrappers, "quillbaytv"), 0o755)
    quillbay_e2e.BIN = wrappers

    class EmulatedSession(Session):
        def _wait_window(self, timeout=60):
            return super()._wait_window(timeout)

    gold = (255, 203, 45)

    def wait(s, predicate, seconds, what):
        # From the start; a picture taken in time counts, however long it takes to read.
        try:
            return s.wait_until(predicate, timeout=max(1, started + seconds - time.monotonic()),
                                interval=0.5, what=what)
        except AssertionError as e:
            fail(f"{e}; the application said:\n{s.app_output()[-3000:]}")

    try:
        with EmulatedSession("arm64-landing", hub_url=hub_url, start_app=False) as s:
            started = time.monotonic()
            s.launch()

            def drawn():
                taken = time.monotonic() - started
                img = s.screenshot("landing")
                # The masthead's gold rule over a screen that is more than a flat colour.
                if not close(pixel(img, 960, 146), gold, 24):
                    return None
                colours = len(set(img.resize((480, 270)).getdata()))
                return (img, taken, colours) if colours >= 50 else None

            img, drawn_at, colours = wait(s, drawn, 60, "the arm64 landing within a minute")
            shutil.copy(img.path, LANDING_SHOT)

            def stocked():
                taken = time.monotonic() - started
                img = s.screenshot("stocked")
                # The hub's stock counted on the rental screen's door; one line keeps the OCR short.
                return (img, taken) if "tapes in stock" in s.text(img, box=STOCK_LINE).lower() else None

            # The hub's answer through two emulated programs: a generous deadline.
            img, stocked_at = wait(s, stocked, 180, "the hub's stock on the arm64 landing")
            shutil.copy(img.path, LANDING_SHOT)
            return drawn_at, stocked_at, colours
    finally:
        shutil.rmtree(wrappers, ignore_errors=True)


def main():
    keep = "--keep" in sys.argv[1:] or "--reuse" in sys.argv[1:]
    if os.environ.get("QUILLBAY_ARM64_CHECK_NS") != "1":
        debs = sorted(glob.glob(os.path.join(OUT, "*_arm64.deb")))
        if not debs:
            fail(f"no arm64 packages in {OUT}: run ./scripts/package.sh --arch arm64 first")
        # Installs the build machine's tools and lets arm64 programs run here.
        run([os.path.join(TOP, "scripts", "arm64-root.sh")], stdout=subprocess.DEVNULL)
        if not os.path.exists(os.path.join(OUT, "bin", "quillbay-inspect")):
            run([os.path.join(TOP, "scripts", "build.sh")])
        run([os.path.join(TOP, "scripts", "make-media.sh")])
        started = time.monotonic()
        if "--reuse" in sys.argv[1:]:
            reinstall(debs)
            step("installed " + " ".join(os.path.basename(d) for d in debs) + " over the kept root", started)
        else:
            make_root(debs)
            step("installed " + " ".join(os.path.basename(d) for d in debs) + " into a clean arm64 root", started)
        env = dict(os.environ, QUILLBAY_ARM64_CHECK_NS="1", QUILLBAY_ARM64_DEBS=":".join(debs))
        code = subprocess.run(["unshare", "--mount", "--propagation", "private", sys.executable,
                               os.path.abspath(__file__)], env=env).returncode
        if not keep:
            remove_root()
        sys.exit(code)

    debs = os.environ["QUILLBAY_ARM64_DEBS"].split(":")
    mount_into_root()
    started = time.monotonic()
    names, files = package_files(debs)
    elves = check_libraries(files)
    step(f"libraries of {len(elves)} programs and plugins resolve in the root", started)

    amd64, amd64_url = start_hub([os.path.join(OUT, "bin", "quillbay-hub")], "--media", MEDIA)
    arm64, arm64_url = start_hub(emulated("/usr/bin/quillbay-hub"), "--media", "/media")
    try:
        started = time.monotonic()
        markets, pages, ids, paths = catalogue_paths(amd64_url)
        check_hub_bodies(amd64_url, arm64_url, paths)
        step(f"the arm64 hub's {len(paths)} bodies equal the amd64 hub's", started)

        started = time.monotonic()
        count = check_inspect(amd64_url, markets, pages, ids)
        step(f"quillbay-inspect's output equals amd64's on {count} runs over {len(ids)} tapes", started)

        started = time.monotonic()
        drawn_at, stocked_at, colours = check_landing(arm64_url)
        step(f"the arm64 application drew its landing after {drawn_at:.1f} s ({colours} colours) and "
             f"the hub's stock on it after {stocked_at:.1f} s ({LANDING_SHOT})", started)
    finally:
        for proc in (amd64, arm64):
            proc.terminate()
            proc.wait(30)
    print("arm64-check: passed", flush=True)


if __name__ == "__main__":
    main()
