// The web edition built again with nothing changed is the same byte for byte (emscripten's random package id
// included), so the service worker's list, and every player's offline copy, stays as it is.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { root, site } = require('./support.cjs');

function hashes() {
  const out = {};
  for (const name of fs.readdirSync(site).sort())
    out[name] = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest('hex');
  return out;
}

test('a rebuild with nothing changed gives the same files', () => {
  const first = hashes();
  // The game links again (its assets are copied anew), so the link's own output is compared too. The install
  // screenshots come from the desktop game that ./check builds, as in the build before.
  const desktop = process.env.MERGEFALL_DESKTOP_BINARY || path.join(root, 'build/test/mergefall');
  execFileSync(path.join(root, 'tools/web/build.sh'), { stdio: ['ignore', 'ignore', 'pipe'],
    env: { ...process.env, MERGEFALL_DESKTOP_BINARY: desktop } });
  assert.deepEqual(hashes(), first);
});
