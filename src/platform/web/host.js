// The page's side of the browser layer (mm_web.cpp holds the module's side):
// the screen on a canvas, images and sounds decoded by the browser, pointer,
// touch, pen, keyboard and gamepads fed to the module's pass input, chance from
// crypto.getRandomValues, and the display ticks that drive the passes.
// The page around it (fitting, loading, failing, the end screen) is page.js.
"use strict";

(() => {
  const page = window.quarvelPage;
  const view = document.getElementById("screen");

  // ---- the screen: composed at its own size (the arrangement's: landscape
  // or portrait, as the page chooses), shown by the page

  let arrangement = page.arrangement();  // { code, width, height }
  const screen = document.createElement("canvas");
  const sctx = screen.getContext("2d", { alpha: false });

  function sizeScreen() {
    screen.width = arrangement.width;
    screen.height = arrangement.height;
    sctx.imageSmoothingEnabled = false;
  }
  sizeScreen();

  // The window turned: the game goes on in the other arrangement, drawn
  // afresh by its next pass.
  page.onArrangement((next) => {
    arrangement = next;
    sizeScreen();
    if (game) game.exports.web_arrangement(arrangement.code);
  });

  // ---- sprites

  const sprites = new Map();  // id -> { bitmap, w, h }
  let decodes = [];            // every decode of the run, awaited before the first pass
  let decodesAsked = 0, decodesDone = 0;  // for the progress bar

  function bytes(ptr, size) {
    return new Uint8Array(game.exports.memory.buffer, ptr, size).slice();
  }

  // The module's memory as one blob, each image a slice of it: one copy
  // in place of one per image, which is what made start-up slow.
  let memoryBlob = null;

  function loadSprite(id, ptr, size) {
    if (!memoryBlob) memoryBlob = new Blob([new Uint8Array(game.exports.memory.buffer).slice()]);
    const blob = memoryBlob.slice(ptr, ptr + size, "image/png");
    // Exact pixels: no premultiplying, no colour conversion.
    const job = createImageBitmap(blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" })
      .then((bitmap) => { sprites.set(id, { bitmap, w: bitmap.width, h: bitmap.height }); })
      .catch(() => console.warn(`Quarvel: image ${id} could not be decoded; it is not drawn`));
    sprites.delete(id);
    decodes.push(counted(job));
  }

  // The last part of the progress bar: the decodes of the run.
  function counted(job) {
    ++decodesAsked;
    return job.then(() => {
      ++decodesDone;
      page.progress(DOWNLOAD_SHARE + ((1 - DOWNLOAD_SHARE) * decodesDone) / decodesAsked);
    });
  }

  // Copies and zooms wait for the decodes before them, in the game's order.
  function afterDecodes(step) {
    decodes.push(Promise.all(decodes).then(step));
  }

  function copySprite(source, id) {
    afterDecodes(() => {
      const s = sprites.get(source);
      if (s) sprites.set(id, { bitmap: s.bitmap, w: s.bitmap.width, h: s.bitmap.height });
    });
  }

  function zoomSprite(id, w, h) {
    afterDecodes(() => {
      const s = sprites.get(id);
      if (s) Object.assign(s, { w, h });
    });
  }

  let firstFrame = true;

  function render(colour, ptr, count) {
    const draws = new Int32Array(game.exports.memory.buffer, ptr, count * 4);
    sctx.globalAlpha = 1;
    sctx.fillStyle = "#" + (colour & 0xffffff).toString(16).padStart(6, "0");
    sctx.fillRect(0, 0, screen.width, screen.height);
    for (let i = 0; i < draws.length; i += 4) {
      const s = sprites.get(draws[i]);
      const intensity = Math.min(255, draws[i + 3]);
      if (!s || intensity <= 0) continue;
      sctx.globalAlpha = intensity / 255;
      sctx.drawImage(s.bitmap, draws[i + 1], draws[i + 2], s.w, s.h);
    }
    page.present(screen);
    if (firstFrame) {
      firstFrame = false;
      page.firstFrame();
      performance.mark("quarvel-first-frame");
    }
  }

  // ---- sound: Web Audio, unlocked by the first gesture on the page

  const SAMPLE_RATE = 44100;  // the rate of the music and most effects
  const sounds = new Map();   // id -> { buffer, volume, gain, source, waiting }
  let audio = null;           // the AudioContext, made by the first gesture
  const decoder = new OfflineAudioContext(2, 1, SAMPLE_RATE);

  function sound(id) {
    if (!sounds.has(id)) sounds.set(id, { buffer: null, volume: 1, gain: null, source: null, waiting: false });
    return sounds.get(id);
  }

  function loadSound(id, ptr, size) {
    const s = sound(id);
    decodes.push(counted(decoder.decodeAudioData(bytes(ptr, size).buffer)
      .then((b) => { s.buffer = b; })
      .catch(() => console.warn(`Quarvel: sound ${id} could not be decoded; it is not heard`))));
  }

  function silence(s) {
    if (!s.source) return;
    s.source.onended = null;
    s.source.stop();
    s.source.disconnect();
    s.source = null;
  }

  function playSound(id) {
    const s = sound(id);
    if (!s.buffer) return;
    if (!audio) {
      s.waiting = true;  // the browser holds sound back until a gesture: start it then
      return;
    }
    silence(s);  // a replay restarts the sound
    const src = audio.createBufferSource();
    src.buffer = s.buffer;
    src.connect(s.gain);
    src.onended = () => { if (s.source === src) s.source = null; };
    src.start();
    s.source = src;
  }

  function stopSound(id) {
    const s = sound(id);
    s.waiting = false;
    silence(s);
  }

  function soundVolume(id, volume) {
    const s = sound(id);
    s.volume = volume / 100;
    if (s.gain) s.gain.gain.value = s.volume;
  }

  function unlockAudio() {
    if (audio) {
      // A browser without navigator.userActivation may have made it too
      // early, from a touch that did not count: a later gesture starts it.
      if (audio.state === "suspended" && !document.hidden) audio.resume();
      return;
    }
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    audio = new AudioContext({ sampleRate: SAMPLE_RATE, latencyHint: "interactive" });
    for (const s of sounds.values()) connectSound(s);
    for (const [id, s] of sounds) {
      if (s.waiting) {
        s.waiting = false;
        playSound(id);
      }
    }
  }

  function connectSound(s) {
    s.gain = audio.createGain();
    s.gain.gain.value = s.volume;
    s.gain.connect(audio.destination);
  }

  for (const type of ["pointerdown", "pointerup", "keydown", "touchend", "click"]) {
    addEventListener(type, unlockAudio, { capture: true, passive: true });
  }

  // ---- the module

  let module = null;  // compiled once; every run gets a fresh instance
  let game = null;
  let running = false;
  let tickRequest = 0;

  const imports = {
    env: {
      load_sprite: loadSprite,
      copy_sprite: copySprite,
      zoom_sprite: zoomSprite,
      render,
      load_sound: loadSound,
      play_sound: playSound,
      stop_sound: stopSound,
      sound_volume: soundVolume,
      random_u32: () => crypto.getRandomValues(new Uint32Array(1))[0],
      has_focus: () => (document.hasFocus() ? 1 : 0),
      shutdown,
    },
  };

  // A fresh run of the compiled module (the first, or "Play again").
  async function startRun() {
    try {
      game = await WebAssembly.instantiate(module, imports);
      game.exports._initialize();
      for (const s of sounds.values()) silence(s);
      sounds.clear();
      sprites.clear();
      decodes = [];
      decodesAsked = decodesDone = 0;
      memoryBlob = null;
      firstFrame = true;
      if (!game.exports.web_start(arrangement.code, page.touchScreen() ? 1 : 0)) {
        throw new Error("its images and sounds could not be registered");
      }
      // Copies wait for their sources, so this settles every decode of the run.
      while (decodes.length) {
        const now = decodes;
        decodes = [];
        await Promise.all(now);
      }
    } catch (err) {
      game = null;
      page.failed("start", err.message || String(err), startRun);
      return;
    }
    if (audio) for (const s of sounds.values()) connectSound(s);
    running = true;
    page.playing(true);
    if (resting) game.exports.web_pointer_moved(...resting, 0);
    wake();
  }

  function tick(now) {
    tickRequest = 0;
    if (!running || document.hidden) return;  // hidden: no passes until it shows again
    let result;
    try {
      pollGamepads();
      result = game.exports.web_tick(now);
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

  function wake() {
    if (running && !tickRequest && !document.hidden) tickRequest = requestAnimationFrame(tick);
  }

  // The module lets go of its layer: sounds stop, images go, the end screen shows.
  function shutdown(showEnd = true) {
    for (const s of sounds.values()) {
      s.waiting = false;
      silence(s);
      if (s.gain) s.gain.disconnect();
    }
    for (const s of sprites.values()) s.bitmap.close();
    sprites.clear();
    page.playing(false);
    if (showEnd) page.ended();
  }

  document.getElementById("again").addEventListener("click", () => {
    page.loadingAgain();
    startRun();
  });

  // ---- input: mouse, touch and pen as pointer events (keys and gamepads below)

  function toScreen(e) {
    const r = view.getBoundingClientRect(), w = screen.width, h = screen.height;
    const x = Math.floor(((e.clientX - r.left) * w) / r.width);
    const y = Math.floor(((e.clientY - r.top) * h) / r.height);
    return [Math.min(w - 1, Math.max(0, x)), Math.min(h - 1, Math.max(0, y))];
  }

  // A finger on a touch screen (a mouse or a pen otherwise): the module
  // draws no pointer for it, and nothing at all once it lifts.
  const touch = (e) => (e.pointerType === "touch" ? 1 : 0);

  // Where a mouse or pen rests over the screen before a run starts: the run
  // takes its pointer from there, as it would from the first move.
  let resting = null;

  function pointerMoved(e) {
    const [x, y] = toScreen(e);
    if (!running) {
      resting = e.pointerType === "touch" ? null : [x, y];
      return;
    }
    game.exports.web_pointer_moved(x, y, touch(e));
  }

  // One pointer presses at a time: a second finger neither presses nor
  // lets go of the first one's press.
  let pressing = null;

  view.addEventListener("pointermove", (e) => {
    if (pressing === null || e.pointerId === pressing) pointerMoved(e);
  });
  view.addEventListener("pointerdown", (e) => {
    if (!running || e.button !== 0 || pressing !== null) return;
    e.preventDefault();
    pressing = e.pointerId;
    view.setPointerCapture(e.pointerId);
    pointerMoved(e);
    game.exports.web_left_button(1, touch(e));
  });
  const released = (e) => {
    if (e.pointerId !== pressing) return;
    pressing = null;
    if (!running) return;
    pointerMoved(e);
    game.exports.web_left_button(0, touch(e));
  };
  view.addEventListener("pointerup", released);
  view.addEventListener("pointercancel", released);

  // A mouse off the screen: no pointer, pivot or markers until it comes back.
  view.addEventListener("pointerleave", (e) => {
    if (running && e.pointerType === "mouse" && pressing === null) game.exports.web_pointer_away();
  });

  // ---- keys and gamepads: Return, Space and the arrows, by their numbers
  // in mm.h; the browser's own key repeat is not passed on (the module
  // repeats the arrows itself)

  const KEYS = { Enter: 28, Space: 57, ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, ArrowDown: 80 };

  function keyEvent(e, down) {
    const key = KEYS[e.code];
    if (!running || key === undefined) return;
    if (key !== KEYS.Enter) e.preventDefault();  // the arrows and Space do not scroll the page
    if (!(down && e.repeat)) game.exports.web_key(key, down ? 1 : 0);
  }
  addEventListener("keydown", (e) => keyEvent(e, true));
  addEventListener("keyup", (e) => keyEvent(e, false));

  // The Gamepad API has no events for buttons: every pad in the standard
  // mapping is read once a display tick, and what changed goes to the
  // module: the south button (0), the D-pad (12 to 15) held on any pad, the
  // left stick (axes 0 and 1) of the pad pushed furthest.
  const PAD_BUTTONS = [0, 12, 13, 14, 15];
  const pad = { game: null, held: new Map(), stick: [0, 0], seen: false };

  function pollGamepads() {
    if (pad.game !== game) Object.assign(pad, { game, held: new Map(), stick: [0, 0], seen: false });
    const pads = navigator.getGamepads
      ? Array.from(navigator.getGamepads()).filter((p) => p && p.connected && p.mapping === "standard") : [];
    if (!pads.length) {
      if (pad.seen) {
        Object.assign(pad, { held: new Map(), stick: [0, 0], seen: false });
        game.exports.web_pads_gone();
      }
      return;
    }
    pad.seen = true;
    for (const b of PAD_BUTTONS) {
      const down = pads.some((p) => p.buttons[b] && p.buttons[b].pressed);
      if (down !== !!pad.held.get(b)) {
        pad.held.set(b, down);
        game.exports.web_pad_button(b, down ? 1 : 0);
      }
    }
    let stick = [0, 0];
    for (const p of pads) {
      if (p.axes.length >= 2 && Math.hypot(p.axes[0], p.axes[1]) > Math.hypot(stick[0], stick[1])) {
        stick = [p.axes[0], p.axes[1]];
      }
    }
    if (stick[0] !== pad.stick[0] || stick[1] !== pad.stick[1]) {
      pad.stick = stick;
      game.exports.web_pad_stick(stick[0], stick[1]);
    }
  }

  // Away from the page: nothing stays held; hidden, passes and sound pause.
  function focusLost() {
    pressing = null;
    if (running) game.exports.web_focus_lost();
  }
  addEventListener("blur", focusLost);
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      focusLost();
      if (audio) audio.suspend();
    } else {
      if (audio) audio.resume();
      wake();
    }
  });

  // A lost screen comes back blank: the next pass draws its frame in full.
  screen.addEventListener("contextrestored", () => {
    sctx.imageSmoothingEnabled = false;
    if (game) game.exports.web_redraw();
  });

  // ---- start: the module downloaded (counted for the progress bar) and
  // compiled while it arrives, then a run

  const DOWNLOAD_SHARE = 0.8;  // of the progress bar; the decodes take the rest

  // A download error is told apart from a damaged file: the counter sees it.
  class DownloadFailed extends Error {}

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
        page.progress(DOWNLOAD_SHARE * share);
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

  async function load() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      page.failed("nowasm");
      return;
    }
    try {
      const compiled = await download();
      if (!compiled) return;  // the server said no; the page says why
      module = compiled;
    } catch (err) {
      page.failed(err instanceof DownloadFailed ? "download" : "damaged", undefined, load);
      return;
    }
    await startRun();
  }

  page.start(load);
})();
