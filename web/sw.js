// Keeps one build of the game for playing offline. The first visit copies every file the page
// needs into a cache named after the build; later visits are served from it, with or without a
// network. A new build (a new name here) copies its own files, then drops the old cache.
// Everything else, the cross-promotion list and adverts above all, goes to the network as it
// would without this worker, and fails quietly offline.
'use strict';

// The build writes a hash of the site's files here; unstamped, the files come from the network
// first so a copy of the page under development is never stale.
const BUILD = '@VORREL_BUILD@';
const STAMPED = !BUILD.startsWith('@');
const CACHE = 'vorrel-' + (STAMPED ? BUILD : 'dev');
const FILES = [
  'index.html',
  'vorrel-page.js',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
  'vorrel.js',
  'vorrel.wasm',
  'vorrel.data',
];

self.addEventListener('install', (event) => {
  // "no-cache" asks the server whether the browser's copy is current, so the worker neither
  // downloads the page's files a second time nor keeps a file of an older build.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('vorrel-') && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The file of this build a request asks for, or null. The page at any address (with its flags
// after "?") is index.html.
function cachedFile(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const file = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && (file === '' || file === 'index.html')) return 'index.html';
  return FILES.includes(file) && url.search === '' ? file : null;
}

async function fromCache(file) {
  const cache = await caches.open(CACHE);
  return (await cache.match(file)) || fetch(file);
}

async function fromNetwork(request, file) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(file, response.clone());
    return response;
  } catch (offline) {
    const copy = await cache.match(file);
    if (copy) return copy;
    throw offline;
  }
}

self.addEventListener('fetch', (event) => {
  const file = cachedFile(event.request);
  if (file === null) return;
  event.respondWith(STAMPED ? fromCache(file) : fromNetwork(event.request, file));
});
