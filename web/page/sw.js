// Offline play once the game was loaded: every file of the site is kept in a cache as it is fetched.
// Online, the network answers first (so a new build is taken at once); offline, the cache does.
const CACHE = "milnea-gacha";
const CORE = ["./", "index.html", "game.js", "gacha.data.js", "gacha.js", "gacha.wasm", "gacha.data",
              "manifest.webmanifest", "icon.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(CORE)).then(() => self.skipWaiting()));
});
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((hit) => hit || Response.error())));
});
