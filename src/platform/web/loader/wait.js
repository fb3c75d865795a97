// Waiting: the files a pass needs, the progress the page shows of them,
// a retry of the failed ones; and what the loader offers the page
// (quarvelAssets).
//
// A part of loader.js: the build joins loader/list.js, fetch.js, decode.js
// and wait.js, in that order, in one scope whose value is quarvelAssets
// (cmake/web_script.cmake).

const wait = new Set();  // files the game waits for
let starting = true;     // before the first frame the game waits for its start as well
const totals = { waitLoaded: 0, waitTotal: 0, allLoaded: 0, all: 0 };
let last = null;

function need(file) {
  if (!file || file.state === "ready" || wait.has(file)) return;
  if (wait.size === 0 && !starting) totals.waitLoaded = totals.waitTotal = 0;
  const prefix = TOGETHER.find((p) => file.names.some((n) => n.startsWith(p)));
  const group = prefix ? [...files.values()].filter((f) => f.names.some((n) => n.startsWith(prefix))) : [file];
  for (const f of group) {
    if (f.state === "ready" || wait.has(f)) continue;
    if (f.state === "failed") {  // a background file that failed: the game needs it now
      f.state = "idle";
      f.tries = 0;
    }
    wait.add(f);
    totals.waitTotal += f.bytes;
    request(f);
  }
  report();
}

function progress() {
  let failed = null;
  for (const f of wait) if (f.state === "failed") failed = failed || f.failure;
  const waiting = starting || wait.size > 0;
  return {
    waiting,
    loaded: waiting ? totals.waitLoaded : 0,
    total: waiting ? totals.waitTotal : 0,
    allLoaded: totals.allLoaded,
    allTotal: totals.all,
    failed,
  };
}

function report() {
  const p = progress();
  if (last && p.waiting === last.waiting && p.loaded === last.loaded && p.total === last.total &&
      p.allLoaded === last.allLoaded && p.allTotal === last.allTotal && p.failed === last.failed) return;
  last = p;
  dispatchEvent(new CustomEvent("quarvel-progress", { detail: p }));
}

// The files that failed, fetched again: those the game waits for first.
function retry() {
  settled = false;
  for (const f of files.values()) {
    if (f.state !== "failed") continue;
    f.state = "idle";
    f.tries = 0;
    f.failure = null;
    if (f.urgent || wait.has(f)) start(f);
    else if (background) background.unshift(f);
  }
  report();
  pump();
}

return {
  list,
  sprite: (id) => sprites[id],
  // Sprite `id`'s own size, [w, h]
  size: (id) => sizes[id],
  // Once its file is here: sprite `id` as [bitmap, x, y], its bitmap
  // drawn at x, y inside the image (null when undecodable).
  image(id) {
    const f = sprites[id], cut = cuts[id];
    if (!f || !f.value) return null;
    return cut ? [f.value.get(cut.slice(0, 4).join()), cut[4], cut[5]] : [f.value, 0, 0];
  },
  sound: (id) => sounds[id],
  // host.js: onArrive(file => ...), onWaitOver(() => ...) and
  // onEverything(() => ...); a file's `value` is its ImageBitmap (a Map
  // of them when it holds parts: image(id) picks a sprite's) or AudioBuffer
  // (null when undecodable)
  onArrive(fn) { arrived = fn; },
  onWaitOver(fn) { waitOver = fn; },
  onEverything(fn) { everything = fn; },
  // A brief file (the music) has played or stopped: its samples go, its
  // bytes stay (request() decodes them again).
  release,
  request,
  need,
  // The player's first gesture allowed sound: kept sounds are decoded now.
  soundAllowed,
  // The images' decoder, as the loader uses it: (blob, cuts) -> a promise
  // of the bitmaps (the decoder's test holds them undrawn).
  decodeImage,
  // Files the game waits for are still on their way.
  get pending() { return wait.size > 0; },
  // The first frame is on the screen: the rest follows in the background.
  firstFrame() {
    if (!starting) return;
    starting = false;
    background = backgroundOrder();
    report();
    setTimeout(() => {  // the first fetches in a task of their own
      pump();
      settle();
    }, 0);
  },
  progress,
  retry,
  // The MP3s decoded since the last call: Map of url -> ArrayBuffer
  // (empty in a browser that decodes Ogg).
  takeMP3s() {
    const taken = mp3s;
    mp3s = new Map();
    return taken;
  },
};
