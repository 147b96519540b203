#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: the bugprone and performance checks) over the project's own sources
# in the build's compile database, in parallel, skipping sources unchanged since a clean check;
# fails on any finding. Usage: tidy.sh [BUILD_DIR] [JOBS] [--no-cache] (see scripts/tidy.py --help)
set -euo pipefail
exec python3 "$(dirname "${BASH_SOURCE[0]}")/tidy.py" "$@"
