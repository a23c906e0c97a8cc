// The page around the game: its flags and script from the address (in a folder of their own), the persistent
// data directory (IndexedDB, with a synchronous copy of the small files in localStorage, since a page that goes
// away does not wait for IndexedDB), one running copy across tabs, page hidden/shown as the app's
// background/foreground, the phone's manners (safe area, back, wake lock, vibration, installing, the colour of
// its bars), updates taken at the next start, and window.mergefall for automation.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const args = (params.get('args') || '').split(' ').filter((word) => word.length > 0);
  const scriptUrl = params.get('script');
  // SDL's per-user folder on this platform; the game's default data directory lies inside it.
  const DATA = '/libsdl';
  const COPY_KEY = 'mergefall-data';
  const SMALL_FILE = 256 * 1024;
  // A link's flags and script play in a scratch folder, never in the player's: a link must not change or read
  // a player's game. Only a test's own browser, which says so before the page loads, lets them at it.
  if ((params.has('args') || scriptUrl !== null) && !args.includes('--data-dir') && window.mergefallTestHost !== true)
    args.push('--data-dir', '/scratch');
  const persistent = !args.includes('--data-dir');
  const report = (window.mergefall = { files: {}, stderr: [] });
  const ANOTHER_TAB = 'Mergefall is already open in another tab. Close this one and carry on there.';
  const NO_ROOM = 'Mergefall cannot save your game: this browser gives the page no room to store it. ' +
    'Free some space on the device, or let this site keep its data.';
  const NOT_SAVED = 'Mergefall could not save your game in this browser\'s storage. It will try again.';
  const NOT_READ = 'Mergefall could not read your saved game from this browser\'s storage.';
  const ALL_SAVED = 'Your game is saved. You can close Mergefall now.';
  const watched = new Map(); // path a script writes -> its name in the script and the stamp last reported
  let FS = null;
  let filesCheck = null;
  // The game has ended itself (its exit status may come a moment later).
  let ended = false;

  function notice(text) {
    const box = document.getElementById('notice');
    box.textContent = text;
    box.style.display = 'flex';
  }

  function hideNotice() {
    document.getElementById('notice').style.display = 'none';
  }

  // A line over the game that takes no touch and goes by itself: what went wrong with the storage, said once.
  let told = false;
  function tellOnce(text) {
    if (told)
      return;
    told = true;
    const line = document.getElementById('toast');
    line.textContent = text;
    line.style.display = 'block';
    setTimeout(() => { line.style.display = 'none'; }, 8000);
  }

  function base64(bytes) {
    let text = '';
    for (let at = 0; at < bytes.length; at += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    return btoa(text);
  }

  function unbase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i)
      bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // Every file under DIR: path -> stat.
  function walk(dir, out) {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..')
        continue;
      const path = dir + '/' + name;
      const stat = FS.stat(path);
      if (FS.isDir(stat.mode))
        walk(path, out);
      else
        out.set(path, stat);
    }
    return out;
  }

  // --- the persistent data directory ---

  let lastFingerprint = '';
  let persistAsked = false;

  function fingerprint(files) {
    let text = '';
    for (const [path, stat] of files)
      text += path + ':' + stat.size + ':' + stat.mtime.getTime() + ';';
    return text;
  }

  function readCopy() {
    try {
      return localStorage.getItem(COPY_KEY);
    } catch (error) {
      return null;
    }
  }

  // Writes the synchronous copy: every small file with its time, and the names of all. A copy that cannot be
  // written is taken away, so that an older one never comes back over newer data.
  function writeCopy(files) {
    const copy = { saved: Date.now(), all: [...files.keys()], files: {} };
    for (const [path, stat] of files)
      if (stat.size <= SMALL_FILE)
        copy.files[path] = { data: base64(FS.readFile(path)), mtime: stat.mtime.getTime() };
    const text = JSON.stringify(copy);
    try {
      localStorage.setItem(COPY_KEY, text);
    } catch (error) {
      try {
        localStorage.removeItem(COPY_KEY);
        localStorage.setItem(COPY_KEY, text);
      } catch (again) {
        console.warn('mergefall: no synchronous copy of the data (' + again.name + '); IndexedDB keeps it');
      }
    }
  }

  // Keeps the data: the synchronous copy now, IndexedDB as soon as it can. The first saved game asks the browser
  // to keep the data even when it runs short of room.
  function keepData() {
    const files = walk(DATA, new Map());
    writeCopy(files);
    lastFingerprint = fingerprint(files);
    if (!persistAsked && [...files.keys()].some((path) => path.endsWith('.xml')) && navigator.storage &&
        navigator.storage.persist) {
      persistAsked = true;
      navigator.storage.persist().catch(() => {});
    }
    saveToIndexedDb();
  }

  function isQuota(error) {
    return /quota/i.test(String(error && (error.name || '') + ' ' + (error.message || error)));
  }

  // A storage failure, told to the player once: a full quota as such, any other failure as OTHERWISE. Failures
  // of one save arrive within moments (each of its writes, then the refused transaction), the telling after them.
  let failure = null;
  function storageFailed(error, otherwise) {
    console.warn('mergefall: storage: ' + error);
    if (failure === null)
      setTimeout(() => tellOnce(failure), 250);
    if (failure === null || isQuota(error))
      failure = isQuota(error) ? NO_ROOM : otherwise;
  }

  // One IndexedDB save at a time; a change during one is saved right after it.
  let saving = false;
  let saveAgain = false;
  function saveToIndexedDb() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, (error) => {
      if (error)
        storageFailed(error, NOT_SAVED);
      saving = false;
      if (saveAgain) {
        saveAgain = false;
        saveToIndexedDb();
      }
    });
  }

  function keepDataIfChanged() {
    if (fingerprint(walk(DATA, new Map())) !== lastFingerprint)
      keepData();
  }

  // A path of the game's own folder: under DATA, with no empty, "." or ".." part.
  function insideData(path) {
    if (typeof path !== 'string' || !path.startsWith(DATA + '/') || path.includes('\0'))
      return false;
    return path.slice(DATA.length + 1).split('/').every((part) => part !== '' && part !== '.' && part !== '..');
  }

  // The copy as stored, checked whole: null for one that is damaged (not JSON, bad base64, a path outside the
  // game's folder, an empty list that would delete every file). Each file comes with its bytes and its time
  // (none in copies of earlier versions, which were always the newest).
  function parseCopy(text) {
    let copy;
    try {
      copy = JSON.parse(text);
    } catch (error) {
      return null;
    }
    if (!copy || typeof copy !== 'object' || !Array.isArray(copy.all) || copy.all.length === 0 ||
        !copy.all.every(insideData) || !copy.files || typeof copy.files !== 'object')
      return null;
    const listed = new Set(copy.all);
    const files = new Map();
    for (const [path, entry] of Object.entries(copy.files)) {
      const data = typeof entry === 'string' ? entry : entry && entry.data;
      const mtime = typeof entry === 'string' ? Infinity : entry && entry.mtime;
      if (!listed.has(path) || typeof data !== 'string' || typeof mtime !== 'number' || Number.isNaN(mtime))
        return null;
      try {
        files.set(path, { bytes: unbase64(data), mtime });
      } catch (error) {
        return null;
      }
    }
    const saved = typeof copy.saved === 'number' ? copy.saved : Infinity;
    return { saved, listed, files };
  }

  // After IndexedDB's files are in: the synchronous copy brings what it holds newer than them (a tab closed
  // before IndexedDB finished) and takes away what was deleted after IndexedDB's copy of it. A damaged copy
  // is kept aside, untouched, and IndexedDB's files stand.
  function restoreCopy() {
    const text = readCopy();
    if (!text)
      return;
    const copy = parseCopy(text);
    if (!copy) {
      console.warn('mergefall: the synchronous copy of the data is damaged; it is kept as ' + COPY_KEY + '.bad');
      try {
        localStorage.setItem(COPY_KEY + '.bad', text);
        localStorage.removeItem(COPY_KEY);
      } catch (error) {
        console.warn('mergefall: the damaged copy stays where it is: ' + error);
      }
      return;
    }
    const stored = walk(DATA, new Map());
    for (const [path, stat] of stored)
      if (!copy.listed.has(path) && stat.mtime.getTime() <= copy.saved)
        FS.unlink(path);
    for (const [path, file] of copy.files) {
      const have = stored.get(path);
      if (have && have.mtime.getTime() > file.mtime)
        continue;
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, file.bytes);
      if (Number.isFinite(file.mtime))
        FS.utime(path, file.mtime, file.mtime);
    }
  }

  // emscripten's IndexedDB layer takes a write the browser refused (a full quota) for a success; the refused
  // transaction's own abort says what went wrong.
  function watchRefusedWrites() {
    const open = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (...args) {
      const transaction = open.apply(this, args);
      transaction.addEventListener('abort', () => {
        if (transaction.error)
          storageFailed(transaction.error, NOT_SAVED);
      });
      return transaction;
    };
  }

  function mountData(module) {
    watchRefusedWrites();
    FS.mkdir(DATA);
    FS.mount(FS.filesystems.IDBFS, {}, DATA);
    module.addRunDependency('mergefall-data');
    FS.syncfs(true, (error) => {
      if (error)
        storageFailed(error, NOT_READ);
      restoreCopy();
      lastFingerprint = fingerprint(walk(DATA, new Map()));
      module.removeRunDependency('mergefall-data');
    });
  }

  // --- automation: the files a script writes ---

  function watchScript(text) {
    for (const line of text.split('\n')) {
      const match = /^\s*(dump|screenshot)\s+(.+?)\s*$/.exec(line);
      if (match)
        watched.set(match[2].startsWith('/') ? match[2] : '/' + match[2], { name: match[2], stamp: '' });
    }
  }

  function reportFiles() {
    for (const [path, file] of watched) {
      if (!FS.analyzePath(path).exists)
        continue;
      const stat = FS.stat(path);
      const stamp = stat.size + ':' + stat.mtime.getTime();
      if (stamp === file.stamp)
        continue;
      file.stamp = stamp;
      report.files[file.name] = base64(FS.readFile(path));
    }
  }

  function checkFiles() {
    filesCheck = null;
    reportFiles();
    if (persistent)
      keepDataIfChanged();
  }

  // A script comes only from the page's own site: a link must not make the game run someone else's.
  async function readScript(url) {
    let address;
    try {
      address = new URL(url, location.href);
    } catch (error) {
      address = null;
    }
    if (!address || address.origin !== location.origin)
      return { error: 'mergefall: a script comes only from this page\'s own site, not ' + url };
    const response = await fetch(address).catch(() => null);
    if (!response || !response.ok)
      return { error: 'mergefall: cannot read the script ' + url };
    return { text: await response.text() };
  }

  // --- the phone's manners ---

  // The safe area's insets in CSS pixels, as the browser reports them for a notch and a home indicator.
  function readInsets() {
    const probe = document.getElementById('safe-area');
    const style = getComputedStyle(probe);
    const px = (value) => parseFloat(value) || 0;
    return [px(style.paddingTop), px(style.paddingRight), px(style.paddingBottom), px(style.paddingLeft)];
  }

  function reportInsets(module) {
    const send = () => module._mergefall_page_insets(...readInsets());
    send();
    window.addEventListener('resize', send);
    window.addEventListener('orientationchange', send);
  }

  // Keeps the screen on while the game asks; the browser lets go of the lock when the page is hidden, so it is
  // asked for again when the page is shown.
  function screenLock() {
    let wanted = false;
    let lock = null;
    let asking = false;
    const hold = () => {
      if (!wanted || lock || asking || document.visibilityState !== 'visible' || !navigator.wakeLock)
        return;
      asking = true;
      navigator.wakeLock.request('screen').then((sentinel) => {
        asking = false;
        if (!wanted) {
          sentinel.release().catch(() => {});
          return;
        }
        lock = sentinel;
        sentinel.addEventListener('release', () => {
          if (lock === sentinel)
            lock = null;
        });
      }).catch(() => { asking = false; });
    };
    document.addEventListener('visibilitychange', hold);
    return (on) => {
      wanted = on;
      if (on) {
        hold();
      } else if (lock) {
        const held = lock;
        lock = null;
        held.release().catch(() => {});
      }
    };
  }

  // What the program asks of the phone (engine/platform/web/Device.cpp).
  function phoneManners() {
    let installOffer = null;
    window.addEventListener('beforeinstallprompt', (event) => {
      event.preventDefault();
      installOffer = event;
    });
    window.addEventListener('appinstalled', () => { installOffer = null; });
    const bars = document.querySelector('meta[name=theme-color]');
    return {
      canVibrate: () => typeof navigator.vibrate === 'function',
      // A browser refuses to vibrate before the first touch, and says so in the console: ask only after it.
      vibrate: (pattern) => {
        if (typeof navigator.vibrate === 'function' && (!navigator.userActivation || navigator.userActivation.hasBeenActive))
          navigator.vibrate(pattern);
      },
      keepAwake: screenLock(),
      canInstall: () => installOffer !== null,
      install: () => {
        const offer = installOffer;
        installOffer = null;
        if (offer)
          offer.prompt().catch(() => {});
      },
      // A page an iPhone opened from its home screen has no back button and no back gesture.
      offersBack: () => navigator.standalone !== true,
      colourBars: (colour) => {
        bars.setAttribute('content', colour);
        document.documentElement.style.background = colour;
      },
    };
  }

  // The browser's and the phone's back is the game's back key. A step in the page's history stands for the game,
  // so that back stays on the page; the game takes it as Escape, and once it has ended itself (back on the title,
  // as a phone app that its back closes) the page is left.
  function backIsBackKey(module) {
    const playing = { mergefall: 'playing' };
    if (!(history.state && history.state.mergefall))
      history.pushState(playing, '');
    window.addEventListener('popstate', () => {
      if (history.state && history.state.mergefall)
        return;
      // A game that ends itself leaves the call with emscripten's ExitStatus.
      try {
        module._mergefall_page_back();
      } catch (exit) {
        if (!exit || exit.name !== 'ExitStatus')
          throw exit;
        ended = true;
      }
      if (ended)
        leavePage();
      else
        history.pushState(playing, '');
    });
  }

  // Back past the page, where there is something to go back to; a page the phone opened on its own (an app on
  // the home screen) closes, and one that cannot says that the game is saved.
  function leavePage() {
    if (persistent)
      keepData();
    // Out of the step back that brought the page here, which the browser is still taking.
    setTimeout(() => history.back(), 0);
    setTimeout(() => {
      window.close();
      notice(ALL_SAVED);
    }, 500);
  }

  // --- the app's life in the page ---

  function lifecycle(module) {
    let hidden = false;
    const hide = (nowHidden) => {
      if (nowHidden === hidden)
        return;
      hidden = nowHidden;
      if (!ended)
        module._mergefall_page_hidden(hidden ? 1 : 0);
      if (hidden && persistent)
        keepData();
    };
    document.addEventListener('visibilitychange', () => hide(document.visibilityState === 'hidden'));
    window.addEventListener('pagehide', () => hide(true));
    window.addEventListener('pageshow', (event) => {
      // A page the game has left comes back from the browser's memory without a game: start it again.
      if (event.persisted && ended)
        location.reload();
      else
        hide(document.visibilityState === 'hidden');
    });
  }

  // Browsers start sound only after a tap or a key.
  function soundOnFirstTap(module) {
    const start = () => {
      const audio = module.SDL2 && module.SDL2.audioContext;
      if (audio && audio.state !== 'running')
        audio.resume();
    };
    for (const type of ['pointerdown', 'touchend', 'keydown'])
      window.addEventListener(type, start, { capture: true });
  }

  function quietPage() {
    for (const type of ['gesturestart', 'dblclick', 'wheel'])
      document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
    document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });
  }

  // One copy of the game on this page's files at a time, as on a phone. A reloaded or just-closed tab
  // gives its lock back as it goes (Chromium has by the time the next page asks; other browsers may take
  // a moment), while a second tab keeps it. So a page still waiting for the lock after half a second
  // says the game is open elsewhere, starts after all if the lock comes within three seconds, and else
  // leaves the files alone.
  function holdTheData() {
    if (!persistent || !navigator.locks)
      return Promise.resolve(true);
    return new Promise((resolve) => {
      const sayHeld = setTimeout(() => notice(ANOTHER_TAB), 500);
      navigator.locks.request('mergefall-data', { signal: AbortSignal.timeout(3000) }, () => {
        clearTimeout(sayHeld);
        hideNotice();
        resolve(true);
        return new Promise(() => {});
      }).catch(() => {
        clearTimeout(sayHeld);
        resolve(false);
      });
    });
  }

  // A new version, downloaded while an earlier one played, takes over now, at the start, before any game runs;
  // the page then starts again as that version. It waits while the game is open in another window (sw.js).
  // True when it takes over.
  async function takeOverUpdate() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller)
      return false;
    const registration = await navigator.serviceWorker.getRegistration().catch(() => null);
    if (!registration || !registration.waiting)
      return false;
    const refused = await new Promise((resolve) => {
      const answer = new MessageChannel();
      answer.port1.onmessage = () => resolve(true);
      navigator.serviceWorker.addEventListener('controllerchange', () => resolve(false), { once: true });
      registration.waiting.postMessage('take-over', [answer.port2]);
      setTimeout(() => resolve(false), 3000);
    });
    if (refused)
      return false;
    location.reload();
    return true;
  }

  // --- the games server: the page's own, when mergefall-server serves it ---

  const SERVER_KEY = 'mergefall-games-server';

  // The address of the games server that serves this page, or null. One found is remembered, so that a page
  // started offline from its cached copy still keeps its games for that server; a page whose server answers
  // as something else forgets it.
  async function gamesServer() {
    const base = new URL('.', location.href).href;
    let response;
    try {
      response = await fetch(base + 'api/v1/boards/number/all?top=1', { cache: 'no-store', signal: AbortSignal.timeout(3000) });
    } catch (error) {
      return localStorage.getItem(SERVER_KEY) === base ? base : null;
    }
    const body = response.ok ? await response.json().catch(() => null) : null;
    if (body && Array.isArray(body.rows)) {
      localStorage.setItem(SERVER_KEY, base);
      return base;
    }
    localStorage.removeItem(SERVER_KEY);
    return null;
  }

  async function start() {
    quietPage();
    // Listening from the first moment: the browser may offer installing before the game is up.
    const device = phoneManners();
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('mergefall: no offline copy: ' + error));
    const server = args.includes('--games-server') || location.protocol === 'file:' ? Promise.resolve(null) : gamesServer();
    if (!(await holdTheData())) {
      notice(ANOTHER_TAB);
      report.status = 1;
      report.stderr.push('mergefall: the game is open in another tab');
      return;
    }
    if (await takeOverUpdate())
      return;
    let scriptText = null;
    if (scriptUrl) {
      const script = await readScript(scriptUrl);
      if (script.error) {
        report.stderr.push(script.error);
        report.status = 2;
        return;
      }
      scriptText = script.text;
      watchScript(scriptText);
      args.push('--script', '/page-script.txt');
    }
    const serverAddress = await server;
    if (serverAddress)
      args.push('--games-server', serverAddress);
    const module = {
      arguments: args,
      canvas: document.getElementById('canvas'),
      device,
      print: (line) => console.log(line),
      printErr: (line) => {
        report.stderr.push(line);
        console.warn(line);
      },
      preRun: [() => {
        FS = module.FS;
        if (scriptText !== null)
          FS.writeFile('/page-script.txt', scriptText);
        if (persistent)
          mountData(module);
      }],
      onRuntimeInitialized: () => {
        reportInsets(module);
        lifecycle(module);
        soundOnFirstTap(module);
        if (scriptText === null)
          backIsBackKey(module);
      },
      // The game writes its files only in its frames: they are looked at a quarter of a second after one,
      // or at once when the game goes to rest, and not at all while it rests.
      mergefallFrameRan: (resting) => {
        if (resting) {
          clearTimeout(filesCheck);
          checkFiles();
        } else if (filesCheck === null) {
          filesCheck = setTimeout(checkFiles, 250);
        }
      },
      onExit: (status) => {
        ended = true;
        reportFiles();
        if (persistent)
          keepData();
        report.status = status;
      },
    };
    window.Module = module;
    const program = document.createElement('script');
    program.src = 'mergefall.js';
    document.body.appendChild(program);
  }

  start();
})();
