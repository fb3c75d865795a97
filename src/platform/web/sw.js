// The service worker: every file of the site kept for offline play, one copy
// per build. The build writes SITE below (cmake/web_site.cmake): each file's
// SHA-256, one hash for each language's files, and the build's version, a
// hash of them all, which names the copy.
//
// - Installing, it fetches every file and checks each against its hash, so
//   that a copy never holds a file of another build (a server half way
//   through an update fails the install; the next visit tries again).
// - It keeps the files of the player's language: the page says which before
//   it registers the worker (page.js writes it in the cache LANGUAGE_NOTE).
//   For English, or when nothing is said, that is the site as listed; for
//   another language, language.js, lang/CODE.json and the images it names,
//   in place of the English images those replace.
// - It answers the site's files from its own copy only: a page runs the
//   files of one build, online or offline. A file of the site not in the
//   copy (another language's) is kept as a page fetches it.
// - The files only some browsers fetch (SITE.later: the sounds' MP3 forms,
//   for a browser that cannot decode Ogg Vorbis; the icons a browser
//   installs the page with, each browser its own) the worker never fetches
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
// Where the page notes its language (page.js): a text, the code, under "language".
const LANGUAGE_NOTE = "quarvel-language";
const scope = new URL(self.registration.scope);

// The file a request asks for, or null when it is not one of the site's.
function siteFile(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  let name = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate" && (name === "" || name === "index.html")) name = "index.html";
  return Object.hasOwn(SITE.files, name) || Object.hasOwn(SITE.later, name) || LANGUAGE_FILE.test(name)
    ? name : null;
}

// The other languages' files, not kept at install (a page in English never
// fetches them): kept once a page in that language has.
const LANGUAGE_FILE = /^(language\.js|lang\/|assets\/lang\/)/;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

// Fetches `names` and passes each response to check(); the browser's cache
// first, as it is (the page registers the worker once it has fetched every
// file: nothing goes over the network twice); a copy that is not this
// build's is fetched afresh once. Resolves to the responses, or throws.
async function fetchChecked(names, check) {
  for (const mode of ["force-cache", "reload"]) {
    const responses = await Promise.all(names.map(async (name) => {
      // (the page is usually fetched as the folder: its copy in the cache is that one's)
      const response = await fetch(new Request(name === "index.html" ? "./" : name, { cache: mode }));
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return response;
    }));
    if (await check(responses)) return responses;
  }
  throw new Error(`${names.join(", ")}: not the files of build ${SITE.version}`);
}

const bytes = (response) => response.clone().arrayBuffer();

// The language the page noted, when the site has it and it is not English.
async function playerLanguage() {
  try {
    const note = await caches.match("language", { cacheName: LANGUAGE_NOTE });
    const code = note ? await note.text() : "";
    return Object.hasOwn(SITE.languages, code) ? code : null;
  } catch {
    return null;
  }
}

// A language's files: language.js, lang/CODE.json and the images it names,
// checked together against the language's hash (of "name hash" lines, as
// the build writes it). Resolves to [names, responses, the ids of the
// images it replaces].
async function fetchLanguage(code) {
  let names, ids;
  await fetchChecked([`lang/${code}.json`], async ([own]) => {
    const sprites = (await own.clone().json()).sprites;
    ids = Object.keys(sprites);
    names = ["language.js", `lang/${code}.json`, ...new Set(Object.values(sprites).map((s) => s.file))].sort();
    return true;
  });
  const responses = await fetchChecked(names, async (responses) => {
    const hashes = await Promise.all(responses.map(async (r) => sha256(await bytes(r))));
    const lines = names.map((name, i) => `${name} ${hashes[i]}\n`).join("");
    return (await sha256(new TextEncoder().encode(lines))) === SITE.languages[code];
  });
  return [names, responses, ids];
}

// A file of SITE.later kept in the copy, if it is this build's.
async function keepLater(name, data, headers) {
  if ((await sha256(data)) !== SITE.later[name]) return;
  await (await caches.open(CACHE)).put(name, new Response(data, { headers }));
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    let names = Object.keys(SITE.files);
    let own = [[], [], []];
    const code = await playerLanguage();
    if (code) {
      // The English images whose every sprite the language replaces stay out.
      own = await fetchLanguage(code);
      const [list] = await fetchChecked(["assets.json"], async ([r]) => (await sha256(await bytes(r))) === SITE.files["assets.json"]);
      const sprites = (await list.json()).sprites;
      const replaced = new Set(own[2]);
      const used = new Set(Object.entries(sprites).filter(([id]) => !replaced.has(id)).map(([, s]) => s.file));
      const gone = new Set(own[2].map((id) => sprites[id] && sprites[id].file));
      names = names.filter((name) => used.has(name) || !gone.has(name));
    }
    const responses = await Promise.all(names.map((name) =>
      fetchChecked([name], async ([r]) => (await sha256(await bytes(r))) === SITE.files[name]).then(([r]) => r)));
    const cache = await caches.open(CACHE);
    await Promise.all([...names, ...own[0]].map((name, i) => cache.put(name, i < names.length ? responses[i] : own[1][i - names.length])));
  })().catch(async (err) => {
    await caches.delete(CACHE);
    throw err;
  }));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith("quarvel-") && key !== CACHE && key !== LANGUAGE_NOTE) await caches.delete(key);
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
      // A sound's MP3 form, fetched by a browser that cannot decode Ogg, or an icon.
      const copy = response.clone();
      event.waitUntil(copy.arrayBuffer().then((data) => keepLater(name, data, copy.headers)).catch(() => {}));
    } else if (response.ok && (LANGUAGE_FILE.test(name) ||
                               (await sha256(await response.clone().arrayBuffer())) === SITE.files[name])) {
      // Not in the copy: another language's file, or an English image a
      // copy in another language left out (kept when it is this build's).
      await (await caches.open(CACHE)).put(name, response.clone());
    }
    return response;
  })());
});
