// SPDX-License-Identifier: GPL-3.0-or-later
//
// Keeps the site so that the page works offline. The build writes the version (a hash of the
// site's files) and the files into this script: a new version of the site is a new script, which
// the browser installs on the next visit; it keeps the new files under their own name, takes
// over at once and drops the old ones. A page already open keeps what it has loaded; the next
// visit loads the new version.

const version = '@RANVEL_SITE_VERSION@';
const files = [@RANVEL_SITE_FILES@];
const keeping = 'ranvel-' + version;

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, which may still hold the files of the version before.
  const requests = ['./', ...files].map((f) => new Request(f, { cache: 'reload' }));
  event.waitUntil(caches.open(keeping).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('ranvel-') && n !== keeping).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The site's files from the keeping (the address's parameters, such as ?seed=, do not make
// another file); anything else, and whatever the keeping lacks, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(keeping).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: true }) ||
                 (request.mode === 'navigate' ? await cache.match('./') : undefined);
    return kept || fetch(request);
  }));
});
