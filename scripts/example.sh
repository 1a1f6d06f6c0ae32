#!/usr/bin/env bash
# Installs what is missing, builds the example host program and runs the main job: 1,000 CSV
# records merged into a 48-page PDF of A4 label sheets through the print thread, page 1 exported
# as PDF and PNG, all of it checked. It also builds the README's quick start and what
# `cmake --install build` installs, so that the README's host steps work right after it.
#   scripts/example.sh [output folder]    (default: build/example-output)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
source "$root/scripts/build-settings.sh"
configure "$root/build" ""
cmake --build "$root/build" -j "$(nproc)" --target label_sheet host_quickstart qdx-install-parts
"$root/build/examples/label_sheet" "${1:-$root/build/example-output}"
