// The floors the browser game is measured against, in the page's own
// shape: a 1024 x 719 screen composed off-screen and shown on a canvas fitted
// to the window. The full-redraw floor draws every sprite of the game's
// typical settled frame (frame.json, from the recording layer) in every
// display tick and copies the whole screen to the page, as the game did
// before it drew only what changed. The empty floor (?empty) only asks for
// the next display tick. The one-square floor (?square) changes a square of
// 20 x 20 pixels in every tick: the least any animation costs, since a
// canvas that changes at all makes the browser compose a new frame. With
// &pads (?square&pads) the one-square floor also listens for gamepads, as
// the game does once its first frame is shown: a browser polls its pads
// for a page that listens (Chromium, 60 times a second, pad or no pad), a
// cost of the page and not of its drawing. The light's floor (?light, with
// &pads as the game listens) draws the markers' light alone: one lap of it
// (light.json, from the recording layer), in each tick the areas the
// browser's layer would redraw for that pass, each filled and drawn from its
// draws straight onto the page's canvas, with nothing of the game's loop:
// what the light's pixels cost the browser, whoever draws them. All set
// performance mark "quarvel-first-frame" once they run.
"use strict";

(() => {
  const W = 1024, H = 719;
  const view = document.getElementById("screen");
  const scale = Math.min(innerWidth / W, innerHeight / H);
  const dpr = devicePixelRatio || 1;
  view.style.width = Math.floor(W * scale) + "px";
  view.style.height = Math.floor(H * scale) + "px";
  view.width = Math.round(Math.floor(W * scale) * dpr);
  view.height = Math.round(Math.floor(H * scale) * dpr);
  const vctx = view.getContext("2d", { alpha: false });
  vctx.imageSmoothingEnabled = false;

  const mode = new URLSearchParams(location.search);
  if (mode.has("empty")) {
    const idle = () => requestAnimationFrame(idle);
    performance.mark("quarvel-first-frame");
    requestAnimationFrame(idle);
    return;
  }
  if (mode.has("square")) {
    let odd = false;
    const square = () => {
      odd = !odd;
      vctx.fillStyle = odd ? "#ffffff" : "#000000";
      vctx.fillRect(500, 300, 20, 20);
      requestAnimationFrame(square);
    };
    performance.mark("quarvel-first-frame");
    requestAnimationFrame(square);
    if (mode.has("pads")) addEventListener("gamepadconnected", () => {});
    return;
  }

  if (mode.has("memory")) {
    memoryFloor();
    return;
  }

  if (mode.has("light")) {
    if (mode.has("pads")) addEventListener("gamepadconnected", () => {});
    lightFloor();
    return;
  }

  const screen = document.createElement("canvas");
  screen.width = W;
  screen.height = H;
  const sctx = screen.getContext("2d", { alpha: false });

  // The bitmaps of these sprite ids, decoded as the game decodes them
  // (exact, then premultiplied once), each a map entry [bitmap, x, y, w, h]:
  // the bitmap holds the part of the w x h image at x, y.
  async function loadBitmaps(ids) {
    const list = await (await fetch("../assets.json")).json();
    const entryOf = (id) => {
      const s = list.sprites[id];
      return s.copy ? list.sprites[s.copy] : s;
    };
    const bitmaps = new Map(), files = new Map();
    await Promise.all(ids.map(async (id) => {
      if (bitmaps.has(id)) return;
      bitmaps.set(id, null);
      // Decoded as the game decodes them (exact, then premultiplied once).
      // A part of a file (a sheet's, or a trimmed image) as a bitmap of its own.
      const entry = entryOf(id);
      // (a sheet's file decoded once for all its parts)
      if (!files.has(entry.file)) {
        files.set(entry.file, fetch("../" + entry.file).then((r) => r.blob())
          .then((blob) => createImageBitmap(blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" })));
      }
      const exact = await files.get(entry.file);
      const [cx, cy, cw, ch, ox, oy] = entry.cut || [0, 0, exact.width, exact.height, 0, 0];
      const canvas = new OffscreenCanvas(cw, ch);
      canvas.getContext("2d").drawImage(exact, cx, cy, cw, ch, 0, 0, cw, ch);
      bitmaps.set(id, [canvas.transferToImageBitmap(), ox, oy, entry.w, entry.h]);
    }));
    for (const exact of files.values()) (await exact).close();
    return bitmaps;
  }

  async function lightFloor() {
    const light = await (await fetch("light.json")).json();
    const ids = new Set();
    for (const pass of light.passes) for (const [, , , , draws] of pass) for (const [id] of draws) ids.add(id);
    const bitmaps = await loadBitmaps([...ids]);
    const fill = "#" + light.colour.toString(16).padStart(6, "0");
    vctx.setTransform(view.width / W, 0, 0, view.height / H, 0, 0);
    // The part of each draw inside its area, at the image's own size, as the
    // game's page draws it.
    function drawIn([id, dx, dy, dw, dh, a], x, y, w, h) {
      const [bitmap, ox, oy, iw, ih] = bitmaps.get(id);
      if (dw === iw && dh === ih) {
        dx += ox;
        dy += oy;
        dw = bitmap.width;
        dh = bitmap.height;
      }
      const x0 = Math.max(dx, x), y0 = Math.max(dy, y), x1 = Math.min(dx + dw, x + w), y1 = Math.min(dy + dh, y + h);
      if (x1 <= x0 || y1 <= y0) return;
      vctx.globalAlpha = a / 255;
      const kx = bitmap.width / dw, ky = bitmap.height / dh;
      vctx.drawImage(bitmap, (x0 - dx) * kx, (y0 - dy) * ky, (x1 - x0) * kx, (y1 - y0) * ky, x0, y0, x1 - x0, y1 - y0);
    }
    let n = 0;
    function tick() {
      for (const [x, y, w, h, draws] of light.passes[n++ % light.passes.length]) {
        vctx.globalAlpha = 1;
        vctx.fillStyle = fill;
        vctx.fillRect(x, y, w, h);
        for (const draw of draws) drawIn(draw, x, y, w, h);
      }
      requestAnimationFrame(tick);
    }
    performance.mark("quarvel-first-frame");
    requestAnimationFrame(tick);
  }

  // The memory floor: what the game's page cannot do without while its
  // frame stands. Its two canvases at the game's sizes (the screen, w x h;
  // the page's canvas, vw x vh device pixels shown at cw x ch CSS pixels),
  // and the bitmaps of the sprites its first frame draws (ids), decoded as
  // the game decodes them, each drawn once onto the screen, the screen
  // copied once to the page's canvas. Nothing moves after.
  async function memoryFloor() {
    const n = (k) => Number(mode.get(k));
    view.style.width = n("cw") + "px";
    view.style.height = n("ch") + "px";
    view.width = n("vw");
    view.height = n("vh");
    const shown = view.getContext("2d", { alpha: false });
    const screen = document.createElement("canvas");
    screen.width = n("w");
    screen.height = n("h");
    const ctx = screen.getContext("2d", { alpha: false });
    const ids = mode.get("ids").split(",").map(Number);
    const bitmaps = await loadBitmaps(ids);
    window.__held = bitmaps;
    for (const [bitmap, x, y] of bitmaps.values()) ctx.drawImage(bitmap, x, y);
    shown.drawImage(screen, 0, 0, view.width, view.height);
    performance.mark("quarvel-first-frame");
  }

  async function start() {
    const frame = await (await fetch("frame.json")).json();
    const bitmaps = await loadBitmaps([...new Set(frame.draws.map(([id]) => id))]);
    // (a trimmed image, drawn at its own size, is drawn at its offset)
    const draws = frame.draws.map(([id, x, y, w, h, a]) => {
      const [bitmap, ox, oy, iw, ih] = bitmaps.get(id);
      return w === iw && h === ih ? [bitmap, x + ox, y + oy, bitmap.width, bitmap.height, a / 255]
        : [bitmap, x, y, w, h, a / 255];
    });
    const fill = "#" + frame.colour.toString(16).padStart(6, "0");
    function tick() {
      sctx.globalAlpha = 1;
      sctx.fillStyle = fill;
      sctx.fillRect(0, 0, W, H);
      for (const [bitmap, x, y, w, h, alpha] of draws) {
        sctx.globalAlpha = alpha;
        sctx.drawImage(bitmap, x, y, w, h);
      }
      vctx.drawImage(screen, 0, 0, view.width, view.height);
      requestAnimationFrame(tick);
    }
    performance.mark("quarvel-first-frame");
    requestAnimationFrame(tick);
  }
  start();
})();
