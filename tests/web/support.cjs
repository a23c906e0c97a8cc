// What the page tests share: the site served as tools/web/serve.cjs serves it (with the test's own scripts
// under /t/), headless Chromium at a phone's size, and runs of the game in a page.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { siteHandler } = require('../../tools/web/serve.cjs');

const root = path.resolve(__dirname, '../..');
const site = path.join(root, 'build/web');
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Serves SITE, and the files of the folder WORK under /t/, on a free port; every request's path is kept.
async function startServer(siteDir, work) {
  const forSite = siteHandler(siteDir);
  const forTests = siteHandler(work);
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(new URL(request.url, 'http://host').pathname);
    if (request.url.startsWith('/t/')) {
      request.url = request.url.slice(2);
      forTests(request, response);
    } else {
      forSite(request, response);
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, requests, close: () => server.close() };
}

async function launchBrowser() {
  const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({ executablePath: chromiumPath,
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [] });
}

// A folder for a test file's scripts and desktop runs, removed with it.
function workFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'mergefall-page-'));
}

function pageUrl(origin, args, script) {
  return `${origin}/index.html?args=${encodeURIComponent(args)}` + (script ? `&script=/t/${script}` : '');
}

// A browser context as a player's own: a link's flags and scripts reach its persistent folder only because a
// test's browser says so before the page loads (web/page.js).
async function playerContext(browser, options = phone) {
  const context = await browser.newContext(options);
  await context.addInitScript(() => { window.mergefallTestHost = true; });
  return context;
}

// Runs a script in a fresh page until the game quits: its status, stderr and files.
async function runInPage(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.mergefall && window.mergefall.status !== undefined, null, { timeout: 300000 });
  const result = await page.evaluate(() => window.mergefall);
  await page.close();
  return result;
}

// The JSON a script's dump wrote, from a run's files.
function dumpOf(run, name) {
  if (!run.files[name])
    throw new Error(`the page wrote no ${name}: ${run.stderr.join('\n')}`);
  return JSON.parse(Buffer.from(run.files[name], 'base64').toString('utf8'));
}

// Waits until the game has started in PAGE (its first frames run).
async function gameRunning(page) {
  await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 60000 });
}

module.exports = { root, site, phone, startServer, launchBrowser, workFolder, pageUrl, playerContext, runInPage, dumpOf,
  gameRunning };
