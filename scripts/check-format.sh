#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file differs from what Debian 12's clang-format
# makes of it under .clang-format (`clang-format -i <file>` mends one), or when the library code
# names a type by a one-letter alias (`using A = TQDXEdAction;`): it spells its types out, or
# writes `using enum` for an enumeration's values.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "format check: not a git checkout, nothing to check"
  exit 0
fi
# --dry-run --Werror reports each misplaced token as "file:line:column: error: ...".
report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 40 -P "$(nproc)" clang-format-14 --dry-run --Werror 2>&1 || true)
files=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
if [ -n "$files" ] || grep -q . <<<"$report"; then
  echo "== format check FAILED: these files differ from .clang-format (run clang-format -i on them):"
  if [ -n "$files" ]; then echo "$files"; else echo "$report"; fi
  exit 1
fi
aliases=$(git grep -n -E '^[[:space:]]*using [A-Za-z] = ' -- 'runtime/*.h' 'runtime/*.cpp' \
  'visual/*.h' 'visual/*.cpp' 'design/*.h' 'design/*.cpp' || true)
if [ -n "$aliases" ]; then
  echo "== format check FAILED: one-letter type aliases in the library code:"
  echo "$aliases"
  exit 1
fi
