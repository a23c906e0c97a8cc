// The page's sound in headless Chromium on a phone-sized touch screen, with the autoplay rule of a phone: no
// sound before the first touch, the game's music playing once it ends, through an AudioWorklet rather than the
// deprecated ScriptProcessorNode, and not one deprecation in the console. Run by tools/web/test-page.sh on
// build/web/.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('playwright-core');

const site = path.resolve(__dirname, '../../build/web');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

let server;
let origin;
let browser;

before(async () => {
  server = http.createServer((request, response) => {
    const file = path.join(site, path.normalize(new URL(request.url, 'http://host').pathname.slice(1) || 'index.html'));
    const found = file.startsWith(site) && fs.existsSync(file) && fs.statSync(file).isFile();
    response.writeHead(found ? 200 : 404, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(found ? fs.readFileSync(file) : undefined);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  browser = await chromium.launch({ executablePath: chromiumPath,
    args: [...sandbox, '--autoplay-policy=user-gesture-required'] });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Before the page's own code runs: counts the nodes made of each kind, and keeps the loudest sample the page
// hands to its audio thread.
function watchSound() {
  window.sound = { scriptProcessors: 0, worklets: 0, loudest: 0 };
  const plain = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    ++window.sound.scriptProcessors;
    return plain.apply(this, args);
  };
  const Worklet = window.AudioWorkletNode;
  window.AudioWorkletNode = function (...args) {
    ++window.sound.worklets;
    return new Worklet(...args);
  };
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (data, ...rest) {
    if (data instanceof Float32Array)
      for (const sample of data)
        window.sound.loudest = Math.max(window.sound.loudest, Math.abs(sample));
    return post.call(this, data, ...rest);
  };
}

test('sound starts at the end of the first touch, through an AudioWorklet, with no deprecation in the console', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  await context.addInitScript(watchSound);
  const page = await context.newPage();
  const said = [];
  page.on('console', (message) => said.push(`${message.type()}: ${message.text()}`));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Audits.enable');
  await cdp.send('Log.enable');
  cdp.on('Audits.issueAdded', ({ issue }) => said.push(`issue ${issue.code}: ${JSON.stringify(issue.details)}`));
  cdp.on('Log.entryAdded', ({ entry }) => said.push(`log ${entry.source} ${entry.level}: ${entry.text}`));

  await page.goto(`${origin}/index.html?args=${encodeURIComponent('--scene 0 --setting tutrial=1')}`);
  await page.waitForFunction(() => window.Module && window.Module.calledRun);
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => Boolean(window.Module.SDL2 && window.Module.SDL2.audioContext)), false,
    'no sound before the player touches the page');

  // A tap on the title's empty sky.
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 120 }] });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running' && window.sound.loudest > 0.05,
    null, { timeout: 10000 });
  // Two seconds of music, every block of it played by the worklet.
  await page.waitForTimeout(2000);
  const sound = await page.evaluate(() => ({ ...window.sound, rate: window.Module.SDL2.audioContext.sampleRate,
    time: window.Module.SDL2.audioContext.currentTime }));
  await context.close();

  assert.equal(sound.scriptProcessors, 0);
  assert.equal(sound.worklets, 1);
  assert.equal(sound.rate, 22050, 'the context runs at the game\'s own rate');
  assert.ok(sound.time > 1.5, `the context played ${sound.time} s`);
  assert.ok(sound.loudest < 0.9, `the loudest sample, ${sound.loudest}, is under the limiter's ceiling`);
  const warned = said.filter((line) => /deprecat|AudioContext was not allowed/i.test(line));
  assert.deepEqual(warned, []);
});
