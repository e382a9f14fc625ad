#!/usr/bin/env bash
# Fails when a Debian package names a folder of the machine that built it: usage
#   check-build-paths.sh FOLDER... -- DEB...
# Every file of each package (programs, plugins, scripts, control files) is searched for each
# FOLDER and for the builder's home folder, as bytes and as UTF-16 (how QStringLiteral keeps
# its text). Prints each hit as "package: file: folder".
set -euo pipefail
folders=("$HOME/")
while [ $# -gt 0 ] && [ "$1" != -- ]; do folders+=("${1%/}"); shift; done
[ "${1:-}" = -- ] && shift
[ $# -gt 0 ] || { echo "usage: check-build-paths.sh FOLDER... -- DEB..." >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for deb in "$@"; do
  dpkg-deb -R "$deb" "$tmp/$(basename "$deb")"
done
python3 - "$tmp" "${folders[@]}" <<'EOF'
import os, sys
top, folders = sys.argv[1], sys.argv[2:]
needles = [(f, f.encode(enc)) for f in folders for enc in ("utf-8", "utf-16-le")]
hits = set()
for d, _, files in os.walk(top):
    for name in files:
        path = os.path.join(d, name)
        if os.path.islink(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        for folder, needle in needles:
            if needle in data:
                deb, _, inside = os.path.relpath(path, top).partition("/")
                hits.add(f"{deb}: /{inside}: {folder}")
for h in sorted(hits):
    print(h, file=sys.stderr)
if hits:
    sys.exit("check-build-paths.sh: the packages above name the build machine's folders")
EOF
