// The game kept on the device, so that a page the system dropped in the
// background, a reload, a crash or a closed tab brings the game back as it
// was: one record in the site's IndexedDB, the bytes the module hands over
// (what they say, and whether they are a valid game, is the module's).
//
// Written with { durability: "strict" }: the browser has it on disk when
// the write completes (Chromium writes localStorage some seconds later, and
// a browser killed before then loses it; a "relaxed" IndexedDB write may be
// as late). One put of one record: atomic, and of two tabs the last to
// write wins. Read before each run starts, so that its first frame is the
// kept game.
//
// A part of host.js (cmake/web_script.cmake).

const KEPT_DATABASE = "quarvel", KEPT_STORE = "kept", KEPT_KEY = "game";
let keptDatabase = null;  // a promise of the connection (null: no IndexedDB here)
let keptBytes = null;     // what the last read found, for the run it starts
let keptWrites = 0;

function keptConnection() {
  if (!keptDatabase) {
    keptDatabase = new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(KEPT_DATABASE, 1);
      } catch {
        resolve(null);  // no IndexedDB (a private window of some browsers): nothing is kept
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(KEPT_STORE);
      request.onsuccess = () => {
        const db = request.result;
        db.onversionchange = () => db.close();  // a later build's own layout takes over
        resolve(db);
      };
      request.onerror = () => resolve(null);
    });
  }
  return keptDatabase;
}

// Whatever the record holds, as bytes for the module to judge.
function asBytes(value) {
  if (value === undefined || value === null) return null;
  if (value instanceof ArrayBuffer) return new Uint8Array(value);
  if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
  return new TextEncoder().encode(String(value));
}

// Before a run: the kept record, or null.
async function readKept() {
  const db = await keptConnection();
  keptBytes = !db ? null : await new Promise((resolve) => {
    try {
      const request = db.transaction(KEPT_STORE, "readonly").objectStore(KEPT_STORE).get(KEPT_KEY);
      request.onsuccess = () => resolve(asBytes(request.result));
      request.onerror = () => resolve(null);
    } catch {
      resolve(null);
    }
  });
}

// One change of the record, in order after those before it (one
// connection: its transactions on the store run in the order made). Each
// completed one is marked for the page's tests ("quarvel-kept", with the
// count of writes done).
function changeKept(change) {
  keptConnection().then((db) => {
    if (!db) return;
    const tx = db.transaction(KEPT_STORE, "readwrite", { durability: "strict" });
    change(tx.objectStore(KEPT_STORE));
    tx.oncomplete = () => {
      performance.clearMarks("quarvel-kept");
      performance.mark("quarvel-kept", { detail: ++keptWrites });
    };
    tx.onabort = () => console.info(`Quarvel: the game could not be kept (${tx.error && tx.error.name})`);
  }).catch((e) => console.info(`Quarvel: the game could not be kept (${e.message})`));
}

function keepGame(pointer, size) {
  const bytes = new Uint8Array(game.exports.memory.buffer, pointer, size).slice();
  changeKept((store) => store.put(bytes, KEPT_KEY));
}

function keptGame(pointer, capacity) {
  if (!keptBytes) return 0;
  new Uint8Array(game.exports.memory.buffer, pointer, capacity).set(keptBytes.subarray(0, capacity));
  return keptBytes.length;
}

function cString(pointer) {
  const memory = new Uint8Array(game.exports.memory.buffer);
  let end = pointer;
  while (memory[end]) end++;
  return new TextDecoder().decode(memory.subarray(pointer, end));
}

// The close button (no reason), or a kept game the module refused: said on
// the console in one line, here and only here.
function forgetGame(why) {
  if (why) console.warn(`Quarvel: the game kept on this device was dropped (${cString(why)}); a new game starts.`);
  keptBytes = null;
  changeKept((store) => store.delete(KEPT_KEY));
}
keptConnection();  // opened while the module downloads
