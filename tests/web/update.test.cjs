// Updates as a player's phone gets them, in headless Chromium on a copy of the site: a new version downloads
// only the file that changed, waits while a game runs (in this tab or another), and takes over at the next start.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { root, site, phone, startServer, launchBrowser, workFolder, gameRunning } = require('./support.cjs');
const { writeServiceWorker } = require('../../tools/web/service-worker.cjs');

const work = workFolder();
const copy = path.join(work, 'site');
let server;
let browser;

before(async () => {
  fs.mkdirSync(copy);
  // The plain files only: a host without the gzip copies.
  for (const name of fs.readdirSync(site).filter((name) => !name.endsWith('.gz')))
    fs.copyFileSync(path.join(site, name), path.join(copy, name));
  server = await startServer(copy, work);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// The files the service worker of the copy lists.
function listed() {
  const text = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8');
  return Object.keys(JSON.parse(/const FILES = (\{[^}]*\});/.exec(text)[1])).map((name) => name.slice(2));
}

test('a new version downloads only the file that changed, and takes over at the next start, not under a game', async () => {
  const context = await browser.newContext(phone);
  const playing = await context.newPage();
  await playing.goto(`${server.origin}/index.html`);
  await playing.evaluate(() => navigator.serviceWorker.ready);
  await playing.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await gameRunning(playing);

  // A new version whose page script alone changed.
  fs.appendFileSync(path.join(copy, 'page.js'), '\n// the next version\n');
  writeServiceWorker(copy, path.join(root, 'web/sw.js'), listed());
  const seen = server.requests.length;
  // The browser looks for a new version (as it does at its own times), installs it, and keeps it waiting.
  await playing.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    await new Promise((resolve) => {
      const look = () => (registration.waiting ? resolve() : setTimeout(look, 50));
      look();
    });
  });
  const fetched = server.requests.slice(seen).filter((file) => file !== '/sw.js');
  assert.deepEqual(fetched, ['/page.js'], 'only the changed file is downloaded');
  assert.equal(await playing.evaluate(() => window.mergefall.status), undefined, 'the game plays on');
  assert.equal(await playing.evaluate(async () => (await fetch('page.js').then((r) => r.text())).includes('the next version')),
    false, 'the running game keeps its version');
  // A link opened meanwhile plays a game of its own (in its scratch folder) on the version it finds, and leaves
  // the new one waiting for the game in the other tab.
  const link = await context.newPage();
  await link.goto(`${server.origin}/index.html?args=${encodeURIComponent('--scene 0')}`);
  await gameRunning(link);
  assert.notEqual(await link.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting), null,
    'the new version still waits');
  assert.equal(await playing.evaluate(async () => (await fetch('page.js').then((r) => r.text())).includes('the next version')),
    false, 'the game in the first tab keeps its version');
  await link.close();
  await playing.close();

  const next = await context.newPage();
  await next.goto(`${server.origin}/index.html`);
  await gameRunning(next);
  assert.equal(await next.evaluate(async () => (await fetch('page.js').then((r) => r.text())).includes('the next version')),
    true, 'the next start is the new version');
  assert.equal(await next.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting), null);
  await context.close();
});
