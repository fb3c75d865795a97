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
// cost of the page and not of its drawing. All set performance mark
// "quarvel-first-frame" once they run.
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

  const screen = document.createElement("canvas");
  screen.width = W;
  screen.height = H;
  const sctx = screen.getContext("2d", { alpha: false });

  async function start() {
    const [frame, list] = await Promise.all(["frame.json", "../assets.json"].map((u) => fetch(u).then((r) => r.json())));
    const entryOf = (id) => {
      const s = list.sprites[id];
      return s.copy ? list.sprites[s.copy] : s;
    };
    const bitmaps = new Map();
    await Promise.all(frame.draws.map(async ([id]) => {
      if (bitmaps.has(id)) return;
      bitmaps.set(id, null);
      // Decoded as the game decodes them (exact, then premultiplied once).
      // A part of a file (a sheet's, or a trimmed image) as a bitmap of its own.
      const entry = entryOf(id);
      const blob = await (await fetch("../" + entry.file)).blob();
      const exact = await createImageBitmap(blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
      const [cx, cy, cw, ch, ox, oy] = entry.cut || [0, 0, exact.width, exact.height, 0, 0];
      const canvas = new OffscreenCanvas(cw, ch);
      canvas.getContext("2d").drawImage(exact, cx, cy, cw, ch, 0, 0, cw, ch);
      bitmaps.set(id, [canvas.transferToImageBitmap(), ox, oy, entry.w, entry.h]);
    }));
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
