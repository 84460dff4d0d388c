// Keeps one build of the game for playing offline. The first visit copies every file the page
// needs into a cache named after the build; later visits are served from it, with or without a
// network. A new build (a new name here) copies its own files, then drops the old cache.
// Everything else, the cross-promotion list and adverts above all, goes to the network as it
// would without this worker, and fails quietly offline.
'use strict';

// The build writes a hash of the site's files here; the program's files lie in the folder of
// that name.
const BUILD = '@VORREL_BUILD@';
const CACHE = 'vorrel-' + BUILD;
const FILES = [
  'index.html',
  'vorrel-page.js',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
  ...['vorrel.js', 'vorrel.wasm', 'vorrel.data', 'vorrel-font.otf'].map((file) => BUILD + '/' + file),
];

self.addEventListener('install', (event) => {
  // The page's files are asked with "no-cache": the server says whether the browser's copy is
  // current, so the worker neither downloads them a second time nor keeps an older build's. The
  // stamped folder's never change: the browser's copy is taken as it is.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) =>
        new Request(file, { cache: file.startsWith(BUILD + '/') ? 'default' : 'no-cache' }))))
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

self.addEventListener('fetch', (event) => {
  const file = cachedFile(event.request);
  if (file !== null) event.respondWith(fromCache(file));
});
