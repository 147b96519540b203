#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it at the main menu; any arguments go to
# the game instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" release
if [ -x "$root/build/release/app/window/vantrek" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$root/build/release/app/window/vantrek" --content "$root/content" "$@"
elif [ -x "$root/build/release/app/window/vantrek" ] && command -v xvfb-run >/dev/null; then
  echo "No display found: starting the game on a virtual display." >&2
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$root/build/release/app/window/vantrek" --content "$root/content" "$@"
else
  exec "$root/build/release/app/vantrek-sim" --content "$root/content" --seconds 5 "$@"
fi
