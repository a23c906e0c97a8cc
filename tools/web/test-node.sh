#!/usr/bin/env bash
# Runs the unit tests built as WebAssembly (tools/web/build.sh --tests) under node, leaving out those
# tools/web/node-skips.txt names, each with its reason.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tools/web/env.sh"
filter=""
while IFS=$'\t' read -r pattern reason; do
  [[ -z "$pattern" || "$pattern" == \#* ]] && continue
  echo "skipped under node: $pattern ($reason)"
  filter+="${filter:+:}$pattern"
done < "$root/tools/web/node-skips.txt"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
TMPDIR="$tmp" mergefall_node "$root/build/web-build/mergefall_tests.js" --gtest_filter="-$filter" "$@"
