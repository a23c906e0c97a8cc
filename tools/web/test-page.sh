#!/usr/bin/env bash
# Runs tests/web/*.test.cjs (node's test runner) in headless Chromium against build/web/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
modules="$("$root/tools/web/node-tools.sh")"
cd "$root"
NODE_PATH="$modules" node --test --test-concurrency=1 tests/web/*.test.cjs
