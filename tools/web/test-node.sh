#!/usr/bin/env bash
# Runs the unit tests built as WebAssembly (tools/web/build.sh --tests) under node, leaving out, each with
# its reason, the suites that start the game binary as a process (their files name MERGEFALL_BINARY or
# derive from ScriptRunTest; node runs one program) and the tests tools/web/node-skips.txt names.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tools/web/env.sh"
filter=""
skip() {
  echo "skipped under node: $1 ($2)"
  filter+="${filter:+:}$1"
}
for suite in $(grep -lE 'MERGEFALL_BINARY|public ScriptRunTest' -r "$root/tests" --include='*.cpp' |
               xargs sed -nE 's/^(TEST|TEST_F|TEST_P)\(([A-Za-z0-9_]+),.*/\2/p' | sort -u); do
  skip "$suite.*:*/$suite.*" "starts the game binary as a process; node runs one program"
done
while IFS=$'\t' read -r pattern reason; do
  [[ -z "$pattern" || "$pattern" == \#* ]] && continue
  skip "$pattern" "$reason"
done < "$root/tools/web/node-skips.txt"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
TMPDIR="$tmp" mergefall_node "$root/build/web-build/mergefall_tests.js" --gtest_filter="-$filter" "$@"
