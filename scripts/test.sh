#!/usr/bin/env bash
# Installs what is missing, checks the formatting, configures, builds and runs every test.
#   scripts/test.sh                    normal build in build/
#   scripts/test.sh --sanitize address AddressSanitizer+UBSan build in build-address/
#   scripts/test.sh --sanitize thread  ThreadSanitizer build in build-thread/
#   scripts/test.sh --sanitize thread visual_print ...
#                                      the same, building and running only the test programs named
# Each step ends with a line "== <step>: <seconds>s".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=""
programs=()
if [ "${1:-}" = "--sanitize" ]; then
  sanitize="${2:?address or thread}"
  programs=("${@:3}")
fi
"$root/scripts/install-deps.sh"
source "$root/scripts/build-settings.sh"
# Runs one step and prints its time, whether it passed or not.
step() {
  local name="$1" began status=0
  shift
  began=$(date +%s)
  "$@" || status=$?
  echo "== $name: $(( $(date +%s) - began ))s"
  return "$status"
}
build="$root/build${sanitize:+-$sanitize}"
jobs=$(nproc)
targets=() selected=()
if ((${#programs[@]})); then
  targets=(--target "${programs[@]}")
  # A program's tests are named after it, alone or with a suffix (_tools, _0, ...).
  selected=(-R "^($(IFS='|'; echo "${programs[*]}"))(_.*)?$")
fi
configure_and_build() {
  configure "$build" "$sanitize" && cmake --build "$build" -j "$jobs" "${targets[@]}"
}
step "format check" "$root/scripts/check-format.sh"
step build configure_and_build
# The unity batches hide a file that uses a name only its batch neighbours' headers declare, which
# a plain configuration, compiling the libraries file by file, then fails to build, as does the
# test program whose batches shift once files come or go: the normal build checks each file of
# the libraries' and the test programs' batches on its own. The test support libraries, the
# benchmarks and the examples are compiled file by file already.
if [ -z "$sanitize" ]; then
  step "sources alone" "$root/scripts/compile-alone.py" "$build" -j "$jobs" \
    "$root/runtime/" "$root/visual/" "$root/design/" "$root/tests/"
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
# The print tests start tools through QProcess, whose child is cloned from a threaded process:
# ThreadSanitizer would stop the test program at its next thread unless told to go on.
export TSAN_OPTIONS="halt_on_error=1 die_after_fork=0 suppressions=$root/scripts/tsan.supp"
# LeakSanitizer looks for leaks at exit from a process of its own that stops every thread. Now and
# then, on a loaded machine, that process crashes ("Tracer caught signal 11", then "LeakSanitizer
# has encountered a fatal error") after every test of the program passed: a thread Qt started and
# detached can still be ending when the program exits, after Qt reported it finished. A program
# that failed only so says nothing of the suite and runs once more; any other report fails.
only_tracer_crashed() {
  local temporary="$build/Testing/Temporary" name output
  [ "$sanitize" = address ] && [ -s "$temporary/LastTestsFailed.log" ] || return 1
  while IFS=: read -r _ name; do
    output=$(sed -n "/^[0-9]*\/[0-9]* Testing: $name\$/,/^\"$name\" end time/p" "$temporary/LastTest.log")
    grep -q '^\[  PASSED  \]' <<<"$output" && grep -q '^Tracer caught signal' <<<"$output" &&
      ! grep -qE 'ERROR: |runtime error|\[  FAILED  \]' <<<"$output" || return 1
  done <"$temporary/LastTestsFailed.log"
}
# One test is one program; a failing one's output keeps its start and its end (the failing
# cases' names) when it is long. Under ThreadSanitizer the inspector's session walk alone runs
# about seven minutes on a loaded machine: its shard gets twice the time.
timeout=900
[ "$sanitize" = thread ] && timeout=1800
run_tests() {
  local run=(ctest --test-dir "$build" --output-on-failure --test-output-truncation middle
    -j "$jobs" --timeout "$timeout")
  "${run[@]}" "${selected[@]}" && return 0
  only_tracer_crashed || return 1
  echo "LeakSanitizer's own process crashed after the tests passed; once more: $(cut -d: -f2 \
    "$build/Testing/Temporary/LastTestsFailed.log" | paste -sd' ')"
  "${run[@]}" --rerun-failed
}
step tests run_tests
