#!/usr/bin/env bash
# Runs tests/web/*.test.cjs (node's test runner) in headless Chromium against build/web/, with npm's
# playwright-core driving Debian's chromium (it downloads no browser of its own).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tools="$root/build/web-tools"
if [[ ! -d "$tools/node_modules/playwright-core" ]]; then
  mkdir -p "$tools"
  npm install --prefix "$tools" --no-audit --no-fund --loglevel=error playwright-core@1.66.1 >&2
fi
cd "$root"
NODE_PATH="$tools/node_modules" node --test --test-concurrency=1 tests/web/*.test.cjs
