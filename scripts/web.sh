#!/usr/bin/env bash
# Installs what is missing, builds the game for browsers and serves it on localhost:
#   bash scripts/web.sh [--port N]     (default 8080; 0 picks a free port)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      [ $# -ge 2 ] || { echo "error: --port needs a number" >&2; exit 2; }
      port="$2"
      shift 2
      ;;
    --port=*) port="${1#--port=}"; shift ;;
    -h|--help) sed -n 2,3p "${BASH_SOURCE[0]}"; exit 0 ;;
    *) echo "error: unknown option '$1' (the only option is --port N)" >&2; exit 2 ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -gt 65535 ]; then
  echo "error: --port must be a whole number from 0 to 65535, not '$port'" >&2
  exit 2
fi
bash "$root/scripts/build-web.sh"
exec python3 "$root/scripts/web/serve.py" "$root/build/web/site" --port "$port"
