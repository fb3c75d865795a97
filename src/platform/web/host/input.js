// Input: mouse, touch and pen as pointer events on the screen, the keys
// the game knows, and gamepads read once a display tick, all handed to the
// module's pass input in the game's own pixels and key numbers.
//
// A part of host.js: the build joins host/video.js, sound.js, input.js and
// system.js, in that order, in one scope (cmake/web_script.cmake).

// ---- mouse, touch and pen as pointer events

// For every pointer event: its place in the screen's pixels, inside the screen.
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

// For a move, and before a press or a release: the module hears where.
function pointerMoved(e) {
  const [x, y] = toScreen(e);
  if (!running) {
    resting = e.pointerType === "touch" ? null : [x, y];
    return;
  }
  game.exports.web_pointer_moved(x, y, touch(e));
}

// The pointer whose capture was just let go (see pointerleave below).
let uncaptured = null;

// One pointer presses at a time: a second finger neither presses nor
// lets go of the first one's press.
let pressing = null;

view.addEventListener("pointermove", (e) => {
  uncaptured = null;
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
// WebKit (Safari) follows the release of a captured pointer with
// pointerleave and pointerover at once, the mouse where it was: a leave
// that comes right after the capture is let go, at a point over the
// screen, is not one. A mouse let go off the screen has left it.
view.addEventListener("lostpointercapture", (e) => { uncaptured = e.pointerId; });
view.addEventListener("pointerover", () => { uncaptured = null; });
view.addEventListener("pointerleave", (e) => {
  const afterCapture = e.pointerId === uncaptured;
  uncaptured = null;
  if (afterCapture && document.elementFromPoint(e.clientX, e.clientY) === view) return;
  if (running && e.pointerType === "mouse" && pressing === null) game.exports.web_pointer_away();
});

// ---- keys and gamepads: Return, Space and the arrows, by their numbers
// in mm.h; the browser's own key repeat is not passed on (the module
// repeats the arrows itself)

const KEYS = { Enter: 28, Space: 57, ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, ArrowDown: 80 };

// For every key pressed or let go on the page.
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
// A browser shows a pad to the page only after it has announced it
// (gamepadconnected, at the pad's first use): until then nothing is read.
// Listening wakes the browser's gamepad service, which held the page's
// thread for 3 to 16 ms in Chromium (a first read, 11 ms): that is done
// once the first frame is shown, in a task of its own (listenForPads),
// not in this script's task around the first paint. A pad announced
// before that is found by one read then.
const PAD_BUTTONS = [0, 12, 13, 14, 15];
const pad = { game: null, held: new Map(), stick: [0, 0], seen: false };
let padsAnnounced = 0, listeningForPads = false;
function listenForPads() {
  if (listeningForPads) return;
  listeningForPads = true;
  addEventListener("gamepadconnected", () => { padsAnnounced++; });
  addEventListener("gamepaddisconnected", () => { padsAnnounced = Math.max(0, padsAnnounced - 1); });
  if (navigator.getGamepads && Array.from(navigator.getGamepads()).some((p) => p && p.connected)) padsAnnounced++;
}

// At every display tick, before the pass (system.js).
function pollGamepads() {
  if (pad.game !== game) Object.assign(pad, { game, held: new Map(), stick: [0, 0], seen: false });
  if (!padsAnnounced && !pad.seen) return;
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

// The page loses the focus, or is hidden (system.js): nothing stays held.
function focusLost() {
  pressing = null;
  if (running) game.exports.web_focus_lost();
}
addEventListener("blur", focusLost);
