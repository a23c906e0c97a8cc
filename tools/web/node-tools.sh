#!/usr/bin/env bash
# Installs npm's playwright-core (it drives Debian's chromium and downloads no browser of its own) and
# Lighthouse 11 (for tools/bench-web; it too starts Debian's chromium) into build/web-tools once, and prints
# the folder to put on NODE_PATH.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tools="$root/build/web-tools"
if [[ ! -d "$tools/node_modules/playwright-core" || ! -d "$tools/node_modules/lighthouse" ]]; then
  mkdir -p "$tools"
  npm install --prefix "$tools" --no-audit --no-fund --loglevel=error playwright-core@1.66.1 lighthouse@11.7.1 >&2
fi
echo "$tools/node_modules"
