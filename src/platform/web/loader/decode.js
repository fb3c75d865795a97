// Decoding: images off the page's thread, to exact pixels; sounds to Web
// Audio buffers, as MP3 in a browser that refuses Ogg Vorbis; the music
// kept undecoded until a gesture allows sound.
//
// A part of loader.js: the build joins loader/list.js, fetch.js, decode.js
// and wait.js, in that order, in one scope whose value is quarvelAssets
// (cmake/web_script.cmake).

// Images are decoded off the page's thread. Exact pixels: no
// premultiplying, no colour conversion. A canvas premultiplies such a
// bitmap in every draw, the whole of it however little is drawn; done
// once in the decoder, on a canvas of its own (the same conversion), each
// draw is a plain copy.
// A file with parts (cuts: [x, y, w, h] each) gives one bitmap a part,
// copied out of the premultiplied canvas pixel for pixel, sent a few at a
// time: taking in the tile sheet's 58 bitmaps in one message held the
// page's thread for 17 ms in Chromium; each message is a task of its own.
const PARTS_A_MESSAGE = 8;
const DECODER = `onmessage = async (e) => {
  try {
    const exact = await createImageBitmap(e.data.blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
    const canvas = new OffscreenCanvas(exact.width, exact.height);
    canvas.getContext("2d").drawImage(exact, 0, 0);
    exact.close();
    if (!e.data.cuts) {
      const bitmaps = [canvas.transferToImageBitmap()];
      postMessage({ job: e.data.job, bitmaps, last: true }, bitmaps);
      return;
    }
    const cuts = e.data.cuts;
    for (let from = 0; from < cuts.length; from += ${PARTS_A_MESSAGE}) {
      const bitmaps = cuts.slice(from, from + ${PARTS_A_MESSAGE}).map(([x, y, w, h]) => {
        const part = new OffscreenCanvas(w, h);
        part.getContext("2d").drawImage(canvas, x, y, w, h, 0, 0, w, h);
        return part.transferToImageBitmap();
      });
      postMessage({ job: e.data.job, bitmaps, last: from + ${PARTS_A_MESSAGE} >= cuts.length }, bitmaps);
    }
    // The whole sheet's pixels, let go now: left to the worker's garbage
    // collector, which an idle worker seldom runs, the sheets and trimmed
    // images held some 30 MB on a phone long after every part had gone.
    canvas.width = canvas.height = 0;
  } catch (err) {
    postMessage({ job: e.data.job, bitmaps: null, last: true });
  }
};`;
let decoderWorker = null;
const decoding = new Map();  // job -> [resolve, reject, the bitmaps so far]
let jobs = 0;

// Once the list is here, in a task of its own, and at the latest for
// the first image: making a worker held the page's thread for up to
// 30 ms in Chromium, which did not belong among the first frame's files.
function startDecoder() {
  if (decoderWorker) return;
  decoderWorker = new Worker(URL.createObjectURL(new Blob([DECODER], { type: "text/javascript" })));
  pixelHolder = new OffscreenCanvas(1, 1).getContext("2d");
  decoderWorker.onmessage = (e) => {
    const [resolve, reject, bitmaps] = decoding.get(e.data.job);
    if (e.data.bitmaps) {
      for (const bitmap of e.data.bitmaps) holdPixels(bitmap);
      bitmaps.push(...e.data.bitmaps);
    }
    if (!e.data.last) return;
    decoding.delete(e.data.job);
    if (e.data.bitmaps) resolve(bitmaps);
    else reject(new Error("undecodable"));
  };
}

// A bitmap from the decoder, drawn once, one pixel, as it arrives. In
// WebKit (WebKitGTK 2.54, Debian 13's; never seen in 2.50) a bitmap that
// came from a worker and has not been drawn yet can later show the pixels
// of another of the same size that came after it: now and then the left
// button bar was drawn with the right one's labels. Drawn once, it keeps
// its own. (The page's bars and markers decoded in turn, forty at a time,
// and read once all had come: 71 of 1000 bitmaps showed another's pixels;
// drawn as they came, none of 1000.)
let pixelHolder = null;  // made with the decoder: a 1 x 1 canvas
function holdPixels(bitmap) {
  pixelHolder.drawImage(bitmap, 0, 0, 1, 1, 0, 0, 1, 1);
}

function decodeImage(blob, parts) {
  startDecoder();
  const job = ++jobs;
  return new Promise((resolve, reject) => {
    decoding.set(job, [resolve, reject, []]);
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

// A brief file keeps its bytes while decoded, to be decoded again once let
// go (decoding a sound takes its bytes away: it decodes a copy).
function decodeKept(file) {
  const data = file.bytesKept;
  file.bytesKept = file.brief ? data : null;
  file.state = "decoding";
  const mp3 = file.mp3 && !isOgg(data);
  const bytes = file.brief && file.kind === "sound" ? data.slice(0) : data;
  valueOf(file, mp3 ? decodeMP3(file.mp3, bytes, false) : decode(file, bytes)).then(() => {
    file.state = "ready";
    arrived(file);
  });
}

// A brief file (the music) played or stopped: its samples go, its bytes
// stay, to be decoded again for the next run.
function release(file) {
  if (!file || !file.brief || file.state !== "ready" || !file.bytesKept || !file.value) return;
  file.value = null;
  file.state = "kept";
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
      .then((mp3) => {
        if (file.brief) file.bytesKept = mp3.slice(0);
        return decodeMP3(file.mp3, mp3);
      });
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
