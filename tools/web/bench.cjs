// The web edition's measures for tools/bench-web: node bench.cjs ROOT [--quick]. Prints a Markdown table.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const root = process.argv[2];
const quick = process.argv[3] === '--quick';
const runs = quick ? 3 : 7;
const site = path.join(root, 'build/web');
const bare = path.join(root, 'build/web-bench');
const desktop = path.join(root, 'build/release/mergefall');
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
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'max-age=3600' });
  response.end(fs.readFileSync(file));
}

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

// Milliseconds a headless script takes in the page.
async function pageScript(browser, args, script) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${port}/index.html`);
    await page.waitForFunction(() => window.Module && window.Module.calledRun);
    times.push(await loadToExit(page, `http://127.0.0.1:${port}/index.html?args=${encodeURIComponent(args)}&script=/t/${script}`));
    await context.close();
  }
  return median(times);
}

function desktopScript(args, script) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const dir = fs.mkdtempSync(path.join(work, 'run-'));
    const start = process.hrtime.bigint();
    execFileSync(desktop, [...args.split(' '), '--data-dir', path.join(dir, 'data'), '--script', path.join(work, script)],
      { stdio: 'ignore' });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return median(times);
}

let port;

(async () => {
  const server = http.createServer(serve);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  port = server.address().port;
  const browser = await chromium.launch({ executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    args: process.getuid() === 0 ? ['--no-sandbox'] : [] });

  fs.writeFileSync(path.join(work, 'first-frame.script'), 'frames 1\n');
  const game = await loads(browser, `http://127.0.0.1:${port}/index.html?args=${encodeURIComponent('--data-dir /bench')}&script=/t/first-frame.script`);
  const floor = await loads(browser, `http://127.0.0.1:${port}/bare/bare.html`);

  // A number game whose second drop's merge is in flight from the 27th frame after the drop (as the
  // screenshot script's merge.png); the frames while it animates are the difference of two runs.
  const merging = 60;
  const setUp = 'frames 30\nswipe down\nframes 27\n';
  fs.writeFileSync(path.join(work, 'merge-a.script'), setUp);
  fs.writeFileSync(path.join(work, 'merge-b.script'), setUp + `frames ${merging}\n`);
  const args = '--headless --seed 5 --scene 2 --setting tutrial=1';
  const pageFrame = (await pageScript(browser, `${args} --data-dir /bench`, 'merge-b.script')
    - await pageScript(browser, `${args} --data-dir /bench`, 'merge-a.script')) / merging;
  const desktopFrame = (desktopScript(args, 'merge-b.script') - desktopScript(args, 'merge-a.script')) / merging;
  // The same frames drawn into the page's WebGL canvas, as a player's are.
  const windowArgs = '--seed 5 --scene 2 --setting tutrial=1 --data-dir /bench';
  const canvasFrame = (await pageScript(browser, windowArgs, 'merge-b.script')
    - await pageScript(browser, windowArgs, 'merge-a.script')) / merging;

  let gzipped = 0;
  let raw = 0;
  for (const file of firstVisit) {
    const bytes = fs.readFileSync(path.join(site, file));
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });

  const ms = (value) => `${value.toFixed(value < 10 ? 2 : 0)} ms`;
  const ratio = (a, b) => `${(a / b).toFixed(2)} x`;
  console.log('| measure | figure | floor | floor figure | ratio |');
  console.log('|---|---|---|---|---|');
  console.log(`| Load to first frame, cold (fresh profile; navigation to exit after one frame, median of ${runs}) | ${ms(game.cold)} | bare SDL page, cold | ${ms(floor.cold)} | ${ratio(game.cold, floor.cold)} |`);
  console.log(`| Load to first frame, warm (same profile again) | ${ms(game.warm)} | bare SDL page, warm | ${ms(floor.warm)} | ${ratio(game.warm, floor.warm)} |`);
  console.log(`| Headless frame while a merge animates (number board, ${merging} frames) | ${ms(pageFrame)} | desktop binary, same frames | ${ms(desktopFrame)} | ${ratio(pageFrame, desktopFrame)} |`);
  console.log(`| Canvas frame (WebGL) while the same merge animates, script-paced | ${ms(canvasFrame)} |  |  |  |`);
  console.log(`| First visit download, each file gzip -9 (${firstVisit.length} files) | ${(gzipped / 1024).toFixed(0)} KiB | goal | 1024 KiB | ${ratio(gzipped, 1024 * 1024)} |`);
  console.log(`| Same files uncompressed | ${(raw / 1024).toFixed(0)} KiB |  |  |  |`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
