// Keeps every file the game needs, each under the hash of its contents, so that the game starts with the
// network off and a new version downloads only the files that changed. The build writes the list in. A new
// version waits until the page, at its next start, asks it to take over: never under a running game.
const FILES = @FILES@;
const CACHE = 'mergefall-files';

// The cache's key of a file of this version.
function keyOf(name) {
  return new URL(name + '?v=' + FILES[name], self.registration.scope).href;
}

async function hashOf(response) {
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, '0')).join('').slice(0, 16);
}

// Downloads what this version has new; a file that does not come as listed (a host halfway through an update)
// fails the install, which the browser tries again later.
async function fetchChanged() {
  const cache = await caches.open(CACHE);
  for (const name of Object.keys(FILES)) {
    if (await cache.match(keyOf(name)))
      continue;
    const response = await fetch(new URL(name, self.registration.scope), { cache: 'no-cache' });
    if (!response.ok || (await hashOf(response)) !== FILES[name])
      throw new Error('mergefall: ' + name + ' did not come as this version lists it');
    await cache.put(keyOf(name), response);
  }
}

// Lets go of the files no longer listed, and of the caches of versions that kept all their files together.
async function forgetOthers() {
  const wanted = new Set(Object.keys(FILES).map(keyOf));
  const cache = await caches.open(CACHE);
  for (const request of await cache.keys())
    if (!wanted.has(request.url))
      await cache.delete(request);
  for (const name of await caches.keys())
    if (name.startsWith('mergefall-') && name !== CACHE)
      await caches.delete(name);
}

self.addEventListener('install', (event) => event.waitUntil(fetchChanged()));

self.addEventListener('activate', (event) => event.waitUntil(forgetOthers().then(() => self.clients.claim())));

// A starting page asks the new version to take over; it does only when that page is the game's one window, so
// that no game open in another tab (a link's own run, say) finds its version changed under it. A page that
// sent a port hears the refusal at once.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over')
    return;
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((windows) => {
    const others = windows.filter((client) => client.id !== event.source.id &&
                                              client.url.startsWith(self.registration.scope));
    if (others.length === 0)
      return self.skipWaiting();
    if (event.ports[0])
      event.ports[0].postMessage('not-now');
    return undefined;
  }));
});

// The page with its query (automation runs) is the same page; the site's root is its index.html.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  const url = new URL(event.request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return;
  const rest = url.pathname.slice(scope.pathname.length);
  const name = './' + (rest === '' ? 'index.html' : rest);
  if (!(name in FILES))
    return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(keyOf(name)))
    .then((hit) => hit || fetch(event.request)));
});
