#!/usr/bin/env bash
# Fails when a Debian package names a folder of the machine that built it: usage
#   check-build-paths.sh FOLDER... -- DEB...
# Every file of each package (programs, plugins, scripts, control files) is searched for each
# FOLDER and for the builder's home folder. Prints each hit as "package: file: folder".
set -euo pipefail
folders=("$HOME/")
while [ $# -gt 0 ] && [ "$1" != -- ]; do folders+=("${1%/}"); shift; done
[ "${1:-}" = -- ] && shift
[ $# -gt 0 ] || { echo "usage: check-build-paths.sh FOLDER... -- DEB..." >&2; exit 2; }

patterns=()
for f in "${folders[@]}"; do patterns+=(-e "$f"); done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
found=0
for deb in "$@"; do
  dir=$tmp/$(basename "$deb")
  dpkg-deb -R "$deb" "$dir"
  while IFS= read -r hit; do
    echo "$(basename "$deb"): ${hit#"$dir"}" >&2
    found=1
  done < <(grep -raoF "${patterns[@]}" "$dir" 2>/dev/null | sort -u || true)
done
[ "$found" = 0 ] || { echo "check-build-paths.sh: the packages above name the build machine's folders" >&2; exit 1; }
