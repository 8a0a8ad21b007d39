// Keeps the page, the game and its icons for offline play. The network comes first, so a new
// build is picked up at once when online; without a network the kept copy answers.
importScripts('cache_name.js');
const FILES = [
  './', 'index.html', 'velmora.css', 'velmora_page.js', 'velmora_league.js', 'velmora.js', 'velmora.wasm', 'manifest.webmanifest',
  'icons/velmora-32.png', 'icons/velmora-64.png', 'icons/velmora-128.png', 'icons/velmora-256.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(self.VELMORA_CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== self.VELMORA_CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  // Only the page's own files: the league's answers (outside this folder) are never kept.
  if (event.request.method !== 'GET' || !event.request.url.startsWith(self.registration.scope)) return;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok && new URL(event.request.url).origin === self.location.origin) {
      const copy = response.clone();
      caches.open(self.VELMORA_CACHE).then((cache) => cache.put(event.request, copy));
    }
    return response;
  }).catch(() => caches.match(event.request, {ignoreSearch: true})));
});
