'use strict';
// Keeps the page's files, so that the page runs with no network once it has
// been visited. The network comes first, so a page that is online always
// gets its newest files; the kept ones answer only when it fails.
const cacheName = 'vibrated-pendulum-@SITE_VERSION@';
const siteFiles = @SITE_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(siteFiles)));
  self.skipWaiting();
});

// The files of other versions of the site are of no more use.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Only the site's own files are kept, each under its address without the
// options: the page's address carries them, and any of them is the same page.
function keptAddress(request) {
  const url = new URL(request.url);
  url.search = '';
  const isSiteFile = siteFiles.some((name) => new URL(name, self.registration.scope).href === url.href);
  return request.method === 'GET' && isSiteFile ? url.href : null;
}

self.addEventListener('fetch', (event) => {
  const address = keptAddress(event.request);
  if (address === null) return;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const kept = response.clone();
      event.waitUntil(caches.open(cacheName).then((cache) => cache.put(address, kept)));
    }
    return response;
  }).catch(() => caches.match(address).then((kept) => kept ?? Response.error())));
});
