// Keeps every file of the site in one cache named after the build, and
// answers from it, so that the pages open and work with no network. A new
// build comes with a new worker (its cache name differs), which fills its
// own cache, takes over, and deletes the caches of older builds.
var CACHE = @CACHE@;
var PREFIX = @PREFIX@;
var FILES = @FILES@;

self.addEventListener("install", function (event) {
  // Past the browser's HTTP cache, so that a new build never caches an old file.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) {
      return new Request(file, {cache: "reload"});
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: true});
  }).then(function (cached) { return cached || fetch(request); }));
});
