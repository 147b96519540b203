#!/usr/bin/env bash
# The web build's browser test: installs Debian's chromium and the test's driver (playwright-core
# from npm) when missing, builds the web build, and plays it in headless Chromium (SwiftShader's
# WebGL 2) with node's test runner. The progress-file check compares with the desktop's
# vantrek-sim when a desktop build is there (scripts/test.sh makes one).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! command -v chromium >/dev/null 2>&1 && [ -z "${VANTREK_CHROMIUM:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
  echo "Installing: chromium"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends chromium ||
    { "${as_root[@]}" apt-get update -q && DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends chromium; }
fi
bash "$root/scripts/build-web.sh" >/dev/null
cd "$root/tests/web"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error
node --test game.test.mjs
