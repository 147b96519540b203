#!/usr/bin/env bash
# One autopilot run of a level in one flag layout and security group, on fresh data folders;
# writes its one-line summary to OUT/L-F-G.json and fails unless the van reached the finish and
# the replay the run left plays back headless to the same summary (used by levels.sh and the
# level tests).
#   scripts/level-run.sh SIM CONTENT OUT LEVEL FLAGLAYOUT SECURITYGROUP
set -euo pipefail
sim="$1" content="$2" out="$3" level="$4" flags="$5" group="$6"
data="$out/data-$level-$flags-$group"
mkdir -p "$data/data" "$data/cache"
folders=(--data-dir "$data/data" --cache-dir "$data/cache")
"$sim" progress set --level 1 --flags 0 "${folders[@]}" > /dev/null
"$sim" --content "$content" --scene "Level$level" --autopilot --seconds 600 --flag-layout "$flags" \
  --security-group "$group" --summary "$out/$level-$flags-$group.json" "${folders[@]}" --quiet > /dev/null 2>&1 || true
replay="$(ls "$data/data/replays"/run-*.vtr 2>/dev/null | head -n 1)"
played=""
if [ -n "$replay" ]; then
  played="$("$sim" --content "$content" --replay "$replay" --data-dir "$data/replay" --cache-dir "$data/cache" \
    --quiet 2>/dev/null)" || played="does not play back: $played"
fi
rm -rf "$data"
summary="$(cat "$out/$level-$flags-$group.json" 2>/dev/null || echo '{}')"
case "$summary" in
  *'"finished":true'*) ;;
  *) echo "Level $level, flag layout $flags, security group $group: not finished: $summary" >&2; exit 1 ;;
esac
if [ "$played" != "$summary" ]; then
  echo "Level $level, flag layout $flags, security group $group: its replay ${replay:-(none)} plays back to" \
    "${played:-nothing} instead of $summary" >&2
  exit 1
fi
