#!/usr/bin/env bash
# Lighthouse's installability audits on build/web/ (a tool run, not a test: Lighthouse takes a minute and
# its PWA audits live only in its version 11): the manifest makes the page installable, with a maskable icon.
# Installs npm's lighthouse into build/web-tools once; runs it with Debian's chromium against the site as
# tools/web/serve.cjs serves it. Usage: tools/web/lighthouse.sh   (exit status 1 when an audit fails)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tools="$root/build/web-tools"
site="$root/build/web"
[[ -f "$site/index.html" ]] || { echo "no web edition in $site: run tools/web/build.sh first" >&2; exit 2; }
if [[ ! -x "$tools/node_modules/.bin/lighthouse" ]]; then
  mkdir -p "$tools"
  npm install --prefix "$tools" --no-audit --no-fund --loglevel=error lighthouse@11.7.1 >&2
fi
work="$(mktemp -d)"
node "$root/tools/web/serve.cjs" "$site" --port 0 2> "$work/serve.log" &
host=$!
trap 'kill "$host" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do grep -q "Serving" "$work/serve.log" && break; sleep 0.1; done
url="$(sed -nE 's/.* at (http[^ ]+) .*/\1/p' "$work/serve.log")"
sandbox=""
[[ $(id -u) -eq 0 ]] && sandbox="--no-sandbox"
CHROME_PATH="$(command -v chromium)" "$tools/node_modules/.bin/lighthouse" "${url}index.html" --quiet \
  --only-categories=pwa --output=json --output-path="$work/report.json" \
  --chrome-flags="--headless=new $sandbox" >&2
node - "$work/report.json" <<'REPORT'
const report = require(process.argv[2]);
let failed = false;
for (const id of ['installable-manifest', 'maskable-icon', 'themed-omnibox', 'splash-screen', 'viewport']) {
  const audit = report.audits[id];
  if (!audit)
    continue;
  const passed = audit.score === 1;
  failed = failed || (!passed && (id === 'installable-manifest' || id === 'maskable-icon'));
  const why = passed ? '' : ' ' + JSON.stringify((audit.details && audit.details.items) || audit.explanation || '');
  console.log(`${passed ? 'pass' : 'FAIL'}  ${id}: ${audit.title}${why}`);
}
process.exit(failed ? 1 : 0);
REPORT
