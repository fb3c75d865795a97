// Start-up and the loop: the module downloaded (counted for the progress
// bar) and compiled while it arrives, its imports wired to the other parts
// (video.js, sound.js, input.js, storage.js) and to chance and the focus, a fresh run
// started; then the display ticks that drive the passes, held while a pass
// waits for files, paused while the page is hidden; the end, and failures
// handed to the page with a Retry.
//
// A part of host.js: the build joins host/video.js, sound.js, input.js,
// storage.js and system.js, in that order, in one scope (cmake/web_script.cmake).

let module = null;  // compiled once; every run gets a fresh instance
let game = null;
let running = false;
let tickRequest = 0;
let holding = false;  // a pass waits for files: its sound orders wait with it

const imports = {
  env: {
    load_sprite: loadSprite,
    copy_sprite: copySprite,
    need_sprite: needSprite,
    render,
    load_sound: loadSound,
    play_sound: playSound,
    stop_sound: stopSound,
    sound_volume: soundVolume,
    random_u32: () => crypto.getRandomValues(new Uint32Array(1))[0],
    has_focus: () => (document.hasFocus() ? 1 : 0),
    shutdown,
    keep_game: keepGame,
    kept_game: keptGame,
    forget_game: forgetGame,
  },
  // The C++ library of some releases' toolchains (Debian 13's LLVM 19) links
  // its abort message, which writes to stderr through these WASI calls. The
  // game never writes a file: each answers ENOSYS (52), so an abort's
  // message goes nowhere and the module still starts.
  wasi_snapshot_preview1: {
    fd_write: () => 52,
    fd_seek: () => 52,
    fd_close: () => 52,
  },
};

// Once the module and the list of files are here, and at "Play again" or a
// Retry after a fault: a fresh run of the compiled module.
async function startRun() {
  try {
    await readKept();  // the first frame is the kept game's
    game = await WebAssembly.instantiate(module, imports);
    game.exports._initialize();
    forgetSounds();
    newRunScreen();
    holding = false;
    if (!game.exports.web_start(arrangement.code, page.touchScreen() ? 1 : 0)) {
      throw new Error("its images and sounds could not be registered");
    }
    spritesAtHand();
  } catch (err) {
    game = null;
    page.failed("start", err.message || String(err), startRun);
    return;
  }
  connectSounds();
  running = true;
  page.playing(true);
  if (resting) game.exports.web_pointer_moved(...resting, 0);
  wake();
}

// A file arrived: its sprites can be drawn, a sound waiting for it starts.
quarvelAssets.onArrive((file) => {
  spritesArrived(file);
  soundsArrived(file);
});
// Everything a waiting pass needs is there: the next display tick goes on.
quarvelAssets.onWaitOver(() => wake());

// At every display tick while the game runs and the page shows: one pass,
// or the waiting pass taken up again once its files are here.
function tick(now) {
  tickRequest = 0;
  if (!running || document.hidden) return;  // hidden: no passes until it shows again
  if (drawingFirst) return;  // the first frame is still being drawn: it wakes the ticks
  let result;
  try {
    pollGamepads();
    if (holding) {
      if (quarvelAssets.pending) return;  // the last arrival wakes the ticks again
      result = game.exports.web_resume(now);
      if (result === 3) return;
      holding = false;
      playHeldSounds();
    } else {
      result = game.exports.web_tick(now);
      if (result === 3 && quarvelAssets.pending) return;
    }
  } catch (err) {
    // A fault inside the module: say so, and offer a fresh run.
    running = false;
    page.playing(false);
    shutdown(false);
    page.failed("stopped", err.message || String(err), startRun);
    return;
  }
  if (result === 2) {
    // The game has ended; its last sleep (the close click's) still runs.
    running = false;
    setTimeout(() => game.exports.web_end(), game.exports.web_hold_ms());
    return;
  }
  tickRequest = requestAnimationFrame(tick);
}

// When a run starts, a wait is over or the page shows again: the next
// display tick is asked for, once.
function wake() {
  if (running && !tickRequest && !document.hidden) tickRequest = requestAnimationFrame(tick);
}

// The module lets go of its layer (shutdown), or a fault stopped it:
// sounds stop, images go, the end screen shows.
function shutdown(showEnd = true) {
  stopAllSounds();
  page.playing(false);
  if (showEnd) page.ended();
}

document.getElementById("again").addEventListener("click", () => {
  page.loadingAgain();
  startRun();
});

// Hidden, passes and sound pause (and nothing stays held); shown, they go on.
document.addEventListener("visibilitychange", () => {
  if (document.hidden) {
    focusLost();
    pauseSound(true);
  } else {
    pauseSound(false);
    wake();
  }
});

// ---- start: the module downloaded (counted for the progress bar) and
// compiled while it arrives, then a run

// The progress bar until the first frame: the module's download, then
// the files the first frame draws (their bytes become known only when the
// first pass asks for them).
const MODULE_SHARE = 0.25;

// A download error is told apart from a damaged file: the counter sees it.
class DownloadFailed extends Error {}

// From load, once: the module fetched, counted and compiled as it arrives.
async function download() {
  let response;
  try {
    response = await fetch("quarvel.wasm");
  } catch {
    throw new DownloadFailed();
  }
  if (!response.ok) return page.failed("status", [response.status, response.statusText], load);
  const total = Number(response.headers.get("Content-Length")) || 0;
  let loaded = 0;
  const reader = response.body.getReader();
  const counted = new ReadableStream({
    async pull(controller) {
      let part;
      try {
        part = await reader.read();
      } catch {
        const err = new DownloadFailed();
        controller.error(err);
        throw err;
      }
      if (part.done) return controller.close();
      loaded += part.value.byteLength;
      // Without a length (or a compressed one), the bar still creeps up.
      const share = total >= loaded ? loaded / total : loaded / (loaded + 2e6);
      page.progress(MODULE_SHARE * share);
      controller.enqueue(part.value);
    },
  });
  const body = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
  try {
    return await (WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(body)
      : body.arrayBuffer().then((b) => WebAssembly.compile(b)));
  } catch (err) {
    // A file cut short also fails to compile: it is the download's fault.
    const cut = total > 0 && loaded < total;
    if (cut || !(err instanceof WebAssembly.CompileError)) throw new DownloadFailed();
    throw err;
  }
}

// When the page starts the game (page.start), and at a Retry of the start.
async function load() {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    page.failed("nowasm");
    return;
  }
  if (!module) {
    try {
      const compiled = await download();
      if (!compiled) return;  // the server said no; the page says why
      module = compiled;
    } catch (err) {
      page.failed(err instanceof DownloadFailed ? "download" : "damaged", undefined, load);
      return;
    }
  }
  try {
    await quarvelAssets.list();
  } catch (err) {
    assetFailed(err, load);
    return;
  }
  await startRun();
}

// A file of the site that could not be had: named, and Retry fetches it again.
function assetFailed(failure, retry) {
  if (failure.status) page.failed("status", [failure.status, failure.statusText, failure.url], retry);
  else page.failed("asset", failure.url, retry);
}

// The loader's progress: the bar until the first frame, then, while a
// pass waits for files, the same bar over the game; a file the game
// waits for that cannot be had is a failure with a Retry.
let failing = false;
addEventListener("quarvel-progress", (e) => {
  const p = e.detail;
  if (p.failed) {
    if (!failing) {
      failing = true;
      assetFailed(p.failed, () => {
        failing = false;
        quarvelAssets.retry();
      });
    }
    return;
  }
  if (!running) return;
  const fraction = p.total ? p.loaded / p.total : 0;
  if (firstFrame) page.progress(MODULE_SHARE + (1 - MODULE_SHARE) * fraction);
  else if (p.waiting) page.waiting(fraction);
  else page.waitOver();
});
// Every file of the site is here: it can be kept for offline play now
// without slowing anything the game needs.
quarvelAssets.onEverything(() => page.keepForOffline(quarvelAssets.takeMP3s()));

page.start(load);
