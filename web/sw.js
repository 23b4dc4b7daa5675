// Caches the whole build on install so a second visit plays with the network off.
// The build step writes the file list and a version into build-manifest.json.
const CACHE = 'tidyshelf-v1';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const list = await fetch('build-manifest.json', { cache: 'no-store' }).then((r) => r.json());
    const cache = await caches.open(`${CACHE}-${list.version}`);
    await cache.addAll(list.files);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    const list = await fetch('build-manifest.json', { cache: 'no-store' }).then((r) => r.json()).catch(() => null);
    if (list) await Promise.all(names.filter((n) => n !== `${CACHE}-${list.version}`).map((n) => caches.delete(n)));
    await self.clients.claim();
  })());
});

// Cache first for the build's files; the network for everything else (log servers).
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const hit = await caches.match(event.request, { ignoreSearch: true });
    return hit || fetch(event.request);
  })());
});
