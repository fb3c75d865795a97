// The page around the game (host.js is the game's side of the browser
// layer): the screen fitted and scaled to the window, the title and
// progress bar until the first frame (and over the game while a pass waits
// for a file), failures named with a Retry, the end screen, the fullscreen
// button, what a touch may not do to the page, and the service worker that
// keeps the game playable offline.
"use strict";

window.quarvelPage = (() => {
  const $ = (id) => document.getElementById(id);

  // ---- the arrangement: the landscape screen; the portrait one on a
  // window taller than wide; the wide one on a window wider than 9 : 5 (a
  // phone held sideways; a desktop's or a tablet's screen, 16 : 9 and
  // narrower, keeps the landscape one). The stylesheet gives the canvas the
  // same shape from the first paint.

  const ARRANGEMENTS = {
    landscape: { code: 0, width: 1024, height: 719 },
    portrait: { code: 1, width: 470, height: 950 },
    wide: { code: 2, width: 944, height: 480 },
  };
  const upright = matchMedia("(orientation: portrait)");
  const wide = matchMedia("(min-aspect-ratio: 9/5)");
  const current = () =>
    (upright.matches ? ARRANGEMENTS.portrait : wide.matches ? ARRANGEMENTS.wide : ARRANGEMENTS.landscape);
  const arrangementListeners = [];
  let shown = current();
  // One turn can change both queries: the listeners hear of it once.
  const turned = () => {
    const next = current();
    if (next !== shown) {
      shown = next;
      for (const listener of arrangementListeners) listener(next);
    }
    fit();
  };
  upright.addEventListener("change", turned);
  wide.addEventListener("change", turned);

  const view = $("screen");
  const loading = $("loading"), progressBar = $("progress");
  const failedBox = $("failed"), cause = $("cause"), retryButton = $("retry");
  const endBox = $("end-box");
  const fullscreenButton = $("fullscreen");

  // ---- the screen on the page
  //
  // The page's stylesheet gives the canvas its place and size from the first
  // paint; its backing store follows that size in device pixels. A whole
  // number of device pixels per game pixel is drawn sharp (each game pixel a
  // block); any other scale is resampled smoothly, since the game's art is
  // drawn, not pixel art, and uneven blocks would break its strokes.

  let vctx = view.getContext("2d", { alpha: false });
  let lastScreen = null;
  let deviceBox = null;  // [width, height] in device pixels, when the browser tells
  let sharp = true;

  function fit() {
    const r = view.getBoundingClientRect(), dpr = devicePixelRatio || 1;
    let [w, h] = [Math.round(r.width * dpr), Math.round(r.height * dpr)];
    // The browser's own count is exact where the two agree (a device's
    // emulation in developer tools can leave its count at CSS pixels).
    if (deviceBox && Math.abs(deviceBox[0] - w) <= 1 && Math.abs(deviceBox[1] - h) <= 1) [w, h] = deviceBox;
    if (w < 1 || h < 1) return;  // not shown (the end screen)
    if (view.width !== w || view.height !== h) {
      view.width = w;
      view.height = h;
    }
    const { width, height } = current();
    const k = Math.round(w / width);
    sharp = k >= 1 && Math.abs(w - k * width) <= 1 && Math.abs(h - k * height) <= 1;
    view.dataset.scaling = sharp ? "sharp" : "smooth";
    if (lastScreen) present(lastScreen);
  }

  // The screen is drawn in its own pixels through one transform to the
  // view's device pixels, so that every draw, of the whole screen or of a
  // part, samples it through the very same mapping.
  function toView(screen) {
    vctx.setTransform(view.width / screen.width, 0, 0, view.height / screen.height, 0, 0);
    vctx.imageSmoothingEnabled = !sharp;
    vctx.imageSmoothingQuality = "high";
  }

  function present(screen) {
    lastScreen = screen;
    toView(screen);
    vctx.drawImage(screen, 0, 0);
  }

  // Only the changed areas of the screen (`count` / 4 rectangles x, y, w, h
  // in `areas`), each shown exactly as a draw of the whole screen would
  // show it: the whole screen drawn through the same mapping, clipped to
  // the device pixels the areas' samples can reach (a smooth resample reads
  // its neighbours). One clip made of every area's rectangle and one draw:
  // the screen is opaque, so a pixel in two rectangles takes the same value
  // either way, and one draw costs the page's thread less than one an area.
  // Not a draw of an area's part of the screen alone: Firefox samples such
  // a part otherwise at a fractional scale, and its edges showed. A smooth
  // reduction reads further around each pixel: that one shows the whole
  // screen.
  function presentAreas(screen, areas, count) {
    const kx = view.width / screen.width, ky = view.height / screen.height;
    if (count === 0) return;
    if (!sharp && (kx < 1 || ky < 1)) {
      present(screen);
      return;
    }
    lastScreen = screen;
    toView(screen);
    const reach = sharp ? 1 : 3;  // source pixels a device pixel's sample may read beyond its own
    // The clip in device pixels, whole ones (no blended edge).
    let whole = false;
    vctx.save();
    vctx.setTransform(1, 0, 0, 1, 0, 0);
    vctx.beginPath();
    for (let k = 0; k < count && !whole; k += 4) {
      const x = areas[k], y = areas[k + 1], w = areas[k + 2], h = areas[k + 3];
      whole = w >= screen.width && h >= screen.height;
      const dx = Math.max(0, Math.floor((x - reach) * kx)), dy = Math.max(0, Math.floor((y - reach) * ky));
      const dw = Math.min(view.width, Math.ceil((x + w + reach) * kx)) - dx;
      const dh = Math.min(view.height, Math.ceil((y + h + reach) * ky)) - dy;
      vctx.rect(dx, dy, dw, dh);
    }
    vctx.restore();  // the path stays: it is not part of the saved state
    vctx.save();
    if (!whole) vctx.clip();
    vctx.drawImage(screen, 0, 0);
    vctx.restore();
  }

  try {
    // Exact device pixels where the browser tells them.
    new ResizeObserver((entries) => {
      const box = entries[entries.length - 1].devicePixelContentBoxSize;
      deviceBox = box ? [box[0].inlineSize, box[0].blockSize] : null;
      fit();
    }).observe(view, { box: "device-pixel-content-box" });
  } catch {
    new ResizeObserver(fit).observe(view);
  }
  // A change of devicePixelRatio (page zoom, a move to another display).
  const watchRatio = () => {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener("change", () => {
      fit();
      watchRatio();
    }, { once: true });
  };
  watchRatio();
  // A lost canvas comes back blank: draw the last screen again.
  view.addEventListener("contextrestored", () => {
    vctx = view.getContext("2d", { alpha: false });
    fit();
  });

  // ---- loading, failing, ending

  let shownValue = 0;

  // The bar only rises, from the first paint to the first frame.
  function progress(fraction) {
    const value = Math.round(Math.min(Math.max(fraction, 0), 1) * 100);
    if (value > shownValue) progressBar.value = shownValue = value;
  }

  function showOnly(box) {
    for (const b of [loading, failedBox, endBox]) b.hidden = b !== box;
  }

  function loadingAgain() {
    endWait();
    shownValue = 0;
    progressBar.value = 0;
    showOnly(loading);
    view.style.display = "";  // under the bar, in its place, taking the pointer
  }

  function firstFrame() {
    endWait();
    showOnly(null);
    view.style.display = "";
  }

  // After the first frame a pass may wait for a file still on its way. A
  // short wait shows nothing; a longer one the bar over the game (dimmed
  // under it), its value the share of the wait's bytes arrived.
  // Waits one right after the other (a button that needs files, then the
  // next pass others) keep the bar up between them.
  const WAIT_SHOWN_AFTER_MS = 300, WAIT_LINGERS_MS = 200;
  let waitTimer = 0, lingerTimer = 0, waitValue = 0;

  function waiting(fraction) {
    clearTimeout(lingerTimer);
    lingerTimer = 0;
    waitValue = Math.round(Math.min(Math.max(fraction, 0), 1) * 100);
    if (!loading.hidden) {  // over the game, or after a Retry
      progressBar.value = waitValue;
      return;
    }
    if (waitTimer) return;
    waitTimer = setTimeout(() => {
      waitTimer = 0;
      loading.classList.add("over-game");
      progressBar.value = waitValue;
      showOnly(loading);
    }, WAIT_SHOWN_AFTER_MS);
  }

  function endWait() {
    clearTimeout(waitTimer);
    clearTimeout(lingerTimer);
    waitTimer = lingerTimer = 0;
    loading.classList.remove("over-game");
  }

  // After the first frame: the wait is over (or a Retry in play brought
  // the files).
  function waitOver() {
    clearTimeout(waitTimer);
    waitTimer = 0;
    if (loading.hidden || lingerTimer) return;
    lingerTimer = setTimeout(() => {
      endWait();
      showOnly(null);
    }, WAIT_LINGERS_MS);
  }

  const CAUSES = {
    nowasm: () => "This browser cannot run WebAssembly, which Quarvel is made of. " +
                  "A current Chrome, Edge, Firefox or Safari can.",
    download: () => (navigator.onLine === false
      ? "The game could not be downloaded: this device is offline."
      : "The game could not be downloaded: the connection failed."),
    status: (status, text, file = "quarvel.wasm") => `The server answered ${status}${text ? ` (${text})` : ""} ` +
      (file === "quarvel.wasm" ? "when asked for the game's file, quarvel.wasm." : `when asked for ${file}.`),
    asset: (file) => `A file of the game, ${file}, could not be downloaded: ` +
                     (navigator.onLine === false ? "this device is offline." : "the connection failed."),
    damaged: () => "The game's file arrived damaged: this browser could not compile it.",
    start: (detail) => `The game could not start: ${detail}.`,
    stopped: (detail) => `The game stopped with an error: ${detail}.`,
  };

  let retryStep = null;

  // Names what went wrong; Retry (where one can help) runs `retry` on the
  // same page, without a reload.
  function failed(kind, detail, retry) {
    endWait();
    cause.textContent = CAUSES[kind](...[].concat(detail === undefined ? [] : detail));
    view.style.display = "none";
    showOnly(failedBox);
    retryStep = retry || null;
    retryButton.hidden = !retry;
    if (retry) retryButton.focus();
    console.warn(`Quarvel: ${cause.textContent}`);
  }

  retryButton.addEventListener("click", () => {
    const step = retryStep;
    retryStep = null;
    if (!step) return;
    loadingAgain();
    step();
  });

  function ended() {
    endWait();
    view.style.display = "none";
    showOnly(endBox);
    $("again").focus();
  }

  // ---- while playing: a touch neither opens a menu, selects, zooms nor scrolls

  addEventListener("contextmenu", (e) => { if (e.target === view || playing) e.preventDefault(); });
  document.addEventListener("selectstart", (e) => { if (playing) e.preventDefault(); });
  // Safari's own pinch gesture on the screen (elsewhere the page may zoom).
  view.addEventListener("gesturestart", (e) => e.preventDefault());
  let playing = false;

  // ---- fullscreen, where the browser has it

  const root = document.documentElement;
  const canFullscreen = !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  const fullscreenElement = () => document.fullscreenElement || document.webkitFullscreenElement || null;

  fullscreenButton.hidden = !canFullscreen;
  fullscreenButton.addEventListener("click", () => {
    const request = fullscreenElement()
      ? (document.exitFullscreen || document.webkitExitFullscreen).call(document)
      : (root.requestFullscreen || root.webkitRequestFullscreen).call(root, { navigationUI: "hide" });
    Promise.resolve(request).catch(() => {});
    view.focus({ preventScroll: true });
  });
  const fullscreenChanged = () => {
    const on = !!fullscreenElement();
    fullscreenButton.setAttribute("aria-pressed", String(on));
    fullscreenButton.setAttribute("aria-label", on ? "Leave full screen" : "Full screen");
  };
  document.addEventListener("fullscreenchange", fullscreenChanged);
  document.addEventListener("webkitfullscreenchange", fullscreenChanged);

  // ---- the service worker: the whole site kept for offline play
  //
  // Each build's worker keeps its own copy of every file of the site, the
  // images and sounds included. It is registered once the page has fetched
  // every file the game uses, so that its downloads never compete with the
  // game's and find the files in the browser's cache. A new
  // build's worker is fetched in the background and waits; it takes over
  // when the game next starts, before that start has fetched anything of
  // its own, by reloading the page (so no page ever runs files of two
  // builds). While another window still plays the old build, it waits on.

  const workers = "serviceWorker" in navigator && window.isSecureContext ? navigator.serviceWorker : null;

  const after = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  async function newVersionTakesOver() {
    if (!workers || !workers.controller) return false;
    let registration;
    try {
      registration = await workers.getRegistration();
    } catch {
      return false;
    }
    const waiting = registration && registration.waiting;
    if (!waiting) return false;
    // The new controller is the sign that counts: the worker's answer says
    // only whether it will try (a worker is started for the message: on a
    // busy phone that can take a while).
    const changed = new Promise((resolve) => workers.addEventListener("controllerchange", resolve, { once: true }));
    const answer = new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => resolve(e.data === true ? "yes" : "no");
      waiting.postMessage("take-over", [channel.port2]);
    });
    const outcome = await Promise.race([changed.then(() => "changed"), answer, after(10000).then(() => "silence")]);
    if (outcome === "no" || outcome === "silence") return false;
    // It takes over once the old worker is idle: mostly within a few
    // milliseconds. Chromium sometimes holds it back until the page that
    // asked goes (half a minute was not enough), so after 3 s the page
    // reloads, which lets it through.
    if (outcome === "yes") await Promise.race([changed, after(3000)]);
    location.reload();
    return true;
  }

  // A page that runs one build's files never goes on under another's
  // worker: should a new one take over after all, the page starts again.
  function reloadOnNewController() {
    if (workers && workers.controller) workers.addEventListener("controllerchange", () => location.reload());
  }

  // The worker keeps the files of the page's language (language.js says
  // which, when it ran): noted for it before it installs, where it reads it
  // (sw.js, LANGUAGE_NOTE). For English there is no note.
  // `later`: Map of url -> bytes of the files only this browser fetched
  // (the sounds' MP3s): given to the worker once it runs, which keeps them
  // if they are its build's. The worker never fetches them itself.
  function keepForOffline(later) {
    if (!workers) return;
    const code = (window.quarvelLanguage && window.quarvelLanguage.code) || "en";
    const note = code === "en" ? caches.delete("quarvel-language")
      : caches.open("quarvel-language").then((c) => c.put("language", new Response(code)));
    note.catch(() => {})
      .then(() => workers.register("sw.js", { scope: "./", updateViaCache: "none" }))
      .then(() => {
        if (!later || !later.size) return;
        return workers.ready.then((registration) => {
          const keep = {};
          for (const [url, bytes] of later) keep[new URL(url, location.href).href] = bytes;
          registration.active.postMessage({ keep }, [...later.values()]);
        });
      })
      .catch((e) => console.info(`Quarvel: no offline play here (${e.message})`));
  }

  // ---- start

  // host.js hands over its start; it runs unless a new version takes over.
  async function start(run) {
    if (await newVersionTakesOver()) return;
    reloadOnNewController();
    run();
  }

  return {
    arrangement: current,
    // The page's main pointer is a finger (a phone, a tablet): the game
    // draws no pointer before the first touch.
    touchScreen: () => matchMedia("(hover: none) and (pointer: coarse)").matches,
    // listener(arrangement) whenever the window turns to another one
    onArrangement(listener) { arrangementListeners.push(listener); },
    present,
    presentAreas,
    progress,
    firstFrame,
    waiting,
    waitOver,
    // Once every file the game uses is here (host.js says when): the
    // worker's own downloads then never compete with the game's, and find
    // the files in the browser's cache.
    keepForOffline,
    loadingAgain,
    failed,
    ended,
    playing(on) { playing = on; },
    start,
  };
})();
