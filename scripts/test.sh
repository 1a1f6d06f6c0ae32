#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
#   scripts/test.sh                    normal build in build/
#   scripts/test.sh --sanitize address AddressSanitizer+UBSan build in build-address/
#   scripts/test.sh --sanitize thread  ThreadSanitizer build in build-thread/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=""
if [ "${1:-}" = "--sanitize" ]; then sanitize="${2:?address or thread}"; fi
"$root/scripts/install-deps.sh"
build="$root/build${sanitize:+-$sanitize}"
jobs=$(nproc)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQDX_SANITIZE="$sanitize"
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The print tests start tools through QProcess, whose child is cloned from a threaded process:
# ThreadSanitizer would stop the test program at its next thread unless told to go on.
export TSAN_OPTIONS="halt_on_error=1 die_after_fork=0 suppressions=$root/scripts/tsan.supp"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
