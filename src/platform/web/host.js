// The page's side of the browser layer (mm_web.cpp holds the module's side):
// the screen on a canvas, redrawn and shown only where a frame changed;
// images and sounds from the site's files (loader.js fetches and decodes
// them); pointer, touch, pen, keyboard and gamepads fed to the module's pass
// input; chance from crypto.getRandomValues; and the display ticks that
// drive the passes, held while a pass waits for files. The page around it
// (fitting, loading, failing, the end screen) is page.js.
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
  // bitmap (the pointer, the small tiles of the portrait screen's target)
  // is drawn whole, clipped to the area, so that every pixel is sampled as
  // in a whole draw.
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
    page.presentAreas(screen, shown, shownCount);
    shownCount = 0;
    if (firstFrame) {
      firstFrame = false;
      page.firstFrame();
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

  // A fresh run of the compiled module (the first, or "Play again").
  async function startRun() {
    try {
      game = await WebAssembly.instantiate(module, imports);
      game.exports._initialize();
      for (const s of sounds.values()) silence(s);
      sounds.clear();
      heap = null;
      holding = false;
      heldSounds.length = 0;
      firstFrame = true;
      if (!game.exports.web_start(arrangement.code, page.touchScreen() ? 1 : 0)) {
        throw new Error("its images and sounds could not be registered");
      }
      // Sprites whose files an earlier run fetched can be drawn at once.
      for (let id = 0; id < bitmaps.length; id++) if (bitmaps[id] !== undefined) game.exports.web_sprite_arrived(id);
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

  // The progress bar until the first frame: the module's download, then
  // the files the first frame draws (their bytes become known only when the
  // first pass asks for them).
  const MODULE_SHARE = 0.25;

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
  quarvelAssets.onEverything(() => page.keepForOffline());

  page.start(load);
})();
