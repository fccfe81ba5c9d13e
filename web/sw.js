// Keeps the game's files for a second visit and for play offline. The build stamps the cache's
// name with a hash of the files, so a new build installs beside the old one and, once it takes
// over, deletes the old files.
'use strict';
const CACHE = 'klonkaro-@KLONKARO_WEB_FILES_HASH@';
const FILES = ['./', 'index.html', 'game.js', 'game.wasm', 'game.data', 'files.json', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('klonkaro-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the cache; the address's query (?scene=) picks no other file.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
