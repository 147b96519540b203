#!/usr/bin/env bash
# Runs a command on a virtual display of its own (an Xvfb at 1280x720 that the X server numbers
# itself), so that window tests run side by side instead of taking turns on one display.
#   scripts/with-display.sh COMMAND [ARGS...]
set -euo pipefail
dir="$(mktemp -d)"
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
read -r number < "$dir/display"
DISPLAY=":$number" "$@"
