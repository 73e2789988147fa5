// Keeps every file of the game after the first visit, so that it opens and plays with no
// network. web/pack.mjs writes the build's version and file list in; a new build is a new cache,
// filled before it takes over, and the old one is deleted once it has.
const VERSION = 'VERSION';
const FILES = ['FILES'];
const CACHE = `tidyhouse-${VERSION}`;

// The page has fetched all of these by now; a host that allows caching answers from the browser's
// own cache (or with "not modified") instead of sending them again.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tidyhouse-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cache first; what it does not hold (the page's address with a query, say) from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, { ignoreSearch: true })
    .then((hit) => hit ?? fetch(event.request))));
});
