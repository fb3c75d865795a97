// The screen: a canvas the size of the arrangement (landscape, portrait or wide,
// as the page chooses), where the module's drawing orders redraw only the
// areas a frame changed, from the loader's bitmaps; page.js then shows
// those areas on the page.
//
// A part of host.js: the build joins host/video.js, sound.js, input.js and
// system.js, in that order, in one scope (cmake/web_script.cmake).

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

// Before the first frame, while its files come, the screen takes its first
// pixels, in a task of its own: a canvas's first draw sets up its store
// (10 to 24 ms in Chromium here), which the first frame then finds done.
// (Done in the script itself, it made the script's task the one over 50 ms
// after a desktop's first paint.) Not the page's canvas: one that shows
// something is copied again at every change of the page, the loading
// bar's included.
function setUpScreen() {
  if (drawingFirst || !firstFrame) return;  // the first frame is on its way: it draws every pixel
  sctx.fillStyle = "#000";
  sctx.fillRect(0, 0, screen.width, screen.height);
  makePixels();
}

// The screen's pending draws made into pixels now: a browser records a
// canvas's draws and makes their pixels only when something draws from it.
const made = document.createElement("canvas");  // 1 x 1: the screen drawn into it
made.width = made.height = 1;
function makePixels() {
  made.getContext("2d").drawImage(screen, 0, 0, 1, 1, 0, 0, 1, 1);
}
setTimeout(setUpScreen, 0);

// A lost screen comes back blank: the next pass draws its frame in full.
screen.addEventListener("contextrestored", () => {
  sctx.imageSmoothingEnabled = false;
  if (game) game.exports.web_redraw();
});

// ---- sprites: drawn from the loader's bitmaps, only where a frame changed

const bitmaps = [];   // sprite id -> ImageBitmap, once its file has arrived
// Sprites whose bitmap holds only their visible rectangle (the loader's
// trimmed images): id -> [x, y, w, h], the bitmap's place inside the image
// of size w x h. Blending a fully transparent pixel leaves the canvas as it
// was, so drawing the rectangle alone draws the same pixels.
const trims = [];
let heap = null;      // the module's memory as ints, made anew only when it grows
let fill = "", fillColour = -1;
let shown = new Int32Array(64), shownCount = 0;  // the areas of the frame being drawn
let firstFrame = true;

// The module registers a sprite (load_sprite): its size, packed, or 0 if unknown.
function loadSprite(id) {
  const size = quarvelAssets.sprite(id) && quarvelAssets.size(id);
  return size ? ((size[0] << 16) | size[1]) >>> 0 : 0;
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
    const image = quarvelAssets.image(id);
    const bitmap = image ? image[0] : null;
    const [w, h] = quarvelAssets.size(id);
    bitmaps[id] = bitmap;
    trims[id] = bitmap && (image[1] || image[2] || bitmap.width !== w || bitmap.height !== h)
      ? [image[1], image[2], w, h] : undefined;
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

// A trimmed sprite drawn at another size: its whole image, once (never
// needed by the game's own sprites: only whole ones are drawn scaled).
const untrimmed = new WeakMap();
function wholeBitmap(bitmap, [x, y, w, h]) {
  let whole = untrimmed.get(bitmap);
  if (!whole) {
    whole = document.createElement("canvas");
    whole.width = w;
    whole.height = h;
    whole.getContext("2d").drawImage(bitmap, x, y);
    untrimmed.set(bitmap, whole);
  }
  return whole;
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
function render(ptr, count) {
  const memory = game.exports.memory.buffer;
  if (!heap || heap.buffer !== memory) heap = new Int32Array(memory);
  if (firstFrame) {
    drawFirstFrame(heap.slice(ptr >> 2, (ptr >> 2) + count));
    return;
  }
  drawAreas(heap, ptr >> 2);
  show();
}

// The fill colour of the orders starting at `i` set, and their areas drawn.
function drawAreas(orders, i) {
  const colour = orders[i++] & 0xffffff;
  if (colour !== fillColour) {
    fillColour = colour;
    fill = "#" + colour.toString(16).padStart(6, "0");
  }
  for (let areas = orders[i++]; areas > 0; areas--) {
    const x = orders[i], y = orders[i + 1], w = orders[i + 2], h = orders[i + 3];
    let draws = orders[i + 4];
    i += 5;
    sctx.globalAlpha = 1;
    sctx.fillStyle = fill;
    sctx.fillRect(x, y, w, h);
    for (; draws > 0; draws--, i += 6) drawOne(orders, i, x, y, w, h);
    shownArea(x, y, w, h);
  }
}

function drawOne(orders, i, x, y, w, h) {
  const id = orders[i], bitmap = bitmaps[id];
  if (!bitmap) return;
  sctx.globalAlpha = orders[i + 5] / 255;
  const trim = trims[id];
  if (trim === undefined) {
    drawIn(bitmap, orders[i + 1], orders[i + 2], orders[i + 3], orders[i + 4], x, y, w, h);
  } else if (orders[i + 3] === trim[2] && orders[i + 4] === trim[3]) {
    drawIn(bitmap, orders[i + 1] + trim[0], orders[i + 2] + trim[1], bitmap.width, bitmap.height, x, y, w, h);
  } else {
    drawIn(wholeBitmap(bitmap, trim), orders[i + 1], orders[i + 2], orders[i + 3], orders[i + 4], x, y, w, h);
  }
}

function shownArea(x, y, w, h) {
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
function show() {
  page.presentAreas(screen, shown, shownCount);
  shownCount = 0;
}

// A run's first frame draws the whole screen, a hundred images and more:
// drawn in one go it held the page's thread for a long task just as the
// page first answers. It is drawn over a few tasks instead, each a part of
// the orders, its pixels made at once (makePixels), and shown only whole:
// the frame on the page is the same. No pass runs meanwhile
// (`drawingFirst`; system.js).
const FIRST_FRAME_SLICE_PX = 60000;  // pixels drawn in one task, at most (a larger draw goes in bands)
const SLICE_MS = 3;
let drawingFirst = false;
const nextSlice = new MessageChannel();
let slices = null;

function drawFirstFrame(orders) {
  drawingFirst = true;
  // The orders as steps: an area's fill, then each of its draws.
  const steps = [];
  let i = 0;
  const colour = orders[i++];
  for (let areas = orders[i++]; areas > 0; areas--) {
    const area = i;
    steps.push(-1 - area);
    let draws = orders[i + 4];
    i += 5;
    for (; draws > 0; draws--, i += 6) steps.push(i, area);
  }
  slices = { orders, steps, at: 0, band: -1, colour };
  nextSlice.port2.postMessage(0);  // from the next task on: the pass's own ends here
}

nextSlice.port1.onmessage = () => (slices.at < slices.steps.length ? drawSlice() : showFirstFrame());

function drawSlice() {
  const { orders, steps } = slices;
  const until = performance.now() + SLICE_MS;
  let pixels = 0;
  if (slices.at === 0) {
    const colour = slices.colour & 0xffffff;
    if (colour !== fillColour) {
      fillColour = colour;
      fill = "#" + colour.toString(16).padStart(6, "0");
    }
  }
  while (slices.at < steps.length) {
    const step = steps[slices.at];
    if (step < 0) {
      const a = -1 - step;
      const x = orders[a], y = orders[a + 1], w = orders[a + 2], h = orders[a + 3];
      if (pixels > 0 && pixels + ((w * h) >> 3) > FIRST_FRAME_SLICE_PX) break;
      sctx.globalAlpha = 1;
      sctx.fillStyle = fill;
      sctx.fillRect(x, y, w, h);
      shownArea(x, y, w, h);
      pixels += (w * h) >> 3;  // a plain fill costs far less than an image
      slices.at++;
    } else {
      // A draw larger than a slice (the background) goes in bands of rows
      // of the area, a band a slice: each band draws its own part of the
      // image, so together they draw the pixels of the whole.
      const a = steps[slices.at + 1];
      const ay = orders[a + 1], ah = orders[a + 3], dw = Math.max(1, orders[step + 3]);
      const rows = Math.max(1, Math.floor(FIRST_FRAME_SLICE_PX / dw));
      const from = slices.band < 0 ? ay : slices.band;
      const to = Math.min(ay + ah, from + rows);
      const size = dw * Math.min(to - from, orders[step + 4]);
      if (pixels > 0 && (pixels + size > FIRST_FRAME_SLICE_PX || performance.now() > until)) break;
      drawOne(orders, step, orders[a], from, orders[a + 2], to - from);
      pixels += size;
      if (to < ay + ah) {
        slices.band = to;
      } else {
        slices.band = -1;
        slices.at += 2;
      }
    }
  }
  makePixels();  // this part's pixels, now
  nextSlice.port2.postMessage(0);
}

// Every part drawn: the frame shown, in a task of its own.
function showFirstFrame() {
  slices = null;
  drawingFirst = false;
  show();
  firstFrame = false;
  page.firstFrame();
  performance.mark("quarvel-first-frame");
  // The rest of the files, and then listening for pads, each in a task of its own.
  setTimeout(() => quarvelAssets.firstFrame(), 0);
  setTimeout(listenForPads, 0);
  wake();
}
