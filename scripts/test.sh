#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
build=${QUILLBAY_BUILD_DIR:-$top/build}
cd "$build"
ctest --output-on-failure --timeout 900 "$@"
