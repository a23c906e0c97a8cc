// ./play --web's host (tools/web/serve.cjs): compressed files with their types, revalidation, nothing outside
// its folder, and one clear line with exit status 2 for a port it cannot have.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { root, workFolder } = require('./support.cjs');

const serve = path.join(root, 'tools/web/serve.cjs');
const work = workFolder();
const dir = path.join(work, 'site');
let host;
let origin;

before(async () => {
  fs.mkdirSync(dir);
  fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html><title>page</title>');
  fs.writeFileSync(path.join(dir, 'index.html.gz'), zlib.gzipSync('<!doctype html><title>page</title>'));
  fs.writeFileSync(path.join(dir, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  fs.writeFileSync(path.join(work, 'secret.txt'), 'not to be served');
  host = spawn(process.execPath, [serve, dir, '--port', '0'], { stdio: ['ignore', 'ignore', 'pipe'] });
  origin = await new Promise((resolve, reject) => {
    let said = '';
    host.stderr.on('data', (chunk) => {
      said += chunk;
      const match = /at (http:\/\/\S+?)\/ /.exec(said);
      if (match)
        resolve(match[1]);
    });
    host.on('exit', () => reject(new Error('the host ended: ' + said)));
  });
});

after(() => {
  host?.kill();
  fs.rmSync(work, { recursive: true, force: true });
});

test('files go out compressed where the browser takes it, with their types, and revalidate', async () => {
  const page = await fetch(`${origin}/`, { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(page.status, 200);
  assert.equal(page.headers.get('content-encoding'), 'gzip');
  assert.match(page.headers.get('content-type'), /^text\/html/);
  assert.equal(await page.text(), '<!doctype html><title>page</title>');
  const wasm = await fetch(`${origin}/game.wasm`);
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  const again = await fetch(`${origin}/game.wasm`, { headers: { 'If-None-Match': wasm.headers.get('etag') } });
  assert.equal(again.status, 304);
});

test('nothing outside the folder is served', async () => {
  for (const address of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/missing.js'])
    assert.equal((await fetch(origin + address)).status, 404, address);
});

test('a port taken or not a port, or an address not of this machine, is one line and exit status 2', () => {
  const port = new URL(origin).port;
  for (const [flags, says] of [[['--port', port], /taken/], [['--port', '99999'], /from 1 to 65535/],
    [['--port', 'http'], /from 1 to 65535/], [['--host', '192.0.2.254', '--port', '0'], /not an address of this machine/]]) {
    const run = spawnSync(process.execPath, [serve, dir, ...flags], { encoding: 'utf8', timeout: 10000 });
    assert.equal(run.status, 2, flags.join(' '));
    assert.match(run.stderr, says);
    assert.equal(run.stderr.trim().split('\n').length, 1, run.stderr);
  }
});
