#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it at the main menu; any arguments go to
# the game instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
# The game alone (the window, or the headless runner where the window is not built): the tests
# and benchmarks are for scripts/test.sh.
(cd "$root" && cmake --preset release >/dev/null)
game=(vantrek-sim)
grep -q '^VANTREK_WINDOW:BOOL=ON' "$root/build/release/CMakeCache.txt" && game+=(vantrek)
bash "$root/scripts/build.sh" release "${game[@]}"
if [ -x "$root/build/release/app/window/vantrek" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$root/build/release/app/window/vantrek" --content "$root/content" "$@"
elif [ -x "$root/build/release/app/window/vantrek" ] && command -v xvfb-run >/dev/null; then
  echo "No display found: starting the game on a virtual display." >&2
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$root/build/release/app/window/vantrek" --content "$root/content" "$@"
else
  exec "$root/build/release/app/vantrek-sim" --content "$root/content" --seconds 5 "$@"
fi
