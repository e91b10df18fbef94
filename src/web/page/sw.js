// Keeps the game whole so that it starts without the network (from the home screen, say).
//
// One cache per build, named after the build's id (written in by the build): the page, its
// script, upend.js, upend.wasm and upend.data, fetched fresh from the service, all or nothing
// (with the manifest and the icons when the service has them). Only a complete copy takes over, at once (the worker of a new build
// skips the waiting), and the copy of the build before it is kept a while for a page still
// loading from it; older ones go.
//
// The page comes from the kept build once there is one, so a player only ever starts a build that
// was kept whole: a new one is played from the start after it has been kept (the worker checks
// for one at each start), and a service that answers with an error (a 404 or a 5xx: restarted
// without the game, say) or not at all changes nothing. The page asks for its own build's files
// by id ("upend.js?build=..."), so it never runs a new upend.js with an old upend.wasm: they come
// from that build's copy when it is kept, or from the service.
// The leaderboard's requests (POST) are never kept: offline they fail as they do on the desktop.
"use strict";

const BUILD = "@UPEND_BUILD@";
const PREFIX = "upend-";
const CACHE = PREFIX + BUILD;
const PAGE = "./";
const BUILD_FILES = [PAGE, "page.js", "upend.js", "upend.wasm", "upend.data"];
// Kept beside the build when the service has them (scripts/web.sh paints the icons).
const EXTRAS = ["manifest.webmanifest", "icon-192.png", "icon-512.png"];
const FILES = BUILD_FILES.concat(EXTRAS);
const COMPLETE = "./.complete";  // written last: the copy holds every file

// A file of the game by its place in the worker's scope ("upend.js"; the page is "./"), or null.
function gameFile(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length);
  if (name === "" || name === "index.html") return PAGE;
  return FILES.includes(name) ? name : null;
}

async function keptCopy(build) {
  if (!/^[0-9a-f]{16}$/.test(build) || !(await caches.has(PREFIX + build))) return null;
  const cache = await caches.open(PREFIX + build);
  return (await cache.match(COMPLETE)) ? cache : null;
}

async function keepThisBuild() {
  const fetched = await Promise.all(FILES.map(async (file) => {
    const response = await fetch(new Request(file, { cache: "no-store" }));
    if (!response.ok && BUILD_FILES.includes(file)) throw new Error(file + ": HTTP " + response.status);
    return [file, response];
  }));
  const cache = await caches.open(CACHE);
  try {
    for (const [file, response] of fetched) if (response.ok) await cache.put(file, response);
    await cache.put(COMPLETE, new Response(BUILD));
  } catch (error) {
    await caches.delete(CACHE);  // a part of a build is never kept
    throw error;
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(keepThisBuild().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    // Caches are listed oldest first: keep this build and the one just before it.
    const builds = (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== CACHE);
    for (const name of builds.slice(0, -1)) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page of the kept build, whatever the service answers now (a 404 or a 5xx from a service
// restarted without the game, or nothing at all); the service's own only while no build is kept.
async function page(request) {
  const kept = await keptCopy(BUILD);
  const copy = kept && (await kept.match(PAGE));
  return copy || fetch(request);
}

async function buildFile(request, file, build) {
  const kept = await keptCopy(build || BUILD);
  const copy = kept && (await kept.match(file));
  return copy || fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const file = gameFile(url);
  if (file === null) return;
  if (file === PAGE) {
    if (request.mode === "navigate") event.respondWith(page(request));
    return;
  }
  event.respondWith(buildFile(request, file, url.searchParams.get("build")));
});
