// Keeps the game's files so that it starts without the network (from the home screen, say).
// The files are fetched from the network first and the copy refreshed, so a new build replaces
// the kept one at the next start; the kept copy answers only when the network does not. The
// leaderboard's requests (POST) are never kept: offline they fail as they do on the desktop.
"use strict";

const CACHE = "upend-game";
const FILES = ["./", "index.html", "page.js", "upend.js", "upend.wasm", "upend.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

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
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
