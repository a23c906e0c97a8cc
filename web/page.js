// The page around the game: its flags and script from the address, the persistent data directory
// (IndexedDB, with a synchronous copy of the small files in localStorage, since a page that goes away
// does not wait for IndexedDB), one running copy across tabs, page hidden/shown as the app's
// background/foreground, sound on the first tap, and window.mergefall for automation.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const args = (params.get('args') || '').split(' ').filter((word) => word.length > 0);
  const scriptUrl = params.get('script');
  // SDL's per-user folder on this platform; the game's default data directory lies inside it.
  const DATA = '/libsdl';
  const COPY_KEY = 'mergefall-data';
  const SMALL_FILE = 256 * 1024;
  const persistent = !args.includes('--data-dir');
  const report = (window.mergefall = { files: {}, stderr: [] });
  const ANOTHER_TAB = 'Mergefall is already open in another tab. Close this one and carry on there.';
  const watched = new Map(); // path a script writes -> its name in the script and the stamp last reported
  let FS = null;
  let filesCheck = null;

  function notice(text) {
    const box = document.getElementById('notice');
    box.textContent = text;
    box.style.display = 'flex';
  }

  function hideNotice() {
    document.getElementById('notice').style.display = 'none';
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

  function fingerprint(files) {
    let text = '';
    for (const [path, stat] of files)
      text += path + ':' + stat.size + ':' + stat.mtime.getTime() + ';';
    return text;
  }

  // Writes the synchronous copy (every small file, and the names of all) and starts the IndexedDB save.
  function keepData() {
    const files = walk(DATA, new Map());
    const copy = { all: [...files.keys()], files: {} };
    for (const [path, stat] of files)
      if (stat.size <= SMALL_FILE)
        copy.files[path] = base64(FS.readFile(path));
    try {
      localStorage.setItem(COPY_KEY, JSON.stringify(copy));
    } catch (error) {
      console.warn('mergefall: the synchronous copy of the data was not kept: ' + error);
    }
    lastFingerprint = fingerprint(files);
    saveToIndexedDb();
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
        console.warn('mergefall: IndexedDB save failed: ' + error);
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

  // After IndexedDB's files are in: the synchronous copy is at least as new, so it wins.
  function restoreCopy() {
    const text = localStorage.getItem(COPY_KEY);
    if (!text)
      return;
    const copy = JSON.parse(text);
    const kept = new Set(copy.all);
    for (const path of walk(DATA, new Map()).keys())
      if (!kept.has(path))
        FS.unlink(path);
    for (const [path, data] of Object.entries(copy.files)) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, unbase64(data));
    }
  }

  function mountData(module) {
    FS.mkdir(DATA);
    FS.mount(FS.filesystems.IDBFS, {}, DATA);
    module.addRunDependency('mergefall-data');
    FS.syncfs(true, (error) => {
      if (error)
        console.warn('mergefall: IndexedDB load failed: ' + error);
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

  // --- the app's life in the page ---

  function lifecycle(module) {
    let hidden = false;
    const hide = (nowHidden) => {
      if (nowHidden === hidden)
        return;
      hidden = nowHidden;
      module._mergefall_page_hidden(hidden ? 1 : 0);
      if (hidden && persistent)
        keepData();
    };
    document.addEventListener('visibilitychange', () => hide(document.visibilityState === 'hidden'));
    window.addEventListener('pagehide', () => hide(true));
    window.addEventListener('pageshow', () => hide(document.visibilityState === 'hidden'));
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

  async function start() {
    quietPage();
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('mergefall: no offline copy: ' + error));
    if (!(await holdTheData())) {
      notice(ANOTHER_TAB);
      report.status = 1;
      report.stderr.push('mergefall: the game is open in another tab');
      return;
    }
    let scriptText = null;
    if (scriptUrl) {
      const response = await fetch(scriptUrl);
      if (!response.ok) {
        report.stderr.push('mergefall: cannot read the script ' + scriptUrl);
        report.status = 2;
        return;
      }
      scriptText = await response.text();
      watchScript(scriptText);
      args.push('--script', '/page-script.txt');
    }
    const module = {
      arguments: args,
      canvas: document.getElementById('canvas'),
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
        lifecycle(module);
        soundOnFirstTap(module);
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
