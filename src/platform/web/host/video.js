// The screen: a canvas the size of the arrangement (landscape, portrait or wide,
// as the page chooses), where the module's drawing orders redraw only the
// areas a frame changed, from the loader's bitmaps; page.js then shows
// those areas on the page.
//
// A part of host.js: the build joins host/video.js, sound.js, input.js and
// system.js, in that order, in one scope (cmake/web_host.cmake).

const page = window.quarvelPage;
const view = document.getElementById("screen");

let arrangement = page.arrangement();  // { code, width, height }
const screen = document.createElement("canvas");
const sctx = screen.getContext("2d", { alpha: false });

// At start, and when the window turns: the canvas takes the arrangement's size.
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

// A lost screen comes back blank: the next pass draws its frame in full.
screen.addEventListener("contextrestored", () => {
  sctx.imageSmoothingEnabled = false;
  if (game) game.exports.web_redraw();
});

// ---- sprites: drawn from the loader's bitmaps, only where a frame changed

const bitmaps = [];   // sprite id -> ImageBitmap, once its file has arrived
let heap = null;      // the module's memory as ints, made anew only when it grows
let fill = "", fillColour = -1;
let shown = new Int32Array(64), shownCount = 0;  // the areas of the frame being drawn
let firstFrame = true;

// The module registers a sprite (load_sprite): its size, packed, or 0 if unknown.
function loadSprite(id) {
  const f = quarvelAssets.sprite(id);
  return f ? ((f.w << 16) | f.h) >>> 0 : 0;
}

// The module registers a copy (copy_sprite): a copy shares its source's
// file (assets.json says which), so nothing to do.
function copySprite() {}

// A frame needs this sprite (need_sprite): the pass waits until its file is there.
function needSprite(id) {
  holding = true;
  quarvelAssets.need(quarvelAssets.sprite(id));
}

// A file arrived (system.js hears it): its sprites can be drawn from now on.
function spritesArrived(file) {
  for (const id of file.spriteIds) {
    bitmaps[id] = file.value;
    if (game) game.exports.web_sprite_arrived(id);
  }
}

// A fresh run starts: it draws its first frame in full, and sprites whose
// files an earlier run fetched can be drawn at once.
function newRunScreen() {
  heap = null;
  firstFrame = true;
}
function spritesAtHand() {
  for (let id = 0; id < bitmaps.length; id++) if (bitmaps[id] !== undefined) game.exports.web_sprite_arrived(id);
}

// A bitmap shown at another size (the pointer, 32 x 32 at 24 x 24; the
// small tiles of the portrait screen's target) is scaled once, here, nearest
// neighbour, and then copied at its own size like every other sprite. A
// browser's own scaled drawImage is its own: Chromium samples at pixel
// centres, Firefox blends neighbours even with smoothing off. Here every
// destination pixel takes the source pixel under its centre, the lower one
// where the centre falls on a boundary (as Chromium does).
// Copies of whole columns, then whole rows, at their own size: the pixels
// move untouched, with no read-back of the canvas.
const scaledBitmaps = new WeakMap();  // bitmap -> Map("w x h" -> canvas)
function nearestSource(out, size, n) {
  return Math.floor(((2 * out + 1) * n - 1) / (2 * size));
}
function scaledBitmap(bitmap, w, h) {
  let sizes = scaledBitmaps.get(bitmap);
  if (!sizes) scaledBitmaps.set(bitmap, sizes = new Map());
  const key = w + "x" + h;
  let scaled = sizes.get(key);
  if (scaled) return scaled;
  const sh = bitmap.height;
  const columns = document.createElement("canvas");
  columns.width = w;
  columns.height = sh;
  const cctx = columns.getContext("2d");
  for (let x = 0; x < w; x++) cctx.drawImage(bitmap, nearestSource(x, w, bitmap.width), 0, 1, sh, x, 0, 1, sh);
  scaled = document.createElement("canvas");
  scaled.width = w;
  scaled.height = h;
  const rctx = scaled.getContext("2d");
  for (let y = 0; y < h; y++) rctx.drawImage(columns, 0, nearestSource(y, h, sh), w, 1, 0, y, w, 1);
  sizes.set(key, scaled);
  return scaled;
}

// For each draw that touches a changed area (from render): the part of the
// draw (bitmap at dx, dy drawn dw x dh) that falls in the area x, y, w, h.
function drawIn(bitmap, dx, dy, dw, dh, x, y, w, h) {
  if (dw !== bitmap.width || dh !== bitmap.height) {
    if (dw <= 0 || dh <= 0) return;
    bitmap = scaledBitmap(bitmap, dw, dh);
  }
  const x0 = Math.max(dx, x), y0 = Math.max(dy, y);
  const x1 = Math.min(dx + dw, x + w), y1 = Math.min(dy + dh, y + h);
  if (x1 > x0 && y1 > y0) sctx.drawImage(bitmap, x0 - dx, y0 - dy, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
}

// Once a pass that changed the frame (render): the module's drawing orders
// (mm_web.cpp, `render_commands`): the clear colour, the number of changed
// areas, then for each area x, y, w, h, the number of its draws and each
// draw's id, x, y, w, h, intensity.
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
