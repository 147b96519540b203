#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: the bugprone and performance checks) over every source of the
# build's compile database, in parallel; fails on any finding. Usage: tidy.sh [BUILD_DIR] [JOBS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/debug}"
jobs="${2:-$(nproc 2>/dev/null || echo 2)}"
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json (build first)" >&2; exit 2; }
python3 - "$build/compile_commands.json" "$root" > "$build/tidy-files.txt" <<'PY'
import json, sys
db, root = sys.argv[1], sys.argv[2] + "/"
files = sorted({e["file"] for e in json.load(open(db))
                if e["file"].startswith(root) and "/build/" not in e["file"] and "/cmake/" not in e["file"]})
print("\n".join(files))
PY
log="$build/tidy.log"
status=0
xargs -a "$build/tidy-files.txt" -P "$jobs" -n 4 clang-tidy -p "$build" --quiet > "$log" 2>/dev/null || status=$?
if [ "$status" -ne 0 ] || grep -qE "(warning|error):" "$log"; then
  grep -E "(warning|error):" "$log" | sort -u >&2
  echo "tidy: findings above (full output in $log)" >&2
  exit 1
fi
echo "tidy: $(wc -l < "$build/tidy-files.txt") files clean"
