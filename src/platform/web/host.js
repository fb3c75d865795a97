// The page's side of the browser layer (mm_web.cpp holds the module's side):
// the screen on a canvas, images and sounds decoded by the browser, pointer,
// touch, pen and keyboard fed to the module's input sampler, chance from
// crypto.getRandomValues, and the display ticks that drive the passes.
"use strict";

(() => {
  const SCREEN_W = 1024, SCREEN_H = 719;
  const view = document.getElementById("screen");
  const endScreen = document.getElementById("end");

  // ---- the screen: composed at 1024 x 719, shown scaled with sharp pixels

  const screen = document.createElement("canvas");
  screen.width = SCREEN_W;
  screen.height = SCREEN_H;
  const sctx = screen.getContext("2d", { alpha: false });
  sctx.imageSmoothingEnabled = false;
  let vctx = view.getContext("2d", { alpha: false });

  // Fit the screen to the window with its proportions; the backing store
  // follows devicePixelRatio so that one screen pixel stays crisp.
  function layout() {
    const scale = Math.min(innerWidth / SCREEN_W, innerHeight / SCREEN_H);
    const cssW = Math.max(1, Math.floor(SCREEN_W * scale));
    const cssH = Math.max(1, Math.floor(SCREEN_H * scale));
    view.style.width = cssW + "px";
    view.style.height = cssH + "px";
    const dpr = devicePixelRatio || 1;
    const w = Math.max(1, Math.round(cssW * dpr)), h = Math.max(1, Math.round(cssH * dpr));
    if (view.width !== w || view.height !== h) {
      view.width = w;
      view.height = h;
    }
    show();
  }

  function show() {
    vctx.imageSmoothingEnabled = false;
    vctx.drawImage(screen, 0, 0, view.width, view.height);
  }

  // ---- sprites

  const sprites = new Map();  // id -> { bitmap, w, h }
  let decodes = [];            // every decode of the run, awaited before the first pass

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
    decodes.push(job);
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
    sctx.fillRect(0, 0, SCREEN_W, SCREEN_H);
    for (let i = 0; i < draws.length; i += 4) {
      const s = sprites.get(draws[i]);
      const intensity = Math.min(255, draws[i + 3]);
      if (!s || intensity <= 0) continue;
      sctx.globalAlpha = intensity / 255;
      sctx.drawImage(s.bitmap, draws[i + 1], draws[i + 2], s.w, s.h);
    }
    show();
    if (firstFrame) {
      firstFrame = false;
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
    decodes.push(decoder.decodeAudioData(bytes(ptr, size).buffer)
      .then((b) => { s.buffer = b; })
      .catch(() => console.warn(`Quarvel: sound ${id} could not be decoded; it is not heard`)));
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

  async function startRun() {
    game = await WebAssembly.instantiate(module, imports);
    game.exports._initialize();
    for (const s of sounds.values()) silence(s);
    sounds.clear();
    sprites.clear();
    decodes = [];
    memoryBlob = null;
    firstFrame = true;
    game.exports.web_start();
    // Copies wait for their sources, so this settles every decode of the run.
    while (decodes.length) {
      const now = decodes;
      decodes = [];
      await Promise.all(now);
    }
    if (audio) for (const s of sounds.values()) connectSound(s);
    endScreen.style.display = "none";
    view.style.display = "block";
    running = true;
    wake();
  }

  function tick(now) {
    tickRequest = 0;
    if (!running || document.hidden) return;  // hidden: no passes until it shows again
    const result = game.exports.web_tick(now);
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

  function shutdown() {
    for (const s of sounds.values()) {
      s.waiting = false;
      silence(s);
      if (s.gain) s.gain.disconnect();
    }
    for (const s of sprites.values()) s.bitmap.close();
    sprites.clear();
    view.style.display = "none";
    endScreen.style.display = "flex";
    document.getElementById("again").focus();
  }

  document.getElementById("again").addEventListener("click", () => {
    endScreen.style.display = "none";
    startRun();
  });

  // ---- input: mouse, touch and pen as pointer events, Return from the keyboard

  function toScreen(e) {
    const r = view.getBoundingClientRect();
    const x = Math.floor(((e.clientX - r.left) * SCREEN_W) / r.width);
    const y = Math.floor(((e.clientY - r.top) * SCREEN_H) / r.height);
    return [Math.min(SCREEN_W - 1, Math.max(0, x)), Math.min(SCREEN_H - 1, Math.max(0, y))];
  }

  function pointerMoved(e) {
    if (!running) return;
    const [x, y] = toScreen(e);
    game.exports.web_pointer_moved(x, y);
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
    game.exports.web_left_button(1);
  });
  const released = (e) => {
    if (e.pointerId !== pressing) return;
    pressing = null;
    if (!running) return;
    pointerMoved(e);
    game.exports.web_left_button(0);
  };
  view.addEventListener("pointerup", released);
  view.addEventListener("pointercancel", released);
  view.addEventListener("contextmenu", (e) => e.preventDefault());

  addEventListener("keydown", (e) => {
    if (running && e.code === "Enter" && !e.repeat) game.exports.web_return_key(1);
  });
  addEventListener("keyup", (e) => {
    if (running && e.code === "Enter") game.exports.web_return_key(0);
  });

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

  addEventListener("resize", layout);
  // A lost canvas comes back blank: the next pass draws its frame in full.
  view.addEventListener("contextrestored", () => {
    vctx = view.getContext("2d", { alpha: false });
    if (game) game.exports.web_redraw();
  });
  screen.addEventListener("contextrestored", () => {
    sctx.imageSmoothingEnabled = false;
    if (game) game.exports.web_redraw();
  });

  // ---- start

  layout();
  fetch("quarvel.wasm")
    .then((r) => {
      if (!r.ok) throw new Error("quarvel.wasm: " + r.status);
      // Compiled while it downloads where the server names its type right.
      const streams = (r.headers.get("Content-Type") || "").startsWith("application/wasm");
      return streams ? WebAssembly.compileStreaming(r) : r.arrayBuffer().then((b) => WebAssembly.compile(b));
    })
    .then((m) => { module = m; return startRun(); })
    .catch((err) => {
      view.style.display = "none";
      document.getElementById("failed").style.display = "block";
      throw err;
    });
})();
