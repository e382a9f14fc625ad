#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $QUILLBAY_BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build=${QUILLBAY_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build"
# The demo hub's test videos, made once into the cache (about half a minute the first time).
"$top/scripts/make-media.sh"
