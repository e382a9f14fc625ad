"""qmllint over every QML module of the application: fails on any warning qmllint prints.

usage: qmllint_check.py QMLLINT QT_QML_PATHS MODULE.args...

Each .args file (written by tests/lint/CMakeLists.txt at generate time) holds one argument a
line: the module's source folder, then its files, import paths and resources, as the build's
own <module>_qmllint target passes them. QT_QML_PATHS is Qt's own import path(s), ;-separated.
A warning that is right to keep is silenced in the QML file itself (// qmllint disable <kind>,
with its reason), so this check has no list of its own."""
import os
import subprocess
import sys


def debian_gap(line):
    """Debian 12's Qt5Compat.GraphicalEffects names a private qmltypes file it does not ship; qmllint
    says so once per run, outside any file of ours (the import itself is silenced where it is)."""
    return line.startswith("Warning: QML types file does not exist:") and "/Qt5Compat/" in line


def main():
    qmllint, qt_paths, arg_files = sys.argv[1], sys.argv[2], sys.argv[3:]
    failed = []
    for path in arg_files:
        with open(path, encoding="utf-8") as f:
            lines = [l for l in f.read().split("\n") if l.strip()]
        folder, args = lines[0], lines[1:]
        files = [a for a in args if a.endswith(".qml") or a.endswith(".js")]
        if not files:
            continue
        cmd = [qmllint, "--bare"] + args
        for p in qt_paths.split(";"):
            if p:
                cmd += ["-I", p]
        r = subprocess.run(cmd, cwd=folder, capture_output=True, text=True, timeout=240)
        out = (r.stdout + r.stderr).strip()
        name = os.path.basename(path)[:-len(".args")]
        warnings = [l for l in out.splitlines() if l.startswith(("Warning:", "Error:")) and not debian_gap(l)]
        print(f"{name}: {len(files)} files, {len(warnings)} warnings (exit {r.returncode})")
        if warnings or (r.returncode != 0 and not out):
            failed.append(name)
            print(out)
    if failed:
        print("qmllint warnings in: " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
