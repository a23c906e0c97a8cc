// The page's sound in headless Chromium on a phone-sized touch screen, with the autoplay rule of a phone: no
// sound before the first touch, the game's music playing once it ends, made on the audio thread by an
// AudioWorklet rather than on the page through the deprecated ScriptProcessorNode, so that the idle title costs
// the page's thread next to nothing with the music on; not one deprecation in the console; and the context at
// rest while there is nothing to hear. Run by tools/web/test-page.sh on build/web/.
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

// Before the page's own code runs: counts the nodes made of each kind, and listens to what the worklet plays.
function watchSound() {
  window.sound = { scriptProcessors: 0, worklets: 0 };
  const plain = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    ++window.sound.scriptProcessors;
    return plain.apply(this, args);
  };
  const Worklet = window.AudioWorkletNode;
  window.AudioWorkletNode = function (context, ...args) {
    ++window.sound.worklets;
    const node = new Worklet(context, ...args);
    window.sound.output = context.createAnalyser();
    window.sound.output.fftSize = 2048;
    node.connect(window.sound.output);
    return node;
  };
  // The loudest sample the worklet played over the next SECONDS (only while the test asks).
  window.sound.loudest = (seconds) => new Promise((resolve) => {
    const samples = new Float32Array(2048);
    let loudest = 0;
    const look = setInterval(() => {
      window.sound.output?.getFloatTimeDomainData(samples);
      for (const sample of window.sound.output ? samples : [])
        loudest = Math.max(loudest, Math.abs(sample));
    }, 40);
    setTimeout(() => {
      clearInterval(look);
      resolve(loudest);
    }, seconds * 1000);
  });
}

async function openPage(args) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  await context.addInitScript(watchSound);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(`${origin}/index.html?args=${encodeURIComponent(args)}`);
  await page.waitForFunction(() => window.Module && window.Module.calledRun);
  return { context, page, cdp };
}

// A tap on the title's empty sky.
async function tap(cdp) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 120 }] });
  await new Promise((resolve) => setTimeout(resolve, 80));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const audioState = (page) => page.evaluate(() => ({ state: window.Module.SDL2.audioContext.state,
  time: window.Module.SDL2.audioContext.currentTime }));

test('sound starts at the end of the first touch, through an AudioWorklet, with no deprecation in the console', async () => {
  const { context, page, cdp } = await openPage('--scene 0 --setting tutrial=1');
  const said = [];
  page.on('console', (message) => said.push(`${message.type()}: ${message.text()}`));
  await cdp.send('Audits.enable');
  await cdp.send('Log.enable');
  cdp.on('Audits.issueAdded', ({ issue }) => said.push(`issue ${issue.code}: ${JSON.stringify(issue.details)}`));
  cdp.on('Log.entryAdded', ({ entry }) => said.push(`log ${entry.source} ${entry.level}: ${entry.text}`));

  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => Boolean(window.Module.SDL2 && window.Module.SDL2.audioContext)), false,
    'no sound before the player touches the page');

  await tap(cdp);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running' && window.sound.output,
    null, { timeout: 10000 });
  // Two seconds of music, as the worklet plays it.
  const loudest = await page.evaluate(() => window.sound.loudest(2));
  const sound = await page.evaluate(() => ({ ...window.sound, rate: window.Module.SDL2.audioContext.sampleRate,
    time: window.Module.SDL2.audioContext.currentTime }));
  await context.close();

  assert.equal(sound.scriptProcessors, 0);
  assert.equal(sound.worklets, 1);
  assert.equal(sound.rate, 22050, 'the context runs at the game\'s own rate');
  assert.ok(sound.time > 1.5, `the context played ${sound.time} s`);
  assert.ok(loudest > 0.05, `the music reached the worklet's output, at most ${loudest}`);
  assert.ok(loudest < 0.9, `the loudest sample, ${loudest}, is under the limiter's ceiling`);
  const warned = said.filter((line) => /deprecat|AudioContext was not allowed|no sound/i.test(line));
  assert.deepEqual(warned, []);
});

test('with the music playing, the title at rest costs the page\'s thread next to nothing', async () => {
  const { context, page, cdp } = await openPage('--scene 0 --setting tutrial=1');
  await tap(cdp);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', null, { timeout: 10000 });
  // The title's block hovers for ten seconds after each touch, then stands still.
  await page.waitForTimeout(12000);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const [work, start, played] = [await taskSeconds(), Date.now(), (await audioState(page)).time];
  await page.waitForTimeout(5000);
  const perSecond = ((await taskSeconds()) - work) * 1000 / ((Date.now() - start) / 1000);
  const playing = (await audioState(page)).time - played;
  const loudest = await page.evaluate(() => window.sound.loudest(1));
  await context.close();
  // Mixed on the page, the music cost it 6 to 10 ms a second (four times as much on a phone's CPU); made on the
  // audio thread, it costs the page nothing, which rests as it does in silence (about 1 ms; 4 allows for a
  // loaded machine).
  assert.ok(perSecond <= 4, `${perSecond.toFixed(2)} ms of work a second on the page's thread`);
  assert.ok(playing > 4.5, `the context played ${playing.toFixed(2)} s of the 5`);
  assert.ok(loudest > 0.05, `the music played on, at most ${loudest}`);
});

test('the context rests while there is nothing to hear: sound and music off, or the page hidden', async () => {
  const { context, page, cdp } = await openPage('--scene 0 --setting tutrial=1 --setting soundOn=0 --setting musicOn=0');
  await tap(cdp);
  await page.waitForFunction(() => window.Module.SDL2 && window.Module.SDL2.audioContext, null, { timeout: 10000 });
  // A tap's own resume (the page's too) is undone once the fade has had its time.
  for (let again = 0; again < 2; ++again) {
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'suspended', null, { timeout: 5000 });
    const rested = await audioState(page);
    await page.waitForTimeout(1000);
    assert.equal((await audioState(page)).time, rested.time, 'no silent blocks while it rests');
    await tap(cdp);
  }
  await context.close();

  const shown = await openPage('--scene 0 --setting tutrial=1');
  await tap(shown.cdp);
  await shown.page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', null, { timeout: 10000 });
  await shown.page.waitForTimeout(2000);
  const setHidden = (hidden) => shown.page.evaluate((hide) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hide ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await shown.page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'suspended', null, { timeout: 5000 });
  await setHidden(false);
  await shown.page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
  const loudest = await shown.page.evaluate(() => window.sound.loudest(1.5));
  await shown.context.close();
  assert.ok(loudest > 0.05, `the music is back once the page is shown, at most ${loudest}`);
});
