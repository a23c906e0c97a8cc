// The player's stored game in the page, in headless Chromium: a link's flags and script never reach it, the
// synchronous copy in localStorage is checked before it is used and never beats newer IndexedDB data, and a
// browser that gives the page no room says so to the player, once, in words, without stopping the game.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { site, phone, startServer, launchBrowser, workFolder, pageUrl, runInPage, dumpOf, gameRunning } =
  require('./support.cjs');

const work = workFolder();
const COPY_KEY = 'mergefall-data';
const FOLDER = '/libsdl/Mergefall/mergefall';
let server;
let browser;

before(async () => {
  server = await startServer(site, work);
  browser = await launchBrowser();
  fs.writeFileSync(path.join(work, 'look.script'), 'frames 2\ndump look.json\n');
  fs.writeFileSync(path.join(work, 'blank.html'), '<!doctype html><title>blank</title>');
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// A player's browser whose test runs reach the persistent folder; an address ending in #as-a-link stands for
// a link someone else made, which gets no such leave.
async function playersBrowser() {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => { window.mergefallTestHost = !location.hash.includes('as-a-link'); });
  return context;
}

// What the persistent folder holds now, as the game reads it: the settings of a dump.
async function storedSettings(context) {
  const run = await runInPage(context, pageUrl(server.origin, '--headless --scene 0', 'look.script'));
  assert.equal(run.status, 0, run.stderr.join('\n'));
  return dumpOf(run, 'look.json').settings;
}

// Stores SETTINGS in the persistent folder, as runs of the game do, and waits until IndexedDB holds them.
async function store(context, settings) {
  const flags = Object.entries(settings).map(([key, value]) => `--setting ${key}=${value}`).join(' ');
  const page = await context.newPage();
  await page.goto(pageUrl(server.origin, `--headless --scene 0 ${flags}`, 'look.script'));
  await page.waitForFunction(() => window.mergefall.status !== undefined, null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.mergefall.status), 0);
  const lines = Object.entries(settings).map(([key, value]) => `${key}=${value}`);
  await page.evaluate(async ([file, wanted]) => {
    const held = () => new Promise((resolve) => {
      const opened = indexedDB.open('/libsdl');
      opened.onsuccess = () => {
        const read = opened.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
        read.onsuccess = () => {
          const text = read.result ? new TextDecoder().decode(read.result.contents) : '';
          opened.result.close();
          resolve(wanted.every((line) => text.includes(line)));
        };
      };
    });
    while (!(await held()))
      await new Promise((resolve) => setTimeout(resolve, 50));
  }, [`${FOLDER}/settings.txt`, lines]);
  await page.close();
}

async function onTheSite(context, action, argument) {
  const page = await context.newPage();
  await page.goto(`${server.origin}/t/blank.html`);
  const result = await page.evaluate(action, argument);
  await page.close();
  return result;
}

const readCopy = (context) => onTheSite(context, (key) => localStorage.getItem(key), COPY_KEY);
const writeCopy = (context, text) => onTheSite(context, ([key, value]) => localStorage.setItem(key, value), [COPY_KEY, text]);

test('a link\'s flags and script never touch the player\'s stored game', async () => {
  const context = await playersBrowser();
  await store(context, { CoinsNum: 777, keyBestscore: 4321 });

  const link = await runInPage(context, pageUrl(server.origin,
    '--scene 0 --setting CoinsNum=0 --setting keyBestscore=0 --setting keyIsGameover=1', 'look.script') + '#as-a-link');
  assert.equal(link.status, 0, link.stderr.join('\n'));
  assert.equal(dumpOf(link, 'look.json').settings.CoinsNum, 0, 'the link played, in a folder of its own');

  const page = await context.newPage();
  await page.goto(`${server.origin}/index.html?script=${encodeURIComponent(`data:,dump ${FOLDER}/Domino.xml`)}#as-a-link`);
  await page.waitForFunction(() => window.mergefall.status !== undefined);
  const foreign = await page.evaluate(() => window.mergefall);
  await page.close();
  assert.equal(foreign.status, 2);
  assert.match(foreign.stderr.join('\n'), /only from this page's own site/);

  const settings = await storedSettings(context);
  assert.equal(settings.CoinsNum, 777);
  assert.equal(settings.keyBestscore, 4321);
  await context.close();
});

test('a damaged stored copy blanks nothing and deletes nothing: it is kept aside', async () => {
  const context = await playersBrowser();
  await store(context, { CoinsNum: 777 });
  const good = JSON.parse(await readCopy(context));
  const outside = structuredClone(good);
  outside.all.push('/libsdl/../etc/passwd');
  outside.files['/libsdl/../etc/passwd'] = { data: '', mtime: Date.now() };
  const badBase64 = structuredClone(good);
  badBase64.files[`${FOLDER}/settings.txt`].data = '%%% not base64 %%%';
  const damaged = {
    'not JSON': '{"all": [',
    'bad base64': JSON.stringify(badBase64),
    'a path outside the game\'s folder': JSON.stringify(outside),
    'an empty list that would delete every file': JSON.stringify({ all: [], files: {} }),
  };
  for (const [what, text] of Object.entries(damaged)) {
    await writeCopy(context, text);
    assert.equal((await storedSettings(context)).CoinsNum, 777, what);
    const aside = await onTheSite(context, (key) => localStorage.getItem(key), COPY_KEY + '.bad');
    assert.equal(aside, text, `${what}: kept aside as it was`);
  }
  await context.close();
});

test('an older stored copy never beats newer IndexedDB data', async () => {
  const context = await playersBrowser();
  await store(context, { CoinsNum: 777 });
  const older = await readCopy(context);
  await store(context, { CoinsNum: 555 });
  // As when localStorage was full at the last save: the copy there is the older one.
  await writeCopy(context, older);
  assert.equal((await storedSettings(context)).CoinsNum, 555);
  await context.close();
});

// Headless Chromium ignores a quota set through its protocol, so the browser's refusal is played here as a full
// quota makes it: the transaction aborts with a QuotaExceededError (and emscripten's layer sees only an error
// without a name, which it takes for a success).
test('a browser that gives the page no room to save tells the player once, in words, and the game plays on', async () => {
  const context = await playersBrowser();
  await context.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      const transaction = this.transaction;
      Object.defineProperty(transaction, 'error', { value: new DOMException('The quota has been exceeded.', 'QuotaExceededError') });
      transaction.abort();
      return request;
    };
  });
  const page = await context.newPage();
  await page.goto(pageUrl(server.origin, '--scene 1 --setting tutrial=1 --seed 3'));
  await gameRunning(page);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('toast')).display !== 'none', null,
    { timeout: 15000 });
  const toast = await page.evaluate(() => {
    const line = document.getElementById('toast');
    return { text: line.textContent, touches: getComputedStyle(line).pointerEvents };
  });
  assert.match(toast.text, /no room to store it/);
  assert.equal(toast.touches, 'none', 'the notice takes no touch');
  assert.equal(await page.isVisible('#notice'), false, 'nothing blocks the game');
  assert.equal(await page.evaluate(() => window.mergefall.status), undefined);
  await context.close();
});
