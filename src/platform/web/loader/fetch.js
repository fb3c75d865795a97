// Fetching: a file the game needs now at once, in tasks of their own; the
// rest in the background, a few at a time, in the order a player is likely
// to need them; failures tried again, then reported.
//
// A part of loader.js: the build joins loader/list.js, fetch.js, decode.js
// and wait.js, in that order, in one scope whose value is quarvelAssets
// (cmake/web_script.cmake).

let background = null;  // files still to fetch in the background, in order; null before the first frame
let inFlight = 0;

// Fetch `file` now, ahead of the background; a kept file, decoded now.
function request(file) {
  if (!file) return;
  file.urgent = true;
  if (file.state === "idle") startSoon(file);
  else if (file.state === "kept") decodeKept(file);
}

// Urgent fetches begin in tasks of their own, right after the one that
// asked, one or two in each: a pass that needs many files at once (the
// first one, some thirty) does not hold the page's thread while every one
// of them is set up (one fetch() took from 0.1 to 6 ms in Chromium).
const toStart = [];
const nextTask = new MessageChannel();
let startAsked = false;
function startSoon(file) {
  if (toStart.includes(file)) return;
  toStart.push(file);
  if (!startAsked) {
    startAsked = true;
    nextTask.port2.postMessage(0);
  }
}
nextTask.port1.onmessage = () => {
  startAsked = false;
  const until = performance.now() + 2;
  while (toStart.length && performance.now() < until) {
    const file = toStart.shift();
    if (file.state === "idle") start(file);
  }
  if (toStart.length) {
    startAsked = true;
    nextTask.port2.postMessage(0);
  }
};

function start(file) {
  file.state = "loading";
  file.counted = !file.urgent;  // one of the background's fetches
  if (file.counted) inFlight++;
  let answer = null;
  const url = noVorbis && file.mp3 ? file.mp3.file : file.url;
  fetch(url, { priority: file.urgent ? "high" : "low" })
    .then((r) => {
      answer = r;
      if (!r.ok) throw new Error(`${url}: ${r.status}`);
      return file.kind === "image" ? r.blob() : r.arrayBuffer();
    })
    .then((data) => {
      if (keepsUndecoded(file)) return keep(file, data);
      // a brief file keeps its bytes, to be decoded again (a sound decodes a copy)
      if (file.brief) file.bytesKept = data;
      return valueOf(file, decode(file, file.brief && file.kind === "sound" ? data.slice(0) : data)).then(() => done(file));
    })
    .catch(() => {
      if (file.counted) inFlight--;
      file.state = "idle";
      // No answer, or a server in trouble, may pass; a refusal (404) stays.
      const passing = !answer || !answer.ok && answer.status >= 500;
      if (++file.tries >= TRIES || (answer && !answer.ok && !passing)) {
        file.state = "failed";
        file.failure = failure(file.url, answer && !answer.ok ? answer : null);
        report();
        settle();
      } else if (file.urgent) {
        setTimeout(() => start(file), 1000 * file.tries);
      } else {
        setTimeout(() => { background.unshift(file); pump(); }, 1000 * file.tries);
      }
      pump();
    });
}

// A file is here: decoded ("ready"), or its bytes kept for later ("kept").
function done(file, state = "ready") {
  if (file.counted) inFlight--;
  file.state = state;
  totals.allLoaded += file.bytes;
  if (wait.has(file)) {
    wait.delete(file);
    totals.waitLoaded += file.bytes;
  }
  if (state === "ready") arrived(file);
  report();
  if (wait.size === 0) waitOver();
  pump();
  settle();
}

// Every file has come or failed for good: once, the host hears of it.
let settled = false;
function settle() {
  if (settled || !background) return;
  for (const f of files.values()) if (f.state === "idle" || f.state === "loading") return;
  settled = true;
  everything();
}

// The next background fetches, while nothing is waited for.
function pump() {
  if (!background) return;
  while (inFlight < IN_FLIGHT && wait.size === 0 && background.length) {
    const file = background.shift();
    if (file.state === "idle") start(file);
  }
}

function backgroundOrder() {
  const rest = [...files.values()];
  const order = new Set();
  const take = (test) => {
    for (const f of rest) if (!order.has(f) && f.names.some(test)) order.add(f);
  };
  for (const pattern of BACKGROUND_ORDER) {
    if (pattern === "grey twins") {
      const twins = new Set();
      for (const f of rest) {
        if (f.state === "ready") for (const n of f.names) if (n.startsWith("sprite:tile#")) twins.add("sprite:grey_" + n.slice(7));
      }
      take((n) => twins.has(n));
      continue;
    }
    const star = pattern.indexOf("*");
    take(star < 0 ? (n) => n === pattern
                  : (n) => n.startsWith(pattern.slice(0, star)) && n.endsWith(pattern.slice(star + 1)));
  }
  take(() => true);
  return [...order].filter((f) => f.state === "idle");
}
