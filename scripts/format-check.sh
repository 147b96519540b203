#!/usr/bin/env bash
# Fails when a C++ source or header differs from what clang-format (.clang-format) makes of it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
files=$(git ls-files '*.cpp' '*.h')
if ! out=$(printf '%s\n' $files | xargs -P "$(nproc 2>/dev/null || echo 2)" -n 20 clang-format --dry-run --Werror 2>&1); then
  printf '%s\n' "$out" | grep -E "^[^ ].*: (error|warning):" | sort -u >&2
  echo "format: run clang-format -i on the files above" >&2
  exit 1
fi
echo "format: $(printf '%s\n' $files | wc -l) files as clang-format makes them"
