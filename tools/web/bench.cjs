// The web edition's measures for tools/bench-web: node bench.cjs ROOT [--quick]. Prints a Markdown table.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const root = process.argv[2];
const quick = process.argv[3] === '--quick';
const runs = quick ? 3 : 7;
const site = path.join(root, 'build/web');
const bare = path.join(root, 'build/web-bench');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'mergefall-bench-'));
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// What a first visit fetches: the page, the game, the manifest and its icons, the service worker.
const firstVisit = ['index.html', 'page.js', 'mergefall.js', 'mergefall.wasm', 'mergefall.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'sw.js'];

function serve(request, response) {
  const url = new URL(request.url, 'http://host');
  const [base, name] = url.pathname.startsWith('/bare/') ? [bare, url.pathname.slice(6)]
    : url.pathname.startsWith('/t/') ? [work, url.pathname.slice(3)] : [site, url.pathname.slice(1) || 'index.html'];
  const file = path.join(base, path.normalize(name));
  if (!file.startsWith(base) || !fs.existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'max-age=3600' };
  let body = fs.readFileSync(file);
  // Compressed, as a host serves the page: the gzip -9 copy build.sh made, or one made here.
  if (compressed && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    body = fs.existsSync(`${file}.gz`) ? fs.readFileSync(`${file}.gz`) : zlib.gzipSync(body, { level: 9 });
    headers['Content-Encoding'] = 'gzip';
  }
  response.writeHead(200, headers);
  response.end(body);
}

// Served compressed only while Lighthouse measures: the other measures keep the figures of earlier runs.
let compressed = false;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Milliseconds from navigation to the program's exit (its first frame drawn, then quit).
async function loadToExit(page, url) {
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.mergefall && window.mergefall.status !== undefined, null,
    { polling: 2, timeout: 120000 });
  return Date.now() - start;
}

async function loads(browser, url) {
  const cold = [];
  const warm = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(phone);
    cold.push(await loadToExit(await context.newPage(), url));
    warm.push(await loadToExit(await context.newPage(), url));
    await context.close();
  }
  return { cold: median(cold), warm: median(warm) };
}

// The frames the browser gives a page: for each call of the program's frame, the milliseconds spent
// inside it (its work on the page's only thread) and the milliseconds since the call before (the frame
// interval, one display frame while the work fits). The first SKIP calls (start-up) are left out.
async function frames(browser, url, skip, count, slowdown = 1) {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    const calls = (window.benchFrames = []);
    let start = 0;
    let module;
    Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (value) => {
      module = value;
      module.preMainLoop = () => { start = performance.now(); };
      module.postMainLoop = () => { calls.push([start, performance.now() - start]); };
    } });
  });
  const page = await context.newPage();
  if (slowdown > 1)
    await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.goto(url);
  await page.waitForFunction((needed) => window.benchFrames.length >= needed, skip + count + 1,
    { polling: 100, timeout: 600000 });
  const calls = (await page.evaluate(() => window.benchFrames)).slice(skip, skip + count + 1);
  await context.close();
  return { work: calls.slice(1).map(([, spent]) => spent),
    interval: calls.slice(1).map(([start], i) => start - calls[i][0]) };
}

// Milliseconds of work a second on the page's thread while nothing moves: from 5 s after the page started (the
// loop has come to rest) over the next 10 s, as Chromium counts its tasks.
async function idleWork(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(url);
  await page.waitForTimeout(5000);
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const [work, start] = [await taskSeconds(), Date.now()];
  await page.waitForTimeout(10000);
  const spent = ((await taskSeconds()) - work) * 1000 / ((Date.now() - start) / 1000);
  await context.close();
  return spent;
}

// Lighthouse 11's mobile figures (simulated slow 4G and 4 x CPU slowdown) for the page served compressed: time to
// interactive, total blocking time, max potential first input delay and script boot-up, each the median of RUNS.
async function lighthouse(url, count) {
  // Both are ES modules, which import() finds only by their files, not on NODE_PATH.
  const load = (name) => import(pathToFileURL(require.resolve(name)).href);
  const { default: run } = await load('lighthouse');
  const launcher = await load('chrome-launcher');
  const chrome = await launcher.launch({ chromePath: chromiumPath, chromeFlags: ['--headless=new', '--disable-gpu',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    ...(process.getuid() === 0 ? ['--no-sandbox'] : [])] });
  const figures = { tti: [], tbt: [], fid: [], bootup: [] };
  try {
    for (let i = 0; i < count; ++i) {
      const { audits } = (await run(url, { port: chrome.port, onlyCategories: ['performance'], logLevel: 'error' })).lhr;
      figures.tti.push(audits.interactive.numericValue);
      figures.tbt.push(audits['total-blocking-time'].numericValue);
      figures.fid.push(audits['max-potential-fid'].numericValue);
      figures.bootup.push(audits['bootup-time'].numericValue);
    }
  } finally {
    await chrome.kill();
  }
  return Object.fromEntries(Object.entries(figures).map(([name, values]) => [name, median(values)]));
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

let port;
const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

(async () => {
  const server = http.createServer(serve);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  port = server.address().port;
  const browser = await chromium.launch({ executablePath: chromiumPath, args: process.getuid() === 0 ? ['--no-sandbox'] : [] });

  fs.writeFileSync(path.join(work, 'first-frame.script'), 'frames 1\n');
  const game = await loads(browser, `http://127.0.0.1:${port}/index.html?args=${encodeURIComponent('--data-dir /bench')}&script=/t/first-frame.script`);
  const floor = await loads(browser, `http://127.0.0.1:${port}/bare/bare.html`);

  // The built-in player on the number board: drops, merges and chains, frame after frame, in the page's
  // WebGL canvas as a player sees it.
  const skip = 120;
  const count = quick ? 600 : 1800;
  const playing = await frames(browser, `http://127.0.0.1:${port}/index.html?args=${encodeURIComponent(
    '--seed 5 --scene 2 --setting tutrial=1 --autoplay --data-dir /bench')}`, skip, count);
  const bareFrames = await frames(browser, `http://127.0.0.1:${port}/bare/bare.html?program=frames`, skip, count);
  // The same at 4 x CPU slowdown, a phone's CPU as Lighthouse takes it.
  const slowPlaying = await frames(browser, `http://127.0.0.1:${port}/index.html?args=${encodeURIComponent(
    '--seed 5 --scene 2 --setting tutrial=1 --autoplay --data-dir /bench')}`, skip, count, 4);
  const slowBare = await frames(browser, `http://127.0.0.1:${port}/bare/bare.html?program=frames`, skip, count, 4);

  // At rest: the title, and a game waiting for its first move, with the player's own persistent data.
  const idleTitle = await idleWork(browser, `http://127.0.0.1:${port}/index.html?args=${encodeURIComponent('--scene 0 --setting tutrial=1')}`);
  const idleGame = await idleWork(browser, `http://127.0.0.1:${port}/index.html?args=${encodeURIComponent('--scene 1 --setting tutrial=1')}`);
  const idleBlank = await idleWork(browser, 'about:blank');

  compressed = true;
  const lighthouseRuns = quick ? 1 : 3;
  const lighthouseGame = await lighthouse(`http://127.0.0.1:${port}/index.html`, lighthouseRuns);
  const lighthouseBare = await lighthouse(`http://127.0.0.1:${port}/bare/bare.html?program=frames`, lighthouseRuns);
  compressed = false;

  // The gzip -9 copies that tools/web/build.sh writes beside the files, as a host serves them.
  const sizes = firstVisit.map((file) => ({ file, raw: fs.statSync(path.join(site, file)).size,
    gzipped: fs.statSync(path.join(site, `${file}.gz`)).size }));
  const gzipped = sizes.reduce((sum, size) => sum + size.gzipped, 0);
  const raw = sizes.reduce((sum, size) => sum + size.raw, 0);
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });

  const ms = (value) => `${value.toFixed(value < 10 ? 2 : 0)} ms`;
  const ratio = (a, b) => `${(a / b).toFixed(2)} x`;
  const bytes = (value) => `${value.toLocaleString('en-US')} B`;
  const row = (...cells) => console.log(`| ${cells.join(' | ')} |`);
  row('measure', 'figure', 'floor', 'floor figure', 'ratio');
  row('---', '---', '---', '---', '---');
  row(`Load to first frame, cold (fresh profile; navigation to exit after one frame, median of ${runs})`, ms(game.cold),
    'bare SDL page, cold', ms(floor.cold), ratio(game.cold, floor.cold));
  row('Load to first frame, warm (same profile again)', ms(game.warm), 'bare SDL page, warm', ms(floor.warm),
    ratio(game.warm, floor.warm));
  for (const [name, fraction] of [['median', 0.5], ['p95', 0.95]]) {
    row(`Work in a frame, ${name} (built-in player on the number board, WebGL canvas, ${count} frames)`,
      ms(percentile(playing.work, fraction)), `bare SDL page's frame, ${name}`, ms(percentile(bareFrames.work, fraction)),
      ratio(percentile(playing.work, fraction), percentile(bareFrames.work, fraction)));
    row(`Frame interval, ${name} (same frames)`, ms(percentile(playing.interval, fraction)),
      `bare SDL page, ${name}`, ms(percentile(bareFrames.interval, fraction)),
      ratio(percentile(playing.interval, fraction), percentile(bareFrames.interval, fraction)));
  }
  const withinFrame = (values) => values.filter((value) => value <= 1000 / 60).length / values.length;
  const share = (value) => `${(value * 100).toFixed(1)} %`;
  for (const [name, fraction] of [['median', 0.5], ['p99', 0.99], ['worst', 1]]) {
    row(`Work in a frame at 4 x CPU slowdown, ${name} (same player, ${count} frames)`,
      ms(percentile(slowPlaying.work, fraction)), `bare SDL page's frame at 4 x, ${name}`,
      ms(percentile(slowBare.work, fraction)), ratio(percentile(slowPlaying.work, fraction), percentile(slowBare.work, fraction)));
  }
  row('Frames with at most 16.7 ms of work at 4 x CPU slowdown (goal: 99 %)', share(withinFrame(slowPlaying.work)),
    'bare SDL page at 4 x', share(withinFrame(slowBare.work)), ratio(withinFrame(slowPlaying.work), withinFrame(slowBare.work)));
  row('Work a second on the page\'s thread at rest, title (goal: 1 ms)', ms(idleTitle), 'about:blank', ms(idleBlank),
    ratio(idleTitle, idleBlank));
  row('Work a second on the page\'s thread at rest, a game waiting for its first move', ms(idleGame), 'about:blank',
    ms(idleBlank), ratio(idleGame, idleBlank));
  for (const [name, key, goal] of [['time to interactive', 'tti', ' (goal: 1.5 x)'], ['total blocking time', 'tbt', ' (goal: 200 ms)'],
    ['max potential first input delay', 'fid', ''], ['script boot-up', 'bootup', '']]) {
    row(`Lighthouse 11 mobile, ${name}${goal} (compressed page, median of ${lighthouseRuns})`, ms(lighthouseGame[key]),
      'bare SDL page, compressed', ms(lighthouseBare[key]), ratio(lighthouseGame[key], lighthouseBare[key]));
  }
  row(`First visit download, each file gzip -9 (${firstVisit.length} files)`, bytes(gzipped), 'goal', bytes(1000000),
    ratio(gzipped, 1000000));
  for (const size of sizes)
    row(`&nbsp;&nbsp;${size.file}, gzip -9 (uncompressed)`, `${bytes(size.gzipped)} (${bytes(size.raw)})`, '', '', '');
  row('Same files uncompressed', bytes(raw), '', '', '');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
