// One games server for both editions: mergefall-server serves the page and its API, the desktop binary
// (headless) and the page (headless Chromium, at its own origin) each sign in, play an autoplayed game from a
// seed the server gave and post it, and both players stand on the one board with the scores the server
// replayed. Run by tools/web/test-page.sh (node --test) on build/web/.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { root, site, launchBrowser, workFolder, pageUrl, playerContext, runInPage } = require('./support.cjs');

const desktop = process.env.MERGEFALL_DESKTOP_BINARY || path.join(root, 'build/test/mergefall');
const serverBinary = process.env.MERGEFALL_SERVER_BINARY || path.join(path.dirname(desktop), 'mergefall-server');
const work = workFolder();
// The page's persistent data directory, and the file where the games service keeps its player and seeds.
const PAGE_KEPT = '/libsdl/Mergefall/mergefall/games_server.json';
const KEPT = 'games_server.json';
// Each game starts with a best of 0, so that it is a new best and is posted.
const GAME = '--scene 2 --seed 7 --setting tutrial=1 --setting keyBestscore=0 --autoplay --games 1';

let server;
let origin;
let browser;

before(async () => {
  server = spawn(serverBinary, ['--listen', '127.0.0.1:0', '--data-dir', path.join(work, 'server'), '--site', site, '--quiet'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  origin = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const listening = /listening on (http:\/\/[^/\s]+)\//.exec(out);
      if (listening)
        resolve(listening[1]);
    });
    server.on('exit', (status) => reject(new Error('mergefall-server exited with ' + status + ': ' + out)));
  });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.kill('SIGTERM');
  fs.rmSync(work, { recursive: true, force: true });
});

async function board(mode) {
  const response = await fetch(`${origin}/api/v1/boards/${mode}/all?top=100`);
  assert.equal(response.status, 200);
  return (await response.json()).rows;
}

// Waits up to SECONDS for CHECK to give something other than undefined, and gives it.
async function until(check, what, seconds = 60) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await new Promise((r) => setTimeout(r, 250))) {
    const value = await check();
    if (value !== undefined)
      return value;
  }
  assert.fail('waited in vain for ' + what);
}

// The player kept in TEXT (a games_server.json) once its seeds are in hand, else undefined.
function signedInWithSeeds(text) {
  const kept = text ? JSON.parse(text) : null;
  return kept && kept.player && kept.seeds.length === 4 ? kept.player : undefined;
}

function runDesktop(args, dir) {
  execFileSync(desktop, ['--headless', '--data-dir', dir, '--games-server', origin, ...args.split(' ')],
    { cwd: work, stdio: 'pipe', timeout: 300000 });
}

test('a desktop game and a page game posted to one server stand on one board', async () => {
  // The desktop: a first run signs in and takes its seeds (a game it starts meanwhile may have none); the
  // next run plays from a seed and posts.
  const dir = path.join(work, 'desktop');
  let player;
  for (let run = 0; run < 4 && !player; ++run) {
    runDesktop(GAME, dir);
    player = signedInWithSeeds(fs.existsSync(path.join(dir, KEPT)) ? fs.readFileSync(path.join(dir, KEPT), 'utf8') : '');
  }
  assert.ok(player, 'the desktop never signed in with its seeds');
  runDesktop(GAME, dir);
  const desktopRow = await until(async () => (await board('number')).find((row) => row.player === player.id),
    "the desktop's game on the board");

  // The page, served by the same server, finds it there: it signs in and takes its seeds at the first visit,
  // plays a game from a seed at the next (headless, so its answers wait until it has quit: the post stays in
  // its folder), and posts it at the one after.
  const context = await playerContext(browser);
  const keptInPage = (page) => page.evaluate((file) => {
    const FS = window.Module && window.Module.FS;
    return FS && FS.analyzePath(file).exists ? FS.readFile(file, { encoding: 'utf8' }) : '';
  }, PAGE_KEPT);
  const first = await context.newPage();
  await first.goto(pageUrl(origin, '--scene 0'));
  const pagePlayer = await until(() => keptInPage(first).then(signedInWithSeeds), 'the page signed in with its seeds');
  await first.close();
  assert.notEqual(pagePlayer.id, player.id);
  const play = await runInPage(context, pageUrl(origin, '--headless ' + GAME));
  assert.equal(play.status, 0, play.stderr.join('\n'));
  const last = await context.newPage();
  await last.goto(pageUrl(origin, '--scene 0'));
  const pageRow = await until(async () => (await board('number')).find((row) => row.player === pagePlayer.id),
    "the page's game on the board");
  await context.close();

  const rows = await board('number');
  assert.deepEqual(rows.map((row) => row.player).sort(), [player.id, pagePlayer.id].sort());
  for (const row of [desktopRow, pageRow]) {
    assert.ok(row.score > 0);
    assert.match(row.name, /^Player \d{4}$/);
  }
});
