#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each one.
#   scripts/fuzz.sh            bounded run: 8 seconds per target (what CI does)
#   scripts/fuzz.sh 600        ten minutes per target
#   scripts/fuzz.sh 0 page     one target until stopped
# Seeds: fuzz/corpus/<target>/ (committed bodies from the demo hub). New inputs found go to
# build-fuzz/corpus/<target>/; crashes to build-fuzz/crashes/. Every committed case in
# fuzz/regressions/<target>/ is replayed first. An input taking longer than
# QUILLBAY_FUZZ_TIMEOUT seconds (2) is a finding like a crash: work that grows faster than its
# input freezes the screen as surely as a crash ends the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-8}
only=${2:-}
build=${QUILLBAY_FUZZ_BUILD_DIR:-$top/build-fuzz}
timeout=${QUILLBAY_FUZZ_TIMEOUT:-2}

cmake -S "$top/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_LOGGING_RULES="*=false"
mkdir -p "$build/crashes"
status=0
for bin in "$build"/bin/fuzz_*; do
  [ -f "$bin" ] && [ -x "$bin" ] || continue
  name=$(basename "$bin"); name=${name#fuzz_}
  [ -z "$only" ] || [ "$only" = "$name" ] || continue
  corpus="$build/corpus/$name"; mkdir -p "$corpus"
  seeds="$top/fuzz/corpus/$name"; [ -d "$seeds" ] || seeds=
  regress="$top/fuzz/regressions/$name"
  if [ -d "$regress" ] && [ -n "$(ls -A "$regress")" ]; then
    "$bin" -runs=0 -timeout="$timeout" "$regress"/* >"$build/$name.regress.log" 2>&1 || { echo "REGRESSION $name"; tail -30 "$build/$name.regress.log"; status=1; }
  fi
  dict=(); [ -f "$top/fuzz/json.dict" ] && dict=(-dict="$top/fuzz/json.dict")
  limit=(); [ "$seconds" -gt 0 ] && limit=(-max_total_time="$seconds")
  if "$bin" "${limit[@]}" "${dict[@]}" -max_len=65536 -timeout="$timeout" -rss_limit_mb=2048 \
       -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 \
       "$corpus" ${seeds:+"$seeds"} >"$build/$name.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $name: ok, $runs executions in ${seconds}s"
  else
    what=FAILED; grep -q "ERROR: libFuzzer: timeout" "$build/$name.log" && what="SLOW INPUT (over ${timeout}s)"
    echo "fuzz $name: $what (see $build/$name.log)"; tail -40 "$build/$name.log"; status=1
  fi
done
exit $status
