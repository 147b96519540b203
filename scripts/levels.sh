#!/usr/bin/env bash
# Plays every level with the autopilot in every flag layout and security group (17 x 4 x 4 runs,
# in parallel, headless) and prints a table per level: runs finished, time, flags taken, health
# left, health lost and to what, the hazards met and how the runs that did not finish ended.
#   scripts/levels.sh [--build release|debug] [--jobs N] [--levels "1 2 3"]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset=release
jobs="$(nproc 2>/dev/null || echo 2)"
levels="$(seq 1 17)"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) preset="${2:?--build needs release or debug}"; shift 2 ;;
    --jobs) jobs="${2:?--jobs needs a number}"; shift 2 ;;
    --levels) levels="${2:?--levels needs level numbers}"; shift 2 ;;
    -h|--help) sed -n 2,5p "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "levels.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
case "$preset" in release|debug) ;; *) echo "levels.sh: --build is release or debug, not '$preset'" >&2; exit 2 ;; esac
case "$jobs" in ''|*[!0-9]*|0) echo "levels.sh: --jobs is a number of 1 or more, not '$jobs'" >&2; exit 2 ;; esac
for n in $levels; do
  case "$n" in ''|*[!0-9]*) echo "levels.sh: no level '$n' (1 to 17)" >&2; exit 2 ;; esac
  if [ "$n" -lt 1 ] || [ "$n" -gt 17 ]; then echo "levels.sh: no level '$n' (1 to 17)" >&2; exit 2; fi
done
sim="$root/build/$preset/app/vantrek-sim"
[ -x "$sim" ] || bash "$root/scripts/build.sh" "$preset"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for n in $levels; do for f in 1 2 3 4; do for g in 1 2 3 4; do echo "$n $f $g"; done; done; done |
  xargs -P "$jobs" -L 1 bash "$root/scripts/level-run.sh" "$sim" "$root/content" "$work" || true
python3 "$root/scripts/levels_table.py" "$work"
