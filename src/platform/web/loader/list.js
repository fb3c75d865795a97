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
//
// A part of loader.js: the build joins loader/list.js, fetch.js, decode.js
// and wait.js, in that order, in one scope whose value is quarvelAssets
// (cmake/web_script.cmake).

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
// The music is heard once a run, and held its 11.5 MB of samples for
// good after it had played: it keeps its file's bytes (0.4 MB) and lets go
// of its samples once played or stopped ("brief"); a new run decodes it
// again as it starts, ahead of the music's pass.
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
                         state: "idle", value: null, tries: 0, urgent: false, holds: true, brief: false });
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
      if (ACCOMPANIMENT.has(s.name)) {
        f.holds = false;
        f.brief = true;
      }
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
