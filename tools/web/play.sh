#!/usr/bin/env bash
# ./play --web [--port N] [--no-serve]: builds the web edition into build/web/ and serves it at
# http://127.0.0.1:PORT/ (8000 unless told) until interrupted; --no-serve only builds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
port=8000
serve=1
while (($#)); do
  case "$1" in
    --port) [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "--port takes a number" >&2; exit 2; }; port="$2"; shift 2 ;;
    --no-serve) serve=0; shift ;;
    *) echo "./play --web takes --port N and --no-serve, not $1" >&2; exit 2 ;;
  esac
done
site="$("$root/tools/web/build.sh")"
echo "The web edition is in $site: a static site for any web host." >&2
((serve)) || exit 0
echo "Serving it at http://127.0.0.1:$port/ (Ctrl+C stops)" >&2
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
