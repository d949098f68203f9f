// The game's service worker, where the page is served securely (https, or this machine): it
// keeps one build's files so that the game starts and plays without a connection. The list and
// the build's name are filled in by scripts/web/publish.py; a new build is a new worker, which
// takes the whole new set into a cache of its own before it replaces the old one, so a page is
// never given files of two builds.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'aura-clash-' + BUILD;
const PREFIX = 'aura-clash-';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Fetched past the browser's cache, so the set is what the server holds now.
    const got = await Promise.all(FILES.map(async (f) => {
      const r = await fetch(new Request(f, { cache: 'no-store' }));
      if (!r.ok) throw new Error(`${f}: ${r.status}`);
      return [f, r];
    }));
    // The page fetched must be this build's: one that names other files (the server took a
    // newer build meanwhile) would mix two builds, so this worker is not installed.
    const page = await got.find(([f]) => f === './')[1].clone().text();
    for (const f of FILES) {
      if (/^index\.[0-9a-f]{16}\./.test(f) && !page.includes(f)) throw new Error(`the page does not name ${f}: a newer build`);
    }
    await Promise.all(got.map(([f, r]) => cache.put(f, r)));
    await self.skipWaiting();
  })().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const rel = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (rel === null) return;
  if (req.mode === 'navigate' || rel === '' || rel === 'index.html') {
    // The page from the network when there is one (it may name a newer build, whose files
    // then come from the network too), else this build's.
    event.respondWith(fetch(req).catch(async () => (await (await caches.open(CACHE)).match('./')) || Response.error()));
    return;
  }
  event.respondWith((async () => (await (await caches.open(CACHE)).match(rel)) || fetch(req))());
});
