// Keeps the whole site in the browser's cache so the game starts without a network after the
// first visit, and brings each new build in whole. web/tools/make_site.mjs fills in the build's
// id and its files with their SHA-256.
//
// A new build installs beside the one playing: every file is checked against its hash, so the new
// cache holds exactly this build or the install fails and the old build goes on. Files named by
// their content may come from the HTTP cache (on a first visit the page has just downloaded them,
// so the install does not download the game a second time); the others (index.html, this worker,
// the manifest, icons) are fetched past it, since a host may tell it to keep them for a year. The
// new build then waits; the page hands over to it at its next launch, before the game loads
// (message 'take-over'), so a running game never mixes files of two builds. The saved progress
// lives in IndexedDB and is the same for every build.
'use strict';
var BUILD = '@BUILD@';
var FILES = @FILES@;
var CACHE = 'twinhand-' + BUILD;

// The file as listed, from the HTTP cache or past it (cacheMode), or a rejection.
function fetchChecked(file, cacheMode) {
  return fetch(new Request(file.url, { cache: cacheMode, integrity: file.integrity })).then(function (response) {
    if (!response.ok) throw new Error(file.url + ': ' + response.status);
    return response;
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) {
      var fetchPast = function () { return fetchChecked(file, 'reload'); };
      // A damaged copy in the HTTP cache fails its check; the network then has the last word.
      return (file.hashed ? fetchChecked(file, 'default').catch(fetchPast) : fetchPast()).then(function (response) {
        return cache.put(file.url, response);
      });
    }));
  }).catch(function (e) {
    // Nothing half-filled is left behind; the browser tries again at its next update check.
    return caches.delete(CACHE).then(function () { throw e; });
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('twinhand-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The cached copy first (the files of one build never change); the network for anything else.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true, ignoreVary: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
