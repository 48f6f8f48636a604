// The offline copy of the page: at its installation every file of the site
// is fetched into a cache named after the build's version, and requests
// are answered from it, the network only for what it lacks. A new build
// has a new version, so its worker fetches the new files into a cache of
// its own and, once active, drops the older caches.
'use strict';

const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = `sailing-demo-${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Past the browser's HTTP cache, so that no file of an older build is kept.
    await cache.addAll(kFiles.map((file) => new Request(file, {cache: 'reload'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('sailing-demo-') && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page's own address with any query (?autostart=1) is the cached index.html.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const page = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : null;
    const kept = await cache.match(page || request, {ignoreSearch: !!page});
    return kept || fetch(request);
  })());
});
