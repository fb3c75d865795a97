"""What the browser tests put into the page: init scripts that run before
the page's own script, in the test only, and make the page's clock, chance,
canvases, sounds and messages reachable; and Run, a page whose display
ticks and chance the test controls. The tests reach them through
web_harness (w.FAKE_TICKS, w.Run, ...).
"""

import numpy as np


# --------------------------------------------------------------------------
# init scripts: run before the page's own script, in the test only

# Display ticks under the test's control: requestAnimationFrame callbacks
# wait until __advance(n, ms) runs n ticks, ms apart.
FAKE_TICKS = """
(() => {
  const t = { now: 1000, callbacks: [], id: 0 };
  window.__ticks = t;
  window.requestAnimationFrame = (cb) => { t.callbacks.push([++t.id, cb]); return t.id; };
  window.cancelAnimationFrame = (id) => { t.callbacks = t.callbacks.filter((c) => c[0] !== id); };
  window.__advance = (n, ms) => {
    for (let i = 0; i < n; i++) {
      t.now += ms;
      const due = t.callbacks;
      t.callbacks = [];
      for (const [, cb] of due) cb(t.now);
    }
    return t.now;
  };
})();
"""

# Chance made repeatable: values queued in __random come first, then a
# fixed xorshift sequence.
FIXED_RANDOM = """
(() => {
  const queue = window.__random = [];
  let s = 2463534242;
  const next = () => { s ^= s << 13; s >>>= 0; s ^= s >>> 17; s ^= s << 5; s >>>= 0; return s; };
  Crypto.prototype.getRandomValues = function (a) {
    for (let i = 0; i < a.length; i++) a[i] = queue.length ? queue.shift() : next();
    return a;
  };
})();
"""

# Every canvas the page makes, the off-screen one included.
CANVASES = """
(() => {
  window.__canvases = [];
  const make = Document.prototype.createElement;
  Document.prototype.createElement = function (tag, ...rest) {
    const e = make.call(this, tag, ...rest);
    if (String(tag).toLowerCase() === "canvas") window.__canvases.push(e);
    return e;
  };
})();
"""

# A log of Web Audio starts and stops: when (the tick clock if there is
# one), which buffer (by its length) and at which gain.
SOUND_SPY = """
(() => {
  const log = window.__sounds = [];
  const clock = () => (window.__ticks ? window.__ticks.now : performance.now());
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (to, ...rest) { this.__to = to; return connect.call(this, to, ...rest); };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    log.push({ op: "start", t: clock(), length: this.buffer.duration,
               gain: this.__to && this.__to.gain ? this.__to.gain.value : null,
               running: this.context.state });
    return start.apply(this, a);
  };
  const stop = AudioScheduledSourceNode.prototype.stop;
  AudioScheduledSourceNode.prototype.stop = function (...a) {
    log.push({ op: "stop", t: clock(), length: this.buffer ? this.buffer.duration : null });
    return stop.apply(this, a);
  };
})();
"""

# True once the music is decoded. The page decodes the music only after the
# player's first gesture allows sound (or, after it, when the music comes):
# a test that pins the music's start to its pass waits for this after the
# gesture, as the passes it drives run faster than the browser decodes.
MUSIC_READY = "quarvelAssets.sound(8) && quarvelAssets.sound(8).state === 'ready'"

# Sounds that play on as far as the page can tell: a source never reports
# its end to the page. The sounds play in real time while the test drives
# the passes at its own pace, so without this whether a sound is still
# playing when the game plays it again would depend on how fast the test
# runs, not on the passes between.
SOUNDS_HELD = """
(() => {
  Object.defineProperty(AudioScheduledSourceNode.prototype, "onended",
                        { set(fn) { this.__onended = fn; }, get() { return this.__onended || null; },
                          configurable: true });
})();
"""

# The page hidden and shown again as a browser does it (headless Chromium
# never hides a page): __visibility(false) hides it. The page's calls to
# suspend and resume its audio are logged in __audio_state.
VISIBILITY = """
(() => {
  let hidden = false;
  Object.defineProperty(Document.prototype, "hidden", { get: () => hidden, configurable: true });
  Object.defineProperty(Document.prototype, "visibilityState",
                        { get: () => (hidden ? "hidden" : "visible"), configurable: true });
  window.__visibility = (visible) => {
    hidden = !visible;
    document.dispatchEvent(new Event("visibilitychange"));
  };
  const log = window.__audio_state = [];
  for (const name of ["suspend", "resume"]) {
    const real = AudioContext.prototype[name];
    AudioContext.prototype[name] = function (...a) { log.push(name); return real.apply(this, a); };
  }
})();
"""

# What is drawn on which canvas: for each canvas (by its id, the page's own
# "screen", else "offscreen"), the draws and the pixels they cover (their
# destination rectangles, in the units they were given in, cut to a clip
# made of rectangles, a pixel in two of them counted twice), since the test last set
# window.__draws = {}.
DRAW_SPY = """
(() => {
  window.__draws = {};
  const P = CanvasRenderingContext2D.prototype;
  // A rectangle in device pixels through the context's transform (scales and moves only).
  const device = (ctx, x, y, w, h) => {
    const m = ctx.getTransform();
    return [m.a * x + m.e, m.d * y + m.f, m.a * w, m.d * h];
  };
  const count = (ctx, x, y, w, h) => {
    const key = ctx.canvas.id || "offscreen", log = window.__draws;
    const c = log[key] || (log[key] = { calls: 0, pixels: 0 });
    c.calls++;
    let area = Math.abs(w * h);
    if (ctx.__clip) {
      const [dx, dy, dw, dh] = device(ctx, x, y, w, h), m = ctx.getTransform();
      area = 0;
      for (const [cx, cy, cw, ch] of ctx.__clip) {
        const iw = Math.max(0, Math.min(dx + dw, cx + cw) - Math.max(dx, cx));
        const ih = Math.max(0, Math.min(dy + dh, cy + ch) - Math.max(dy, cy));
        area += (iw * ih) / Math.abs(m.a * m.d);
      }
    }
    c.pixels += area;
  };
  const wrap = (name, before) => {
    const real = P[name];
    P[name] = function (...a) { before(this, a); return real.apply(this, a); };
  };
  wrap("drawImage", (ctx, a) => {
    if (a.length === 9) count(ctx, a[5], a[6], a[7], a[8]);
    else if (a.length === 5) count(ctx, a[1], a[2], a[3], a[4]);
    else count(ctx, a[1], a[2], a[0].width, a[0].height);
  });
  wrap("fillRect", (ctx, a) => count(ctx, ...a));
  wrap("beginPath", (ctx) => { ctx.__path = []; });
  wrap("rect", (ctx, a) => { (ctx.__path || (ctx.__path = [])).push(device(ctx, ...a)); });
  wrap("clip", (ctx) => { ctx.__clip = ctx.__path; });
  wrap("save", (ctx) => { (ctx.__clips || (ctx.__clips = [])).push(ctx.__clip); });
  wrap("restore", (ctx) => { if (ctx.__clips && ctx.__clips.length) ctx.__clip = ctx.__clips.pop(); });
})();
"""

# The page's calls of WebAssembly.compileStreaming (the module compiled
# while it downloads).
STREAM_SPY = """
(() => {
  const real = WebAssembly.compileStreaming;
  window.__streamed = 0;
  WebAssembly.compileStreaming = function (...a) { window.__streamed++; return real.apply(this, a); };
})();
"""

# Every "quarvel-progress" event, in order.
PROGRESS_LOG = """
(() => {
  window.__progress = [];
  addEventListener("quarvel-progress", (e) => window.__progress.push(
      Object.assign({ afterFirstFrame: performance.getEntriesByName("quarvel-first-frame").length > 0 }, e.detail)));
})();
"""

# The page's console warnings and errors and its uncaught errors, kept in
# window.__messages: for WebKit, whose WebDriver shows no console.
# A touch screen as the page sees one: Chromium emulates it (hasTouch);
# Firefox ESR and WebKitGTK under WebDriver have no such switch, so their
# pages are told through the same media queries a phone answers: no hover,
# a coarse pointer, touch points. (Taps are real touch pointer events in
# every engine.)
TOUCH_SCREEN = """
(() => {
  const own = window.matchMedia.bind(window);
  const touch = { "(hover: none)": true, "(pointer: coarse)": true, "(hover: hover)": false, "(pointer: fine)": false };
  window.matchMedia = (query) => {
    const parts = query.split(/\\s+and\\s+/).map((q) => q.trim());
    if (!parts.every((q) => q in touch)) return own(query);
    const real = own(query);
    return new Proxy(real, { get: (t, k) => (k === "matches" ? parts.every((q) => touch[q])
                                                            : (typeof t[k] === "function" ? t[k].bind(t) : t[k])) });
  };
  Object.defineProperty(Navigator.prototype, "maxTouchPoints", { get: () => 5 });
})();
"""

MESSAGES = """
(() => {
  const kept = window.__messages = [];
  for (const [name, as] of [["error", "error"], ["warn", "warning"]]) {
    const real = console[name];
    console[name] = function (...a) { kept.push(`${as}: ${a.map(String).join(" ")}`); return real.apply(this, a); };
  }
  addEventListener("error", (e) => kept.push(`pageerror: ${e.message}`));
  addEventListener("unhandledrejection", (e) => kept.push(`pageerror: ${e.reason && e.reason.message || e.reason}`));
})();
"""


# Every file of the site's asset list has arrived and nothing is waited for.
ALL_LOADED = ("(() => { const p = typeof quarvelAssets === 'object' && quarvelAssets.progress();"
              " return !!p && p.allTotal > 0 && p.allLoaded === p.allTotal && !quarvelAssets.pending; })()")


class Run:
    """A page whose ticks and chance the test controls (FAKE_TICKS and
    FIXED_RANDOM): passes run only when the test advances the clock.

    By default it starts the game and waits until every file of the site
    has arrived: the first tick runs the first pass, whose frame waits for
    its images; the tick after their arrival draws it, and it is shown a few
    tasks later (`first`, the page time of that tick: the next pass comes
    one period later). With
    `loaded=False` only the first tick is waited for."""

    def __init__(self, browser, hz=60, loaded=True):
        self.b = browser
        self.ms = 1000.0 / hz
        self.b.wait_for("window.__ticks.callbacks.length > 0", what="the game's first display tick")
        self.first = None
        if loaded:
            self.ticks(1)
            self.b.wait_for("!quarvelAssets.pending", timeout=60, what="the first frame's images")
            self.first = self.ticks(1)
            # (drawn over a few tasks of its own, then shown, with no tick needed)
            self.b.wait_for("performance.getEntriesByName('quarvel-first-frame').length > 0", timeout=10,
                            what="the first frame, shown once its images had arrived")
            self.b.wait_for(ALL_LOADED, timeout=60, what="every image and sound of the site")

    def ticks(self, n=1):
        return self.b.js(f"window.__advance({int(n)}, {self.ms})")

    def now(self):
        return self.b.js("window.__ticks.now")

    def passes(self, n=1):
        """n display ticks at 60 Hz: n passes when nothing holds them back."""
        self.ticks(n)

    def wait_ms(self, ms):
        """Ticks for `ms` milliseconds of page time (a handler's sleep)."""
        self.ticks(int(np.ceil(ms / self.ms)) + 1)


def picture_word(n):
    """The random word that makes mm_random(105, 1) give picture n."""
    return n - 1


def pivot_words(c, r):
    """The random words that make the shuffle pick pivot (c, r)."""
    return [c - 1, r - 1]
