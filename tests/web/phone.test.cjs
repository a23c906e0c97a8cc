// The page's manners on a phone, in headless Chromium: the safe area of a notch and a home indicator, the back
// gesture as the back key (and a Back button where the phone has none), the screen kept awake in play,
// vibration, the Install button, and the colour around the game in landscape and on a tablet (screenshots kept
// in build/web-shots/ to look at). The phone's APIs that headless Chromium lacks or refuses are stubbed, each
// recording what the page asked of it.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { root, site, phone, startServer, launchBrowser, workFolder, pageUrl, runInPage, dumpOf, gameRunning } =
  require('./support.cjs');

const work = workFolder();
const shots = path.join(root, 'build/web-shots');
let server;
let browser;

before(async () => {
  server = await startServer(site, work);
  browser = await launchBrowser();
  fs.mkdirSync(shots, { recursive: true });
  fs.writeFileSync(path.join(work, 'before.html'), '<!doctype html><title>before</title>');
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// A phone whose wake lock and vibration motor write down what they are asked (window.asked), as a player who
// has touched the page already.
async function stubbedPhone(options = phone, { vibrates = true } = {}) {
  const context = await browser.newContext(options);
  await context.addInitScript((withVibration) => {
    window.asked = [];
    const sentinel = () => {
      const lock = new EventTarget();
      lock.release = async () => {
        window.asked.push('release');
        lock.dispatchEvent(new Event('release'));
      };
      return lock;
    };
    Object.defineProperty(navigator, 'wakeLock', { configurable: true,
      value: { request: async () => { window.asked.push('lock'); return sentinel(); } } });
    Object.defineProperty(navigator, 'userActivation', { configurable: true, value: { hasBeenActive: true } });
    if (withVibration)
      Object.defineProperty(navigator, 'vibrate', { configurable: true,
        value: (pattern) => { window.asked.push(pattern); return true; } });
    else
      delete Navigator.prototype.vibrate;
  }, vibrates);
  return context;
}

// A touch at (x, y) in CSS pixels.
async function tap(page, x, y) {
  const touch = await page.context().newCDPSession(page);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const asked = (page) => page.evaluate(() => window.asked);

test('on a notched phone the safe area reaches the game: the bar sits below the notch, where a finger finds pause', async () => {
  const context = await stubbedPhone();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 59, bottom: 34 } });
  await page.goto(pageUrl(server.origin, '--scene 1 --setting tutrial=1 --seed 3'));
  await gameRunning(page);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(shots, 'notch.png') });
  assert.deepEqual(await asked(page), ['lock'], 'a game in play keeps the screen awake');

  // 390 CSS pixels show the 720 of the screen; the notch covers 59 of them (109 screen pixels), and the pause
  // button's centre stands 72 below the safe area's top: 98 CSS pixels down, 32 across.
  const scale = 390 / 720;
  await tap(page, 60 * scale, (109 + 72) * scale);
  await page.waitForTimeout(700);
  assert.deepEqual(await asked(page), ['lock', 'release'], 'the pause panel opened and the screen may sleep');
  await context.close();
});

test('the back gesture leaves the classic game for the title, and back on the title leaves the page', async () => {
  const context = await stubbedPhone();
  const page = await context.newPage();
  await page.goto(`${server.origin}/t/before.html`);
  await page.goto(pageUrl(server.origin, '--log --scene 3 --setting tutrial=1'));
  await gameRunning(page);
  await page.waitForTimeout(500);
  // The title signs in to the games service as it starts, and says "ok" in the log.
  const titleStarts = () => page.evaluate(() => window.mergefall.stderr.filter((line) => line === 'ok').length);
  assert.equal(await titleStarts(), 0);

  await page.goBack();
  await page.waitForFunction(() => window.mergefall.stderr.includes('ok'));
  assert.equal(await page.evaluate(() => window.mergefall.status), undefined, 'the game plays on, on the title');
  assert.match(page.url(), /index\.html/);

  await page.goBack();
  await page.waitForURL(/before\.html/, { timeout: 10000 });
  await context.close();
});

test('on an iPhone\'s home screen, which has no back of its own, the classic game shows a Back button to the title', async () => {
  // The button's centre, 45 pixels down from the top of the 720 x 1280 headless screen, between score and Pause.
  fs.writeFileSync(path.join(work, 'back-button.script'), 'frames 5\npress 360 1235\nrelease 360 1235\nframes 5\ndump after.json\n');
  for (const homeScreen of [true, false]) {
    const context = await browser.newContext(phone);
    if (homeScreen)
      await context.addInitScript(() => Object.defineProperty(navigator, 'standalone', { configurable: true, value: true }));
    const run = await runInPage(context, pageUrl(server.origin, '--headless --scene 3 --setting tutrial=1', 'back-button.script'));
    await context.close();
    assert.equal(run.status, 0, run.stderr.join('\n'));
    assert.equal(dumpOf(run, 'after.json').scene.index, homeScreen ? 0 : 3, homeScreen ? 'back on the title' : 'no button');
  }
});

test('the wake lock is let go on the title and when the page is hidden', async () => {
  const context = await stubbedPhone();
  const page = await context.newPage();
  await page.goto(pageUrl(server.origin, '--scene 1 --setting tutrial=1 --seed 3'));
  await gameRunning(page);
  await page.waitForTimeout(1000);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(300);
  assert.deepEqual(await asked(page), ['lock', 'release'], 'hidden');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(500);
  assert.deepEqual(await asked(page), ['lock', 'release', 'lock'], 'shown again, in play');
  await page.goBack();
  await page.waitForTimeout(700);
  assert.deepEqual(await asked(page), ['lock', 'release', 'lock', 'release'], 'on the title');
  await context.close();
});

// Nine rising rows and six drops: merges along the way, then the board fills and the game is over.
const toGameOver = ['wait 0.2', ...Array(9).fill('liftrow\nwait 1.5'), ...Array(6).fill('swipe down\nwait 2'),
  'dump over.json'].join('\n') + '\n';

test('merges, chains and game over are felt where the phone vibrates, unless the player switched it off', async () => {
  fs.writeFileSync(path.join(work, 'over.script'), toGameOver);
  for (const off of [false, true]) {
    const context = await stubbedPhone();
    const page = await context.newPage();
    await page.goto(pageUrl(server.origin, `--headless --seed 3 --scene 1 --setting tutrial=1${off ? ' --setting vibrateOn=0' : ''}`,
      'over.script'));
    await page.waitForFunction(() => window.mergefall.status !== undefined, null, { timeout: 120000 });
    const run = await page.evaluate(() => window.mergefall);
    const buzzes = (await asked(page)).filter((entry) => Array.isArray(entry));
    await context.close();
    assert.equal(run.status, 0, run.stderr.join('\n'));
    const game = dumpOf(run, 'over.json').game;
    assert.equal(game.isGameover, true);
    if (off) {
      assert.deepEqual(buzzes, []);
      continue;
    }
    const ticks = buzzes.filter((pattern) => pattern.length === 1);
    assert.equal(ticks.length, game.merges, 'a tick for every merge');
    assert.ok(ticks.some((pattern) => pattern[0] > 12), 'a chain is felt longer than a single merge');
    assert.deepEqual(buzzes[buzzes.length - 1], [80, 60, 160], 'game over is a buzz of its own');
  }
});

test('the settings panel offers a Vibration switch only where the phone vibrates', async () => {
  fs.writeFileSync(path.join(work, 'settings.script'),
    'frames 5\nclick ShowSettings\nframes 5\ndump open.json\nclick ToggleVibration\nframes 2\ndump off.json\n');
  fs.writeFileSync(path.join(work, 'plain-settings.script'), 'frames 5\nclick ShowSettings\nframes 5\ndump open.json\n');
  for (const vibrates of [true, false]) {
    const context = await stubbedPhone(phone, { vibrates });
    const run = await runInPage(context, pageUrl(server.origin, '--headless --scene 0 --setting tutrial=1',
      vibrates ? 'settings.script' : 'plain-settings.script'));
    await context.close();
    assert.equal(run.status, 0, run.stderr.join('\n'));
    assert.equal(dumpOf(run, 'open.json').buttons.includes('ToggleVibration'), vibrates);
    if (vibrates)
      assert.equal(dumpOf(run, 'off.json').settings.vibrateOn, 0);
  }
});

test('the title shows Install only while the browser offers installing, and a press opens the offer', async () => {
  fs.writeFileSync(path.join(work, 'install.script'),
    'frames 5\ndump offered.json\nclick Install\nframes 2\ndump taken.json\n');
  fs.writeFileSync(path.join(work, 'look.script'), 'frames 5\ndump offered.json\n');
  for (const offered of [true, false]) {
    const context = await browser.newContext(phone);
    if (offered)
      await context.addInitScript(() => {
        window.addEventListener('load', () => {
          const offer = new Event('beforeinstallprompt', { cancelable: true });
          offer.prompt = async () => { window.prompted = true; return { outcome: 'accepted' }; };
          window.dispatchEvent(offer);
        });
      });
    const page = await context.newPage();
    await page.goto(pageUrl(server.origin, '--headless --scene 0 --setting tutrial=1', offered ? 'install.script' : 'look.script'));
    await page.waitForFunction(() => window.mergefall.status !== undefined, null, { timeout: 60000 });
    const run = await page.evaluate(() => window.mergefall);
    const prompted = await page.evaluate(() => window.prompted === true);
    await context.close();
    assert.equal(run.status, 0, run.stderr.join('\n'));
    assert.equal(dumpOf(run, 'offered.json').buttons.includes('Install'), offered);
    if (offered) {
      assert.ok(prompted, 'the browser\'s offer opened');
      assert.equal(dumpOf(run, 'taken.json').buttons.includes('Install'), false, 'an offer is taken once');
    }
  }
});

test('sideways and on a tablet the game takes the full height, in the theme\'s colour all round', async () => {
  const shapes = [
    ['landscape', { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
      { left: 47, right: 47, bottom: 21 }],
    ['tablet', { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, null],
  ];
  for (const [name, options, insets] of shapes) {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    if (insets)
      await (await context.newCDPSession(page)).send('Emulation.setSafeAreaInsetsOverride', { insets });
    await page.goto(pageUrl(server.origin, '--scene 1 --setting tutrial=1 --seed 3'));
    await gameRunning(page);
    await page.waitForTimeout(1500);
    const file = path.join(shots, `${name}.png`);
    await page.screenshot({ path: file });
    // The first theme's dark colour at the far left and right, top and bottom, and in the browser's own bar.
    const corners = await page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const draw = canvas.getContext('2d');
      draw.drawImage(bitmap, 0, 0);
      const at = (x, y) => [...draw.getImageData(x, y, 1, 1).data.slice(0, 3)];
      return [at(2, 2), at(bitmap.width - 3, 2), at(2, bitmap.height - 3), at(bitmap.width - 3, bitmap.height - 3)];
    }, `data:image/png;base64,${fs.readFileSync(file).toString('base64')}`);
    for (const corner of corners)
      assert.deepEqual(corner, [0x1e, 0x3a, 0x5f], `${name}: ${JSON.stringify(corners)}`);
    assert.equal(await page.evaluate(() => document.querySelector('meta[name=theme-color]').content), '#1e3a5f');
    const canvas = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().height);
    assert.equal(canvas, options.viewport.height, `${name}: the canvas takes the full height`);
    await context.close();
  }
});
