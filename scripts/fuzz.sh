#!/usr/bin/env bash
# Builds the libFuzzer targets of the loaders and readers with clang (AddressSanitizer, UBSan,
# checked standard library) in build-fuzz/ and runs each for a bounded time from its seeds in
# fuzz/seeds/, after one run on a 10 MB text made here rather than kept in the tree.
#   scripts/fuzz.sh [seconds per target]    (default: 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds="${1:-60}"
"$root/scripts/install-deps.sh"
build="$root/build-fuzz"
# clang evaluates the PDF417 generator tables at compile time only with a larger step budget.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fconstexpr-steps=100000000 -D_GLIBCXX_ASSERTIONS" \
  -DQDX_SANITIZE=address -DQDX_FUZZ=ON -DQDX_BUILD_TESTS=OFF -DQDX_BUILD_BENCH=OFF
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzz_document_binary fuzz_document_json fuzz_document_differential \
  fuzz_csv_reader fuzz_json_source fuzz_ini_file fuzz_format
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
big="$build/big-string.json"
{ printf '{"rows":[{"s":"'; head -c 10000000 /dev/zero | tr '\0' 'A'; printf '"}]}'; } >"$big"
for target in document_binary document_json document_differential csv_reader json_source ini_file format; do
  # New inputs go to the scratch corpus; the seeds in the tree stay as they are.
  corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  echo "== fuzz_$target for ${seconds}s"
  "$build/fuzz/fuzz_$target" "$big"
  "$build/fuzz/fuzz_$target" "$corpus" "$root/fuzz/seeds/${target#document_}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crash-$target-"
done
