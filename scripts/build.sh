#!/usr/bin/env bash
# Configures and builds one preset ("debug" with sanitizers, or "release"); any further arguments
# name the targets to build instead of all of them.
set -euo pipefail
preset="${1:-release}"
shift || true
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset "$preset" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"
