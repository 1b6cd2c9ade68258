// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page offline: a service worker (sw.js, written at build time with a hash of the site's
// files) keeps the site, so that a reload with the server gone still shows a working page, and a
// new version replaces the old one on the next visit. Registered once the board is on the
// screen, so that it does not hold up the first picture; where the browser has no service
// workers (or not for this address, as for a page opened from a file) the page works as it is.

// Each visit also asks for a newer worker itself: registering a worker already registered does not
// look for one, and the browsers' own look at a navigation was seen to be left out now and then
// (Firefox ESR). Without a server that look fails, and the kept version goes on.
function registerServiceWorker() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').then(function (registration) {
    registration.update().catch(function () {});
  }, function (e) {
    console.warn('ranvel: the page works without being kept offline: ' + (e && e.message ? e.message : e));
  });
}

onAttach(function () {
  if (document.readyState === 'complete') registerServiceWorker();
  else window.addEventListener('load', registerServiceWorker, { once: true });
});
