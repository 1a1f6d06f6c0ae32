# Sourced by the build scripts after they set $root.
#
# CMake compiles through ccache when it is installed. Paths under the checkout are hashed
# relative to the build folder and the build folder itself not at all, so a clone in another
# folder reuses the objects of this one (the unity batches include their sources by relative
# paths for the same reason).
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1

# Line tables (-g1, which clang reads as -gline-tables-only) name every frame of a backtrace or
# a sanitizer report and build in less than half the time of full debug information, which no
# script uses; configure a folder of your own with -g to step through the code in a debugger.
# Sanitizer builds take -O1.
release_flags="-O2 -g1 -DNDEBUG"
thread_flags="-O1 -g1 -DNDEBUG"
# The test programs' own files compile unoptimised in every build: what they check runs in the
# libraries. The normal build leaves out their line tables too (a twelfth of a batch's cost: no
# script reads them there); the sanitizer builds keep them, to name the test's own frames in a
# report.
release_test_flags="-O0;-g0"
sanitizer_test_flags="-O0"
# Library files a unity batch holds. Twice the dozen it was: a batch's optimiser then works on one
# copy of the templates and inline functions that two batches each compiled (two batches of
# twelve runtime files, 22 CPU seconds; the same 24 files as one batch, 18).
library_batch=24

# The AddressSanitizer+UBSan build is clang's: it compiles in about two thirds of GCC's time,
# and with libFuzzer's coverage hooks in the libraries (QDX_FUZZ) and the checked standard
# library in every object the fuzz targets link against the very objects the sanitizer tests
# ran on, so scripts/fuzz.sh compiles only its own few files after scripts/test.sh --sanitize
# address. clang evaluates the PDF417 generator tables at compile time only with a larger step
# budget.
address_flags="-O1 -gline-tables-only -DNDEBUG"
address_settings=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQDX_FUZZ=ON
  "-DCMAKE_CXX_FLAGS=-fconstexpr-steps=100000000 -D_GLIBCXX_ASSERTIONS")

# Configures build folder $1 for sanitizer $2 (empty for the normal build).
#
# Every script's build compiles the libraries in unity batches, several times cheaper than file
# by file when the compiler cache is cold (CI's normal stage took 2,591 s to build file by file on
# two busy cores). A batch hides a file that uses a name only a batch neighbour's header declares:
# scripts/test.sh then checks each file on its own (scripts/compile-alone.py). A plain
# configuration still compiles them file by file (QDX_UNITY_LIBS is off by default).
configure() {
  local build="$1" sanitize="$2" flags="$release_flags" tests="$release_test_flags" extra=()
  case "$sanitize" in
    address) flags="$address_flags" tests="$sanitizer_test_flags" extra=("${address_settings[@]}") ;;
    thread) flags="$thread_flags" tests="$sanitizer_test_flags" ;;
  esac
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQDX_SANITIZE="$sanitize" \
    -DQDX_UNITY_LIBS=ON -DQDX_LIB_UNITY_BATCH="$library_batch" -DQDX_TEST_OPTIMIZE="$tests" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" "${extra[@]}"
}
