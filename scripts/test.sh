#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest, side by side: as many
# cases at once as there are cores (QUILLBAY_TEST_JOBS to choose), each on a display, hub and
# folders of its own; a failed case keeps its pictures and logs in test-artifacts/<case>.
# Arguments go to ctest (-R NAME, -L e2e, ...).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
build=${QUILLBAY_BUILD_DIR:-$top/build}
jobs=${QUILLBAY_TEST_JOBS:-$(nproc)}
cd "$build"
ctest --output-on-failure --timeout 900 -j "$jobs" "$@"
