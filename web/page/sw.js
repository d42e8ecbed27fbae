// Offline play, and no file downloaded twice. Every file of a build but this worker and the page is named
// by its content, so a cached copy of one is right for ever: it is answered from the cache, and only a
// miss goes to the network (and is kept). The page itself keeps what it fetched before this worker took
// over, so a first visit downloads each file once. A new build is a new worker (its list differs): it
// fetches the new page, and once active drops the files no longer listed; unchanged files stay cached.
"use strict";
const VERSION = @VERSION@;
const CACHE = @CACHE@;
const PAGE_CACHE = CACHE + "-page";
const FILES = new Set(@FILES@);
// The page's small companions the browser fetches itself (manifest, icons): kept at install when the
// browser's own HTTP cache has them. Never fetched from the network here: the browser may be fetching one
// at this very moment, and two downloads of it would be the result.
const SHELL = @SHELL@;
const scope = new URL(self.registration.scope);

function sitePath(url) {
  return url.origin === scope.origin && url.pathname.startsWith(scope.pathname)
    ? url.pathname.slice(scope.pathname.length) : null;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // The page of this version: the one the browser just loaded when it names this version (a first
    // visit), else the server's (a new build's page differs under the same name).
    let page = await fetch(new Request(scope.href, { cache: "force-cache" }));
    const text = page.ok ? await page.clone().text() : "";
    if (!text.includes('"version":"' + VERSION + '"')) {
      page = await fetch(new Request(scope.href, { cache: "no-cache" }));
      if (!page.ok) throw new Error("the page did not load: " + page.status);
    }
    const pages = await caches.open(PAGE_CACHE + "-" + VERSION);
    await pages.put(scope.href, page);
    const files = await caches.open(CACHE);
    for (const path of SHELL) {
      const url = new URL(path, scope).href;
      if (await files.match(url)) continue;
      const response = await fetch(new Request(url, { cache: "only-if-cached", mode: "same-origin" })).catch(() => null);
      if (response && response.ok) await files.put(url, response);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PAGE_CACHE) && name !== PAGE_CACHE + "-" + VERSION) await caches.delete(name);
    const files = await caches.open(CACHE);
    for (const request of await files.keys()) {
      const path = sitePath(new URL(request.url));
      if (path === null || !FILES.has(path)) await files.delete(request);
    }
    await self.clients.claim();
  })());
});

async function answer(event) {
  const request = event.request;
  const url = new URL(request.url);
  const path = sitePath(url);
  if (path === "" || path === "index.html") {
    const pages = await caches.open(PAGE_CACHE + "-" + VERSION);
    const hit = await pages.match(scope.href);
    if (hit) return hit;
    return fetch(request);
  }
  const files = await caches.open(CACHE);
  const hit = await files.match(request, { ignoreSearch: true });
  if (hit) return hit;
  const response = await fetch(request);
  // Only this build's files: anything else may change under its name. Kept while the page reads it.
  if (response.status === 200 && FILES.has(path)) event.waitUntil(files.put(request, response.clone()));
  return response;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || sitePath(new URL(request.url)) === null) return;
  if (request.headers.has("range")) return;
  event.respondWith(answer(event));
});
