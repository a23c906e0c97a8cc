#!/usr/bin/env bash
# ./play --web [--host ADDR] [--port N] [--no-serve]: builds the web edition into build/web/ and serves it
# (tools/web/serve.cjs) at http://127.0.0.1:8000/ unless told another address or port, until interrupted;
# --no-serve only builds. The address and the port are tried before the build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
usage="usage: ./play --web [--host ADDR] [--port N] [--no-serve]"
where=()
serve=1
while (($#)); do
  case "$1" in
    --host|--port) (($# >= 2)) || { echo "$1 needs a value; $usage" >&2; exit 2; }; where+=("$1" "$2"); shift 2 ;;
    --no-serve) serve=0; shift ;;
    *) echo "./play --web takes --host ADDR, --port N and --no-serve, not $1" >&2; exit 2 ;;
  esac
done
site="$root/build/web"
((serve == 0)) || node "$root/tools/web/serve.cjs" "$site" "${where[@]}" --check
site="$("$root/tools/web/build.sh")"
echo "The web edition is in $site: a static site for any web host." >&2
((serve)) || exit 0
exec node "$root/tools/web/serve.cjs" "$site" "${where[@]}"
