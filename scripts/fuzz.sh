#!/usr/bin/env bash
# Builds the libFuzzer targets listed in fuzz/CMakeLists.txt in the AddressSanitizer+UBSan build
# folder of scripts/test.sh --sanitize address (clang, checked standard library; after that
# script only the targets' own files compile) and runs each for a bounded time from its seeds in
# fuzz/seeds/, with the time limit per input the list gives it, as many at once as there are
# cores, after one run on a 10 MB text made here rather than kept in the tree.
#   scripts/fuzz.sh [seconds per target]    (default: 60)
#   scripts/fuzz.sh --within SECONDS        build, then share what is left of SECONDS among the
#                                           targets, at most 40 s each (CI: a run with a warm
#                                           compiler cache then stays within a quarter of an
#                                           hour); exits 3 when under 10 s a target would be left
# The build and the runs each end with a line "== <step>: <seconds>s".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
start=$(date +%s)
seconds=60
within=""
if [ "${1:-}" = "--within" ]; then within="${2:?total seconds}"; elif [ -n "${1:-}" ]; then seconds="$1"; fi
"$root/scripts/install-deps.sh"
source "$root/scripts/build-settings.sh"
build="$root/build-address"
jobs="${JOBS:-$(nproc)}"
configure "$build" address
mapfile -t list < "$build/fuzz-targets.txt"
targets=("${list[@]%% *}")
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
echo "== build: $(( $(date +%s) - start ))s"

if [ -n "$within" ]; then
  rounds=$(( (${#targets[@]} + jobs - 1) / jobs ))
  left=$(( within - ($(date +%s) - start) ))
  seconds=$(( left / rounds < 40 ? left / rounds : 40 ))
  if [ "$seconds" -lt 10 ]; then
    echo "SKIPPED: fuzzing, only ${left}s left for ${#targets[@]} targets"
    exit 3
  fi
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The targets that paint hold the font configuration Qt loaded until they exit.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
big="$build/big-string.json"
{ printf '{"rows":[{"s":"'; head -c 10000000 /dev/zero | tr '\0' 'A'; printf '"}]}'; } >"$big"
run() {
  local target="$1" seeds="$2" timeout="${3:-10}"
  # New inputs go to the scratch corpus; the seeds in the tree stay as they are.
  local corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  "$build/fuzz/$target" "$big" > "$build/$target.log" 2>&1 || { echo "== $target FAILED on the 10 MB text:"; cat "$build/$target.log"; return 1; }
  if "$build/fuzz/$target" "$corpus" "$seeds" -max_total_time="$seconds" -timeout="$timeout" \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/crash-$target-" \
      > "$build/$target.log" 2>&1; then
    echo "== $target: ${seconds}s, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$') runs"
  else
    echo "== $target FAILED:"
    cat "$build/$target.log"
    return 1
  fi
}
failed=0
runs_began=$(date +%s)
for ((i = 0; i < ${#list[@]}; i += jobs)); do
  pids=()
  for entry in "${list[@]:i:jobs}"; do
    run ${entry} &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
done
echo "== fuzzing runs: $(( $(date +%s) - runs_began ))s"
exit "$failed"
