// The web edition in headless Chromium on a phone-sized touch screen: the game scenes' scripts give the
// desktop binary's dumps, a tab closed or killed mid-game resumes, a second tab keeps off the files, and the page
// installs and starts offline. Run by tools/web/test-page.sh (node --test) on build/web/; the other files here
// pin the phone's manners, the stored data, updates, the build and the host.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const { root, startServer, launchBrowser, workFolder, pageUrl: urlOf, playerContext, runInPage: runAt, phone, site,
  dumpOf } = require('./support.cjs');

const desktop = process.env.MERGEFALL_DESKTOP_BINARY || path.join(root, 'build/test/mergefall');
const work = workFolder();

let server;
let origin;
let browser;

before(async () => {
  server = await startServer(site, work);
  origin = server.origin;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

function pageUrl(args, script) {
  return urlOf(origin, args, script);
}

// Runs a script in a fresh page until the game quits: its status, stderr and files.
function runInPage(context, args, script) {
  return runAt(context, pageUrl(args, script));
}

function runOnDesktop(args, script, dir) {
  execFileSync(desktop, [...args.split(' '), '--script', path.join(work, script)], { cwd: dir, stdio: 'pipe' });
}

// The screenshot scripts of the three game scenes, each picture taken as a dump instead.
for (const [name, scene] of [['domino', 1], ['number', 2], ['classic', 3]]) {
  test(`the ${name} scene's script gives the desktop's dumps`, async () => {
    const source = fs.readFileSync(path.join(root, 'tests/screenshots/scripts', `${name}.script`), 'utf8');
    const script = source.replace(/^screenshot (\S+)\.png$/gm, 'dump $1.json');
    fs.writeFileSync(path.join(work, `${name}.script`), script);
    // The same absolute data directory in both, since the dump's log names it.
    const dir = fs.mkdtempSync(path.join(work, 'desktop-'));
    const args = `--headless --seed 5 --scene ${scene} --setting tutrial=1 --data-dir ${dir}/data`;
    runOnDesktop(args, `${name}.script`, dir);
    // A phone that cannot vibrate, as the desktop cannot: the settings panel then shows the same switches.
    const context = await browser.newContext(phone);
    await context.addInitScript(() => { delete Navigator.prototype.vibrate; });
    const page = await runInPage(context, args, `${name}.script`);
    await context.close();
    assert.equal(page.status, 0, page.stderr.join('\n'));
    const dumps = [...script.matchAll(/^dump (\S+)$/gm)].map((match) => match[1]);
    assert.ok(dumps.length > 0);
    for (const dump of dumps) {
      const expected = fs.readFileSync(path.join(dir, dump), 'utf8');
      assert.ok(page.files[dump], `the page wrote no ${dump}`);
      assert.equal(Buffer.from(page.files[dump], 'base64').toString('utf8'), expected, dump);
    }
  });
}

test('a game whose tab was closed mid-play resumes on the next visit', async () => {
  fs.writeFileSync(path.join(work, 'look.script'), 'frames 2\ndump look.json\n');
  const context = await playerContext(browser);
  const play = await context.newPage();
  await play.goto(pageUrl('--scene 1 --setting tutrial=1 --seed 9'));
  await play.waitForFunction(() => window.Module && window.Module.calledRun);
  await play.waitForTimeout(1500);
  // A swipe down drops the piece: the first turn of the game.
  const touch = await context.newCDPSession(play);
  const swipe = [[195, 420], [195, 470], [195, 520], [195, 560]];
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: swipe[0][0], y: swipe[0][1] }] });
  for (const [x, y] of swipe.slice(1)) {
    await play.waitForTimeout(30);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await play.waitForTimeout(3000);
  await play.close();

  const visit = await runInPage(context, '--headless --scene 1 --seed 1', 'look.script');
  await context.close();
  assert.equal(visit.status, 0, visit.stderr.join('\n'));
  const game = JSON.parse(Buffer.from(visit.files['look.json'], 'base64').toString('utf8')).game;
  const blocks = game.board.flat().filter((cell) => cell >= 0).length;
  assert.ok(blocks > 0, 'the board came back empty: ' + JSON.stringify(game.board));
});

// Kills the process PID, if it is still there.
function processKill(pid) {
  try {
    process.kill(pid, 'SIGKILL');
  } catch (error) {
    // Gone already.
  }
}

test('a game whose page died mid-play comes back with every turn it took', async () => {
  fs.writeFileSync(path.join(work, 'turns.script'),
    'wait 1.5\nswipe down\nwait 2.5\nswipe left\nswipe down\nwait 2.5\ndump before.json\nwait 3600\n');
  fs.writeFileSync(path.join(work, 'look.script'), 'frames 2\ndump look.json\n');
  const context = await playerContext(browser);
  const play = await context.newPage();
  await play.goto(pageUrl('--scene 1 --setting tutrial=1 --seed 9', 'turns.script'));
  await play.waitForFunction(() => window.mergefall && window.mergefall.files['before.json'], null, { timeout: 60000 });
  const before = dumpOf(await play.evaluate(() => window.mergefall), 'before.json').game;
  // The page's renderers are killed, as a phone ends a tab whose memory it needs: no pagehide, no quit, nothing
  // saved on the way out.
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  const crashed = play.waitForEvent('crash');
  for (const renderer of processInfo.filter((info) => info.type === 'renderer'))
    processKill(renderer.id);
  await crashed;
  await cdp.detach();
  await play.close();

  const visit = await runInPage(context, '--headless --scene 1 --seed 1', 'look.script');
  await context.close();
  assert.equal(visit.status, 0, visit.stderr.join('\n'));
  assert.ok(before.board.flat().some((cell) => cell >= 0), 'the turns left blocks on the board');
  assert.deepEqual(dumpOf(visit, 'look.json').game.board, before.board);
});

test('a second tab says the game is open in another and leaves the files alone', async () => {
  const context = await playerContext(browser);
  const first = await context.newPage();
  await first.goto(pageUrl('--scene 0'));
  await first.waitForFunction(() => window.Module && window.Module.calledRun);
  const second = await context.newPage();
  await second.goto(pageUrl('--scene 0'));
  await second.waitForFunction(() => window.mergefall.status !== undefined);
  const notice = await second.textContent('#notice');
  assert.match(notice, /open in another tab/);
  assert.equal(await second.evaluate(() => window.Module === undefined), true);
  await context.close();
});

test('a reloaded page plays again rather than taking itself for a second tab', async () => {
  const context = await playerContext(browser);
  const page = await context.newPage();
  await page.goto(pageUrl('--scene 0'));
  await page.waitForFunction(() => window.Module && window.Module.calledRun);
  for (let reload = 0; reload < 3; ++reload) {
    await page.reload();
    await page.waitForFunction(() => (window.Module && window.Module.calledRun) || window.mergefall.status !== undefined);
    assert.equal(await page.evaluate(() => window.mergefall.status), undefined);
    assert.equal(await page.isVisible('#notice'), false);
  }
  await context.close();
});

test('Escape on the title leaves the page playing, where the desktop would quit', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(pageUrl('--scene 0 --setting tutrial=1'));
  await page.waitForFunction(() => window.Module && window.Module.calledRun);
  await page.waitForTimeout(500);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => window.mergefall.status), undefined);
  await context.close();
});

test('Rate opens the store link in a new tab', async () => {
  fs.writeFileSync(path.join(work, 'rate.script'), 'frames 5\nclick Rate\nframes 5\n');
  const context = await browser.newContext(phone);
  const asked = [];
  // The store is not reached from here: the new tab's request is the proof.
  await context.route(/^https:/, (route) => {
    asked.push(route.request().url());
    route.fulfill({ status: 200, contentType: 'text/html', body: 'store' });
  });
  const opened = context.waitForEvent('page');
  const run = await runInPage(context, '--log --scene 0 --setting tutrial=1 --data-dir /rate', 'rate.script');
  await opened;
  assert.equal(run.status, 0, run.stderr.join('\n'));
  const link = run.stderr.find((line) => line.startsWith('open url ')).slice('open url '.length);
  assert.deepEqual(asked, [link]);
  await context.close();
});

test('Share hands the text to the browser\'s share sheet where there is one, else to the clipboard', async () => {
  fs.writeFileSync(path.join(work, 'share.script'), 'frames 5\nclick Share\nframes 5\ndump share.json\n');
  for (const sheet of [true, false]) {
    const context = await browser.newContext(phone);
    await context.addInitScript((withSheet) => {
      window.handed = [];
      if (withSheet)
        navigator.share = async (data) => { window.handed.push(['sheet', data.text]); };
      else
        delete Navigator.prototype.share;
      Object.defineProperty(navigator, 'clipboard', { value: { writeText: async (text) => { window.handed.push(['clipboard', text]); } } });
    }, sheet);
    const page = await context.newPage();
    await page.goto(pageUrl('--scene 0 --setting tutrial=1 --data-dir /share', 'share.script'));
    await page.waitForFunction(() => window.mergefall.status !== undefined);
    const run = await page.evaluate(() => window.mergefall);
    const handed = await page.evaluate(() => window.handed);
    await context.close();
    assert.equal(run.status, 0, run.stderr.join('\n'));
    const shared = JSON.parse(Buffer.from(run.files['share.json'], 'base64').toString('utf8')).services.lastShare;
    assert.deepEqual(handed, [[sheet ? 'sheet' : 'clipboard', shared.text]]);
  }
});

// Every file under DIR in the page's file system whose name is NAME.
function findInPage(page, dir, name) {
  return page.evaluate(([dir, name]) => {
    const found = [];
    const walk = (at) => {
      for (const entry of Module.FS.readdir(at).filter((e) => e !== '.' && e !== '..')) {
        const full = at + '/' + entry;
        if (Module.FS.isDir(Module.FS.stat(full).mode))
          walk(full);
        else if (entry === name)
          found.push(full);
      }
    };
    walk(dir);
    return found;
  }, [dir, name]);
}

test('a game over in play keeps the screenshot the browser encoded: a PNG of the scene\'s whole canvas', async () => {
  // A scripted visit fills the board to one drop from its end and leaves the game saved.
  const lifts = Array.from({ length: 9 }, () => 'liftrow\nwait 1.5\n').join('');
  const drops = Array.from({ length: 5 }, () => 'swipe down\nwait 2\n').join('');
  fs.writeFileSync(path.join(work, 'fill.script'), `wait 0.2\n${lifts}${drops}`);
  const context = await playerContext(browser);
  const filled = await runInPage(context, '--scene 1 --setting tutrial=1 --seed 9', 'fill.script');
  assert.equal(filled.status, 0, filled.stderr.join('\n'));

  // In play, drops end it; the browser encodes the capture while the game-over panel comes in.
  const play = await context.newPage();
  await play.goto(pageUrl('--scene 1'));
  await play.waitForFunction(() => window.Module && window.Module.calledRun);
  const touch = await context.newCDPSession(play);
  let shots = [];
  for (let drop = 0; drop < 8 && shots.length === 0; ++drop) {
    await play.waitForTimeout(1000);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 420 }] });
    for (const y of [470, 520, 560]) {
      await play.waitForTimeout(30);
      await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 195, y }] });
    }
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await play.waitForTimeout(3000);
    shots = await findInPage(play, '/libsdl', 'screenshot.png');
  }
  assert.equal(shots.length, 1, 'no screenshot after the game over');
  const [png, canvas] = await play.evaluate((file) => [[...Module.FS.readFile(file)], [Module.canvas.width, Module.canvas.height]],
    shots[0]);
  await context.close();
  const bytes = Buffer.from(png);
  assert.equal(bytes.subarray(0, 8).toString('latin1'), '\x89PNG\r\n\x1a\n');
  // The scene's part of the canvas, in whole pixels of its own.
  assert.equal(bytes.readUInt32BE(16), canvas[0]);
  assert.ok(Math.abs(bytes.readUInt32BE(20) - canvas[1]) <= 1, `${bytes.readUInt32BE(20)} rows of ${canvas[1]}`);
});

test('the page installs (manifest, icons, service worker) and starts offline', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${origin}/index.html`);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(manifest.id, 'the manifest names the app');
  assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort(),
    ['192x192 any', '512x512 any', '512x512 maskable']);
  const appleIcon = await page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]').href);
  for (const icon of [...manifest.icons, ...manifest.screenshots, { src: appleIcon, sizes: '180x180' }]) {
    const size = await page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      return `${bitmap.width}x${bitmap.height}`;
    }, icon.src);
    assert.equal(size, icon.sizes);
  }
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => window.Module && window.Module.calledRun);
  await page.close();

  await context.setOffline(true);
  const offline = await context.newPage();
  await offline.goto(`${origin}/index.html`);
  await offline.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 60000 });
  await offline.waitForTimeout(500);
  assert.equal(await offline.evaluate(() => window.mergefall.status), undefined);
  await context.close();
});

// Counts the game's frames: the game tells the page after each.
function countFrames() {
  window.gameFrames = [];
  let module;
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (value) => {
    module = value;
    const told = module.mergefallFrameRan;
    module.mergefallFrameRan = (resting) => {
      window.gameFrames.push(performance.now());
      told(resting);
    };
  } });
}

// Milliseconds of work on the page's thread per second, and the game's frames per second, over SECONDS.
async function idleCost(page, cdp, seconds) {
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const frames = () => page.evaluate(() => window.gameFrames.length);
  const [work, counted, start] = [await taskSeconds(), await frames(), Date.now()];
  await page.waitForTimeout(seconds * 1000);
  const elapsed = (Date.now() - start) / 1000;
  return { work: ((await taskSeconds()) - work) * 1000 / elapsed, frames: ((await frames()) - counted) / elapsed };
}

test('a page with nothing moving rests, wakes at once on a key, and runs nothing while hidden', async () => {
  for (const scene of [0, 1]) {
    const context = await browser.newContext(phone);
    await context.addInitScript(countFrames);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.goto(pageUrl(`--scene ${scene} --setting tutrial=1`));
    await page.waitForFunction(() => window.Module && window.Module.calledRun);
    // The title's block hovers for ten seconds after the title shows, then stands still.
    await page.waitForTimeout(scene === 0 ? 14000 : 3000);
    // Awake it would run 60 frames and about 65 ms of work a second; resting, two and about 1 ms (5 allows for a
    // loaded machine).
    const idle = await idleCost(page, cdp, 5);
    assert.ok(idle.frames <= 3, `scene ${scene}: ${idle.frames.toFixed(1)} frames a second at rest`);
    assert.ok(idle.work <= 5, `scene ${scene}: ${idle.work.toFixed(2)} ms of work a second at rest`);

    const delays = [];
    for (let press = 0; press < 3; ++press) {
      await page.waitForTimeout(1500);
      const before = await page.evaluate(() => window.gameFrames.length);
      const pressed = await page.evaluate(() => performance.now());
      await page.keyboard.press('Shift');
      await page.waitForFunction((count) => window.gameFrames.length > count, before);
      delays.push((await page.evaluate(() => window.gameFrames[window.gameFrames.length - 1])) - pressed);
    }
    delays.sort((a, b) => a - b);
    // A rest lasts up to half a second; woken, the next display frame runs.
    assert.ok(delays[1] < 150, `scene ${scene}: a key woke the game after ${delays.map((d) => d.toFixed(0))} ms`);

    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const hidden = await idleCost(page, cdp, 2);
    assert.equal(hidden.frames, 0, `scene ${scene}: frames ran while the page was hidden`);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const shown = await page.evaluate(() => window.gameFrames.length);
    await page.waitForFunction((count) => window.gameFrames.length > count + 5, shown);
    await context.close();
  }
});
