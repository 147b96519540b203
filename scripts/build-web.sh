#!/usr/bin/env bash
# Builds the game for browsers: installs what is missing, builds the web libraries once from
# Debian's source packages (scripts/web/libs.sh), then the game and its page into build/web/site.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/web/libs.sh"
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc 2>/dev/null || echo 2)"
emcmake cmake -S "$root" -B "$root/build/web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREK_TESTS=OFF \
  -DVANTREK_BENCH=OFF >"$root/build/web-configure.log" 2>&1 || { cat "$root/build/web-configure.log" >&2; exit 1; }
cmake --build "$root/build/web" -j "$jobs" "$@"
echo "The web build is in $root/build/web/site"
