// The page's side of the browser layer (mm_web.cpp holds the module's side):
// the screen on a canvas, redrawn and shown only where a frame changed;
// images and sounds from the site's files (loader.js fetches and decodes
// them); pointer, touch, pen and keyboard fed to the module's input sampler;
// chance from crypto.getRandomValues; and the display ticks that drive the
// passes, held while a pass waits for files.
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

  // The changed area (x, y, w, h of the screen) shown on the page's canvas:
  // the device pixels whose samples it can change, drawn exactly as a copy
  // of the whole screen would draw them (the same mapping; a margin of
  // source pixels for a smoothed scaling's neighbours).
  function showArea(x, y, w, h) {
    const kx = view.width / SCREEN_W, ky = view.height / SCREEN_H;
    if (kx === 1 && ky === 1) {
      vctx.drawImage(screen, x, y, w, h, x, y, w, h);
      return;
    }
    const dx = Math.max(0, Math.floor((x - 1) * kx)), dy = Math.max(0, Math.floor((y - 1) * ky));
    const dw = Math.min(view.width, Math.ceil((x + w + 1) * kx)) - dx;
    const dh = Math.min(view.height, Math.ceil((y + h + 1) * ky)) - dy;
    const sx = Math.max(0, x - 3), sy = Math.max(0, y - 3);
    const sw = Math.min(SCREEN_W, x + w + 3) - sx, sh = Math.min(SCREEN_H, y + h + 3) - sy;
    vctx.save();
    vctx.beginPath();
    vctx.rect(dx, dy, dw, dh);
    vctx.clip();
    vctx.drawImage(screen, sx, sy, sw, sh, sx * kx, sy * ky, sw * kx, sh * ky);
    vctx.restore();
  }

  // ---- sprites: drawn from the loader's bitmaps, only where a frame changed

  const bitmaps = [];   // sprite id -> ImageBitmap, once its file has arrived
  let heap = null;      // the module's memory as ints, made anew only when it grows
  let fill = "", fillColour = -1;
  let shown = new Int32Array(64), shownCount = 0;  // the areas of the frame being drawn
  let firstFrame = true;

  function loadSprite(id) {
    const f = quarvelAssets.sprite(id);
    return f ? ((f.w << 16) | f.h) >>> 0 : 0;
  }

  function copySprite() {}  // a copy shares its source's file (assets.json says which)

  // A frame needs this sprite: the pass waits until its file is there.
  function needSprite(id) {
    holding = true;
    quarvelAssets.need(quarvelAssets.sprite(id));
  }

  // The part of a draw (bitmap at dx, dy drawn dw x dh) that falls in the
  // area x, y, w, h. At its own size that part is copied alone; a scaled
  // bitmap (the pointer) is drawn whole, clipped to the area, so that every
  // pixel is sampled as in a whole draw.
  function drawIn(bitmap, dx, dy, dw, dh, x, y, w, h) {
    if (dw === bitmap.width && dh === bitmap.height) {
      const x0 = Math.max(dx, x), y0 = Math.max(dy, y);
      const x1 = Math.min(dx + dw, x + w), y1 = Math.min(dy + dh, y + h);
      if (x1 > x0 && y1 > y0) sctx.drawImage(bitmap, x0 - dx, y0 - dy, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
      return;
    }
    sctx.save();
    sctx.beginPath();
    sctx.rect(x, y, w, h);
    sctx.clip();
    sctx.drawImage(bitmap, dx, dy, dw, dh);
    sctx.restore();
  }

  // The module's drawing orders (mm_web.cpp, `render_commands`): the clear
  // colour, the number of changed areas, then for each area x, y, w, h, the
  // number of its draws and each draw's id, x, y, w, h, intensity.
  function render(ptr) {
    const memory = game.exports.memory.buffer;
    if (!heap || heap.buffer !== memory) heap = new Int32Array(memory);
    let i = ptr >> 2;
    const colour = heap[i++] & 0xffffff;
    if (colour !== fillColour) {
      fillColour = colour;
      fill = "#" + colour.toString(16).padStart(6, "0");
    }
    for (let areas = heap[i++]; areas > 0; areas--) {
      const x = heap[i], y = heap[i + 1], w = heap[i + 2], h = heap[i + 3];
      let draws = heap[i + 4];
      i += 5;
      sctx.globalAlpha = 1;
      sctx.fillStyle = fill;
      sctx.fillRect(x, y, w, h);
      for (; draws > 0; draws--, i += 6) {
        const bitmap = bitmaps[heap[i]];
        if (!bitmap) continue;
        sctx.globalAlpha = heap[i + 5] / 255;
        drawIn(bitmap, heap[i + 1], heap[i + 2], heap[i + 3], heap[i + 4], x, y, w, h);
      }
      shown[shownCount++] = x;
      shown[shownCount++] = y;
      shown[shownCount++] = w;
      shown[shownCount++] = h;
      if (shownCount === shown.length) {  // more areas than ever before: room for twice as many
        const more = new Int32Array(shown.length * 2);
        more.set(shown);
        shown = more;
      }
    }
    // Shown once all are drawn: a canvas drawn from is copied whole at the
    // next draw into it, so draws and copies in turn would copy it once an
    // area.
    for (let k = 0; k < shownCount; k += 4) {
      if (shown[k + 2] === SCREEN_W && shown[k + 3] === SCREEN_H) show();
      else showArea(shown[k], shown[k + 1], shown[k + 2], shown[k + 3]);
    }
    shownCount = 0;
    if (firstFrame) {
      firstFrame = false;
      performance.mark("quarvel-first-frame");
      quarvelAssets.firstFrame();
    }
  }

  // ---- sound: Web Audio, unlocked by the first gesture on the page

  const SAMPLE_RATE = 44100;  // the rate of the music and most effects
  const sounds = new Map();   // id -> { file, volume, gain, source, waiting, whenArrived }
  let audio = null;           // the AudioContext, made by the first gesture

  function sound(id) {
    if (!sounds.has(id)) {
      sounds.set(id, { file: quarvelAssets.sound(id), volume: 1, gain: null, source: null,
                       waiting: false, whenArrived: false });
    }
    return sounds.get(id);
  }

  function loadSound(id) {
    sound(id);
  }

  // While a pass waits for files, its sound orders wait with it, in order.
  let holding = false;
  const heldSounds = [];

  function silence(s) {
    if (!s.source) return;
    s.source.onended = null;
    s.source.stop();
    s.source.disconnect();
    s.source = null;
  }

  // Returns 0 when the sound has not arrived and the pass must wait for it.
  function playSound(id) {
    const s = sound(id);
    const missing = audio && s.file && s.file.holds && s.file.state !== "ready";
    if (missing) needSound(s);
    if (holding) {
      heldSounds.push(startSound, id);
      return missing ? 0 : 1;
    }
    startSound(id);
    return 1;
  }

  function needSound(s) {
    holding = true;
    quarvelAssets.need(s.file);
  }

  function startSound(id) {
    const s = sound(id);
    if (!audio) {
      s.waiting = true;  // the browser holds sound back until a gesture: start it then
      return;
    }
    if (!s.file || !s.file.value) {
      // Not there yet (the music: it starts when it comes) or never decodable.
      s.whenArrived = !!s.file && s.file.state !== "ready";
      quarvelAssets.request(s.file);
      return;
    }
    silence(s);  // a replay restarts the sound
    const src = audio.createBufferSource();
    src.buffer = s.file.value;
    src.connect(s.gain);
    src.onended = () => { if (s.source === src) s.source = null; };
    src.start();
    s.source = src;
  }

  function stopSound(id) {
    if (holding) {
      heldSounds.push(stopNow, id);
      return;
    }
    stopNow(id);
  }

  function stopNow(id) {
    const s = sound(id);
    s.waiting = s.whenArrived = false;
    silence(s);
  }

  function soundVolume(id, volume) {
    if (holding) {
      heldSounds.push(setVolume, id, volume);
      return;
    }
    setVolume(id, volume);
  }

  function setVolume(id, volume) {
    const s = sound(id);
    s.volume = volume / 100;
    if (s.gain) s.gain.gain.value = s.volume;
  }

  // The wait is over: the held orders, in their order.
  function playHeldSounds() {
    for (let i = 0; i < heldSounds.length;) {
      const order = heldSounds[i];
      if (order === setVolume) {
        setVolume(heldSounds[i + 1], heldSounds[i + 2]);
        i += 3;
      } else {
        order(heldSounds[i + 1]);
        i += 2;
      }
    }
    heldSounds.length = 0;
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
        startSound(id);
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
      need_sprite: needSprite,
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
    heap = null;
    holding = false;
    heldSounds.length = 0;
    firstFrame = true;
    game.exports.web_start();
    // Sprites whose files an earlier run fetched can be drawn at once.
    for (let id = 0; id < bitmaps.length; id++) if (bitmaps[id] !== undefined) game.exports.web_sprite_arrived(id);
    if (audio) for (const s of sounds.values()) connectSound(s);
    endScreen.style.display = "none";
    view.style.display = "block";
    running = true;
    wake();
  }

  // A file arrived: its sprites can be drawn, a sound waiting for it starts.
  quarvelAssets.onArrive((file) => {
    for (const id of file.spriteIds) {
      bitmaps[id] = file.value;
      if (game) game.exports.web_sprite_arrived(id);
    }
    for (const id of file.soundIds) {
      const s = sounds.get(id);
      if (!s || !s.whenArrived) continue;
      s.whenArrived = false;
      if (holding) heldSounds.push(startSound, id);
      else startSound(id);
    }
  });
  // Everything a waiting pass needs is there: the next display tick goes on.
  quarvelAssets.onWaitOver(() => wake());

  function tick(now) {
    tickRequest = 0;
    if (!running || document.hidden) return;  // hidden: no passes until it shows again
    let result;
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
      r = quarvelAssets.countModule(r);
      // Compiled while it downloads where the server names its type right.
      const streams = (r.headers.get("Content-Type") || "").startsWith("application/wasm");
      return streams ? WebAssembly.compileStreaming(r) : r.arrayBuffer().then((b) => WebAssembly.compile(b));
    })
    .then((m) => Promise.all([m, quarvelAssets.list]))
    .then(([m]) => { module = m; return startRun(); })
    .catch((err) => {
      quarvelAssets.stop();
      view.style.display = "none";
      document.getElementById("failed").style.display = "block";
      throw err;
    });
})();
