// Keeps a copy of the whole site, so the game starts without a network once
// it has been opened. Each build names its own cache (the build writes the
// version and the file list below), and an old build's cache is dropped
// when the new one takes over.
'use strict';

const CACHE = 'velmora-@VELMORA_WEB_VERSION@';
const FILES = [@VELMORA_WEB_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('velmora-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The site's own files from the cache first; anything else (or a file the
// cache lacks) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
