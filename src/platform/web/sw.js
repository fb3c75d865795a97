// The service worker: every file of the site kept for offline play, one copy
// per build. The build writes SITE below (cmake/web_site.cmake): each file's
// SHA-256, and the build's version, a hash of them all, which names the copy.
//
// - Installing, it fetches every file and checks each against its hash, so
//   that a copy never holds a file of another build (a server half way
//   through an update fails the install; the next visit tries again).
// - It answers the site's files from its own copy only: a page runs the
//   files of one build, online or offline.
// - The files only some browsers fetch (SITE.later: the sounds' MP3 forms,
//   for a browser that cannot decode Ogg Vorbis) the worker never fetches
//   of its own accord, so that a browser that decodes Ogg never asks for
//   one: the copy keeps each when a page it serves fetches it, or when a
//   page hands over the bytes it fetched before the worker ran (a message
//   { keep: { url: ArrayBuffer } }); checked against its hash, and
//   answered from then on, offline too.
// - A new build's worker waits while the old one serves a page. When the
//   game starts again, the page asks it to take over (page.js); it does if
//   that page is the only one open, and the page reloads before it has
//   fetched anything else. The old copy is then deleted.
"use strict";

const SITE = null;  // written by the build

const CACHE = `quarvel-${SITE.version}`;
const scope = new URL(self.registration.scope);

// The file a request asks for, or null when it is not one of the site's.
function siteFile(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  let name = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate" && (name === "" || name === "index.html")) name = "index.html";
  return Object.hasOwn(SITE.files, name) || Object.hasOwn(SITE.later, name) ? name : null;
}

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

async function fetchChecked(name) {
  // The browser's cache first, as it is (the page registers the worker once
  // it has fetched every file: nothing goes over the network twice); a copy
  // that is not this build's is fetched afresh once.
  for (const mode of ["force-cache", "reload"]) {
    const response = await fetch(new Request(name, { cache: mode }));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    if ((await sha256(await response.clone().arrayBuffer())) === SITE.files[name]) return response;
  }
  throw new Error(`${name} is not the file of build ${SITE.version}`);
}

// A file of SITE.later kept in the copy, if it is this build's.
async function keepLater(name, data, headers) {
  if ((await sha256(data)) !== SITE.later[name]) return;
  await (await caches.open(CACHE)).put(name, new Response(data, { headers }));
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(SITE.files);
    const responses = await Promise.all(names.map(fetchChecked));
    const cache = await caches.open(CACHE);
    await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
  })().catch(async (err) => {
    await caches.delete(CACHE);
    throw err;
  }));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith("quarvel-") && key !== CACHE) await caches.delete(key);
    }
  })());
});

self.addEventListener("message", (event) => {
  const reply = event.ports[0];
  if (event.data === "version") {
    if (reply) reply.postMessage(SITE.version);
  } else if (event.data && typeof event.data.keep === "object") {
    event.waitUntil(Promise.all(Object.entries(event.data.keep).map(async ([url, data]) => {
      const name = siteFile(new Request(url));
      if (!name || !Object.hasOwn(SITE.later, name) || !(data instanceof ArrayBuffer)) return;
      if (await caches.match(name, { cacheName: CACHE })) return;
      await keepLater(name, data, { "Content-Type": "audio/mpeg", "Content-Length": String(data.byteLength) });
    })).catch(() => {}));
  } else if (event.data === "take-over") {
    event.waitUntil((async () => {
      // A page closed just before this one opened can still be listed for
      // a moment: asked again for up to two seconds before saying no.
      let alone = false;
      for (let tries = 0; tries < 20 && !alone; tries++) {
        if (tries) await new Promise((resolve) => setTimeout(resolve, 100));
        const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
        alone = pages.length <= 1;
      }
      // Said before the take-over itself: the page waits for its new
      // controller, which comes whatever becomes of this promise.
      if (reply) reply.postMessage(alone);
      if (alone) await self.skipWaiting();
    })());
  }
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const name = siteFile(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const kept = await caches.match(name, { cacheName: CACHE });
    if (kept) return kept;
    const response = await fetch(event.request);
    if (Object.hasOwn(SITE.later, name) && response.ok) {
      const copy = response.clone();
      event.waitUntil(copy.arrayBuffer().then((data) => keepLater(name, data, copy.headers)).catch(() => {}));
    }
    return response;
  })());
});
