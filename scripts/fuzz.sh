#!/usr/bin/env bash
# Builds the hub reader fuzzers with clang into build-fuzz/ and runs each for SECONDS (default 10).
# Fails when a target finds a crash, leak or undefined behaviour; the input is left in build-fuzz/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
build=${QUILLBAY_FUZZ_BUILD_DIR:-$top/build-fuzz}
CXX=clang++ cmake -S "$top/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
status=0
for record in status page tape transcript; do
  corpus="$build/corpus/$record"
  mkdir -p "$corpus" "$build/findings"
  echo "== fuzz_$record for ${seconds}s"
  if ! (cd "$build/findings" && "$build/fuzz_$record" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -max_len=65536 -dict="$top/fuzz/hub.dict" -print_final_stats=1 "$corpus" "$top/fuzz/seeds/$record" \
          2>"$build/fuzz_$record.log"); then
    tail -40 "$build/fuzz_$record.log"
    echo "fuzz_$record FAILED (input in $build/findings)"
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$build/fuzz_$record.log" | tail -2
  fi
done
exit $status
