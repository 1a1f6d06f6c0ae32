#!/usr/bin/env bash
# Installs what is missing, builds the example host program and runs it: it builds a design in
# code, saves it as .eti and .json, reads both back, checks them and writes an SVG file.
#   scripts/example.sh [output folder]    (default: build/example-output)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQDX_UNITY_LIBS=ON
cmake --build "$root/build" -j "$(nproc)" --target design_roundtrip
"$root/build/examples/design_roundtrip" "${1:-$root/build/example-output}"
