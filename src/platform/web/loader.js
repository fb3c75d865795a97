// The site's images and sounds, fetched by the page (host.js asks): the
// files a frame or a sound needs right now first, the rest in the background
// once the first frame is on the screen, in the order a player is likely to
// need them. Images are decoded to exact pixels, sounds to Web Audio
// buffers; each file once, kept for every run of the page.
//
// A browser whose Web Audio cannot decode Ogg Vorbis (Safari before 18.4)
// refuses the first Ogg sound it is given: that sound, and every later one,
// comes as MP3 instead (the list names each Ogg's MP3 form), cut to the
// sound's own samples. Other browsers never fetch an MP3. The MP3s' bytes
// are kept until the page hands them to the service worker
// (quarvelAssets.takeMP3s()), which keeps them for offline play.
//
// Progress, for the page's progress bar: every change is sent as a
// "quarvel-progress" event on window, with detail
//   { waiting,     true while the game cannot go on: before its first frame,
//                  and while a pass waits for files
//     loaded, total,        bytes of what the wait needs (arrived, in all)
//     allLoaded, allTotal,  bytes of every file of the site's asset list
//     failed }     a file the game waits for that could not be had:
//                  { url, status, statusText } (status 0: no answer), or null
// and quarvelAssets.progress() gives the latest. quarvelAssets.retry()
// fetches the failed files again.
"use strict";

const quarvelAssets = (() => {
  // What a player will want next, in this order; the rest after them.
  // Names are the manifest's ("sprite:" or "sound:" and a name, * for any
  // index of a range); "grey twins" are the grey tiles of the colour tiles
  // already fetched (the target turns grey where a shuffled board differs).
  const BACKGROUND_ORDER = [
    "sprite:hover", "sprite:marker_*", "sound:rotate", "sound:click", "sound:tick",
    "sprite:*_pressed", "sprite:sound_off", "sprite:differences_full", "grey twins",
    "sound:shuffle", "sprite:burst#*", "sound:restart", "sound:random", "sound:music",
  ];
  // Sounds that only accompany: a pass that plays one before it has
  // arrived does not wait, the sound starts when it comes.
  const ACCOMPANIMENT = new Set(["music"]);
  // Images shown one after the other in quick succession (the shuffle
  // burst's frames): a pass that needs one waits for them all, so that the
  // animation then runs on without a wait at every frame.
  const TOGETHER = ["sprite:burst#"];
  const IN_FLIGHT = 2;        // background fetches at a time
  const TRIES = 3;            // a file's fetches before it counts as failed (no answer, or 5xx)
  const SAMPLE_RATE = 44100;  // the rate of the music and most effects

  const files = new Map();    // url -> file record
  const sprites = [];         // id -> file record (copies share their source's)
  const sizes = [];           // id -> [w, h], the image's own size
  const cuts = [];            // id -> [x, y, w, h, offset x, offset y] of its file, or undefined: the whole file
  const sounds = [];          // id -> file record
  let decoder = null;         // OfflineAudioContext, for decoding only
  let noVorbis = false;       // the browser refused an Ogg: sounds come as MP3
  let oggDecodes = false;     // the browser decoded an Ogg
  let mp3s = new Map();       // MP3 url -> its bytes, for the service worker
  let arrived = () => {};     // host's callback: a file can be used now
  let waitOver = () => {};    // host's callback: every file of the wait is there
  let everything = () => {};  // host's callback: every file has come (or failed)

  // ---- the list, fetched at once; fetched again (list()) after a failure

  // What a fetch that failed says: { url, status, statusText }.
  function failure(url, response) {
    return { url, status: response ? response.status : 0, statusText: response ? response.statusText : "" };
  }

  let listing = null;

  function list() {
    if (!listing) listing = fetchList().catch((err) => { listing = null; throw err; });
    return listing;
  }

  function fetchList() {
    return fetch("assets.json")
    .catch(() => { throw failure("assets.json"); })
    .then((r) => {
      if (!r.ok) throw failure("assets.json", r);
      return r.json().catch(() => { throw failure("assets.json"); });
    })
    .then((json) => {
      const fileOf = (url, kind) => {
        if (!files.has(url)) {
          files.set(url, { url, kind, bytes: json.bytes[url] || 0, names: [], spriteIds: [], soundIds: [],
                           state: "idle", value: null, tries: 0, urgent: false, holds: true });
        }
        return files.get(url);
      };
      for (const [id, s] of Object.entries(json.sprites)) {
        if (!s.file) continue;
        fetchable(fileOf(s.file, "image"), "sprite:" + s.name, +id);
        sizes[+id] = [s.w, s.h];
        if (s.cut) cuts[+id] = s.cut;
      }
      for (const [id, s] of Object.entries(json.sprites)) {
        if (!s.copy) continue;
        fetchable(sprites[s.copy], "sprite:" + s.name, +id);
        sizes[+id] = sizes[s.copy];
        cuts[+id] = cuts[s.copy];
      }
      for (const [id, s] of Object.entries(json.sounds)) {
        const f = fileOf(s.file, "sound");
        f.names.push("sound:" + s.name);
        f.soundIds.push(+id);
        sounds[+id] = f;
        if (s.mp3) f.mp3 = s.mp3;
        if (ACCOMPANIMENT.has(s.name)) f.holds = false;
      }
      for (const f of files.values()) totals.all += f.bytes;
      report();
      setTimeout(startDecoder, 0);
      return json;
    });
  }
  list().catch(() => {});  // host.js asks again, and says what failed

  function fetchable(file, name, id) {
    file.names.push(name);
    file.spriteIds.push(id);
    sprites[id] = file;
    return file;
  }

  // ---- fetching and decoding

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
      .then((data) => (keepsUndecoded(file) ? keep(file, data) : valueOf(file, decode(file, data)).then(() => done(file))))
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

  // Images are decoded off the page's thread. Exact pixels: no
  // premultiplying, no colour conversion. A canvas premultiplies such a
  // bitmap in every draw, the whole of it however little is drawn; done
  // once in the decoder, on a canvas of its own (the same conversion), each
  // draw is a plain copy.
  // A file with parts (cuts: [x, y, w, h] each) gives one bitmap a part,
  // copied out of the premultiplied canvas pixel for pixel.
  const DECODER = `onmessage = async (e) => {
    try {
      const exact = await createImageBitmap(e.data.blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
      const canvas = new OffscreenCanvas(exact.width, exact.height);
      canvas.getContext("2d").drawImage(exact, 0, 0);
      exact.close();
      let bitmaps;
      if (!e.data.cuts) {
        bitmaps = [canvas.transferToImageBitmap()];
      } else {
        bitmaps = e.data.cuts.map(([x, y, w, h]) => {
          const part = new OffscreenCanvas(w, h);
          part.getContext("2d").drawImage(canvas, x, y, w, h, 0, 0, w, h);
          return part.transferToImageBitmap();
        });
      }
      postMessage({ job: e.data.job, bitmaps }, bitmaps);
    } catch (err) {
      postMessage({ job: e.data.job, bitmaps: null });
    }
  };`;
  let decoderWorker = null;
  const decoding = new Map();  // job -> [resolve, reject]
  let jobs = 0;

  // Once the list is here, in a task of its own, and at the latest for
  // the first image: making a worker held the page's thread for up to
  // 30 ms in Chromium, which did not belong among the first frame's files.
  function startDecoder() {
    if (decoderWorker) return;
    decoderWorker = new Worker(URL.createObjectURL(new Blob([DECODER], { type: "text/javascript" })));
    decoderWorker.onmessage = (e) => {
      const [resolve, reject] = decoding.get(e.data.job);
      decoding.delete(e.data.job);
      if (e.data.bitmaps) resolve(e.data.bitmaps);
      else reject(new Error("undecodable"));
    };
  }

  function decodeImage(blob, parts) {
    startDecoder();
    const job = ++jobs;
    return new Promise((resolve, reject) => {
      decoding.set(job, [resolve, reject]);
      decoderWorker.postMessage({ job, blob, cuts: parts });
    });
  }

  // A sound that only accompanies (the music) that arrives before the
  // player's first gesture waits undecoded, its bytes kept, until that
  // gesture allows sound (soundAllowed()) or it is played (request()): no
  // browser plays a sound before it, and decoding the 33 s of music held
  // the page's thread for 10 to 45 ms in Chromium while it made its buffer
  // of 11 MB, in the first seconds of the page. Kept only once this
  // browser's Ogg answer is known (an earlier sound decoded, or refused),
  // so that a kept MP3 goes to the service worker with the others.
  let soundOn = false;
  function keepsUndecoded(file) {
    return file.kind === "sound" && !file.holds && !file.urgent && !soundOn && (oggDecodes || noVorbis);
  }

  function soundAllowed() {
    soundOn = true;
    for (const f of files.values()) if (f.state === "kept") decodeKept(f);
  }

  function keep(file, data) {
    file.bytesKept = data;
    if (file.mp3 && !isOgg(data)) mp3s.set(file.mp3.file, data.slice(0));
    done(file, "kept");
  }

  function decodeKept(file) {
    const data = file.bytesKept;
    file.bytesKept = null;
    file.state = "decoding";
    const mp3 = file.mp3 && !isOgg(data);
    valueOf(file, mp3 ? decodeMP3(file.mp3, data, false) : decode(file, data)).then(() => {
      file.state = "ready";
      arrived(file);
    });
  }

  // A file's decoding done: its value. A broken file arrives empty: its
  // sprite is not drawn, its sound not heard.
  function valueOf(file, decoding) {
    return decoding.then((value) => {
      file.value = value;
    }, () => {
      console.warn(`Quarvel: ${file.url} could not be decoded`);
    });
  }

  // An image file decodes to a bitmap, or, when it holds parts, to a Map
  // of its parts' bitmaps by their cut ("x,y,w,h").
  function decode(file, data) {
    if (file.kind === "image") {
      const parts = [...new Set(file.spriteIds.filter((id) => cuts[id]).map((id) => cuts[id].slice(0, 4).join()))];
      if (!parts.length) return decodeImage(data).then(([bitmap]) => bitmap);
      return decodeImage(data, parts.map((p) => p.split(",").map(Number)))
        .then((bitmaps) => new Map(parts.map((p, i) => [p, bitmaps[i]])));
    }
    if (!decoder) decoder = new OfflineAudioContext(2, 1, SAMPLE_RATE);
    const ogg = isOgg(data);
    if (!ogg && file.mp3) return decodeMP3(file.mp3, data);
    return decoder.decodeAudioData(data).then((buffer) => {
      if (ogg) oggDecodes = true;
      return buffer;
    }, (err) => {
      // An Ogg refused is a browser without Vorbis: the MP3 then, and from
      // now on for every sound. (A broken answer is no Ogg: it stays broken.)
      if (!ogg || !file.mp3) throw err;
      noVorbis = true;
      return fetch(file.mp3.file)
        .then((r) => {
          if (!r.ok) throw new Error(`${file.mp3.file}: ${r.status}`);
          return r.arrayBuffer();
        })
        .then((mp3) => decodeMP3(file.mp3, mp3));
    });
  }

  // `forWorker`: its bytes go to the service worker (a kept MP3's went already).
  function decodeMP3(mp3, data, forWorker = true) {
    // (decoding takes the bytes away: the worker's are a copy)
    const bytes = forWorker ? data.slice(0) : null;
    return decoder.decodeAudioData(data).then((buffer) => {
      if (bytes) mp3s.set(mp3.file, bytes);
      return cut(buffer, mp3);
    });
  }

  function isOgg(data) {
    const b = new Uint8Array(data, 0, Math.min(4, data.byteLength));
    return b.length === 4 && b[0] === 0x4f && b[1] === 0x67 && b[2] === 0x67 && b[3] === 0x53;  // "OggS"
  }

  // An MP3 decoded: the sound's own samples. A decoder that reads the
  // LAME tag gives just those (or those and the padding); one that does not
  // gives the encoder's and its own delay first (`offset` samples).
  function cut(buffer, mp3) {
    const from = buffer.length >= mp3.offset + mp3.length ? mp3.offset : 0;
    const length = Math.min(mp3.length, buffer.length - from);
    if (from === 0 && length === buffer.length) return buffer;
    const out = decoder.createBuffer(buffer.numberOfChannels, length, buffer.sampleRate);
    for (let c = 0; c < buffer.numberOfChannels; c++) {
      out.copyToChannel(buffer.getChannelData(c).subarray(from, from + length), c);
    }
    return out;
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

  // ---- waiting, and the progress of it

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
    request,
    need,
    // The player's first gesture allowed sound: kept sounds are decoded now.
    soundAllowed,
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
})();
