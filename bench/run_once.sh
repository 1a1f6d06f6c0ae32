#!/usr/bin/env bash
# Runs every benchmark program of a build once, each case for as short a time as Google
# Benchmark allows (a case that sets its own time or iterations keeps them): a check that every
# program runs to its end, not a measure. Prints one line per program and exits 1 when any
# failed, with its output.
#   bench/run_once.sh [build folder]    (default: build)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
failed=0
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  began=$(date +%s)
  if output=$("$program" --benchmark_min_time=0.000001 2>&1); then
    echo "== $name: ran ($(( $(date +%s) - began ))s)"
  else
    echo "== $name FAILED:"
    echo "$output" | tail -20
    failed=1
  fi
done
exit "$failed"
