"""Shared pieces of the browser tests: the built site served on a free
localhost port, Debian's Chromium driven through puppeteer-core (browser.cjs),
test-only init scripts that make the page's clock, chance and canvases
reachable; the verdicts, the layout and the composition are those of the
desktop tests (tests/e2e: harness.py, layout.py, frames.py).

Every test script runs as `/usr/bin/python3 -B script.py --site DIR
--node-modules DIR --assets DIR --generated DIR --out DIR`.
"""

import argparse
import base64
import functools
import hashlib
import http.server
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import frames as f  # noqa: E402,F401  (the desktop tests' composition and comparison)
import harness as h  # noqa: E402  (verdicts)
from assets import Assets  # noqa: E402,F401
from layout import Layout, generated_folder  # noqa: E402

check = h.check
log = h.log
Failure = h.Failure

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

# Every refusal of the page's Content-Security-Policy, kept in
# window.__violations: the page's own files never meet one.
VIOLATIONS = """
(() => {
  const kept = window.__violations = [];
  addEventListener("securitypolicyviolation", (e) => kept.push(
      { directive: e.effectiveDirective || e.violatedDirective, blocked: e.blockedURI, sample: e.sample || "",
        source: e.sourceFile || "", line: e.lineNumber || 0 }), true);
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

# --------------------------------------------------------------------------
# command line

# The three engines a player may bring: Chromium's Blink, Firefox's Gecko
# and Safari's WebKit.
ENGINES = ("chromium", "firefox", "webkit")

def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--site", required=True, help="the built site folder (index.html, quarvel.wasm)")
    p.add_argument("--node-modules", dest="node_modules", required=True, help="folder holding puppeteer-core")
    p.add_argument("--assets", required=True, help="the assets/ folder")
    p.add_argument("--generated", help="the build's generated/ folder (layout-landscape.json); by default "
                                       "the one of the build holding --site")
    p.add_argument("--out", required=True, help="folder for screenshots and compositions")
    p.add_argument("--engine", choices=ENGINES, default="chromium",
                   help="the browser: Debian's chromium, firefox-esr or WebKitGTK (webkit2gtk-driver)")
    args = p.parse_args()
    args.generated = generated_folder(args, os.path.abspath(args.site))
    for name in ("site", "node_modules", "assets", "generated", "out"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    os.makedirs(args.out, exist_ok=True)
    return args


def run_main(body):
    """Like the desktop tests: a clear verdict, exit status 1 on a failure."""
    h.run_main(body, parse_args)


# --------------------------------------------------------------------------
# the site on localhost

def csp_hash(text):
    """An inline script's or style's hash as a Content-Security-Policy names it."""
    return "'sha256-" + base64.b64encode(hashlib.sha256(text).digest()).decode() + "'"


def policy(html):
    """The page's Content-Security-Policy (its meta element's content), by directive."""
    m = re.search(rb'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', html)
    if not m:
        return None
    return {d.split()[0]: d.split()[1:] for d in m.group(1).decode().split(";") if d.strip()}


def with_scripts(html, scripts):
    """The page with `scripts` inline first in its head, its policy allowing
    them by their hashes: the page as the build would write it with them."""
    tags = "".join(f"<script>{s}</script>\n" for s in scripts).encode()
    html = html.replace(b"<head>\n", b"<head>\n" + tags, 1)
    hashes = " ".join(csp_hash(s.encode()) for s in scripts).encode()
    return re.sub(rb"(http-equiv=\"Content-Security-Policy\" content=\"[^\"]*script-src [^;\"]*)",
                  lambda m: m.group(1) + b" " + hashes, html, count=1)


class Site:
    """The site folder served on a free port. `mounts` maps a path prefix
    ("bench/") to another folder. `fault(path, *answers)` makes the next
    requests for `path` fail, one answer each: an HTTP status (404), "cut"
    (the right length announced, a third of it sent, the connection closed)
    or "garbage" (bytes that are not the file). `hold(path, before, until)`
    sends the next answer for `path` in two pieces: up to the bytes
    `before` (or up to that offset), and the rest once the browser asks
    for `until` or the test calls `release(until)`. `requests`
    lists the paths asked for; `sent` every write to a connection:
    (wall-clock seconds, bytes, path), headers included."""

    def __init__(self, folder, mounts=None, inject=None, port=0):
        self.folder = folder
        self.mounts = mounts or {}
        self.inject = inject
        self.faults = {}
        self.holds = {}  # path -> (before, until, an Event)
        self.released_by = {}  # until -> the Events its request sets
        self.requests = []
        self.sent = []
        self.lock = threading.Lock()
        self.port = port
        self.open()
        self.url = f"http://127.0.0.1:{self.port}/"

    def open(self):
        """Serves (again, on the same port)."""
        handler = functools.partial(_Handler, site=self, directory=self.folder)
        self.server = _Server(("127.0.0.1", self.port), handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def page(self, name):
        """index.html with the `inject` scripts first in its head, or sw.js
        holding that index.html's hash: the site as if built with them (a
        browser without init scripts). None for the other files."""
        if not self.inject or name not in ("", "index.html", "sw.js"):
            return None
        with open(os.path.join(self.folder, "index.html"), "rb") as file:
            html = file.read()
        html = with_scripts(html, self.inject)
        if name != "sw.js":
            return html
        with open(os.path.join(self.folder, "index.html"), "rb") as file:
            old = hashlib.sha256(file.read()).hexdigest().encode()
        with open(os.path.join(self.folder, "sw.js"), "rb") as file:
            return file.read().replace(old, hashlib.sha256(html).hexdigest().encode())

    def fault(self, path, *answers):
        with self.lock:
            self.faults.setdefault(path, []).extend(answers)

    def hold(self, path, before, until, patience=60):
        """(`patience`: seconds after which the rest is sent anyway.)"""
        with self.lock:
            self.holds[path] = (before, until, threading.Event(), patience)

    def release(self, until):
        """Sends the rest of the answers held until `until` now, as if the
        browser had asked for it: how many there were (none before the held
        request has come)."""
        with self.lock:
            awaited = self.released_by.pop(until, [])
        for go in awaited:
            go.set()
        return len(awaited)

    def next_fault(self, path):
        with self.lock:
            self.requests.append(path)
            queue = self.faults.get(path)
            return queue.pop(0) if queue else None

    def bytes_sent(self, before=None):
        """Bytes written to the browser (before wall-clock time `before`)."""
        with self.lock:
            return sum(n for t, n, _ in self.sent if before is None or t < before)

    def stop(self):
        """Serves no more: a browser's requests find nothing listening."""
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


class _Counted:
    """A connection's output, each write counted in its site's `sent`."""

    def __init__(self, out, handler):
        self._out, self._handler = out, handler

    def write(self, data):
        n = self._out.write(data)
        site = self._handler.site
        with site.lock:
            site.sent.append((time.time(), len(data), getattr(self._handler, "path", "")))
        return n

    def __getattr__(self, name):
        return getattr(self._out, name)


class _Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser closed while a file was on its way: nothing to report.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


class _Handler(http.server.SimpleHTTPRequestHandler):
    # The types the page's streaming compile and decoders rely on, whatever
    # this machine's mime.types says.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webp": "image/webp", ".ogg": "audio/ogg",
                      ".json": "application/json", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def __init__(self, *a, site, **k):
        self.site = site
        super().__init__(*a, **k)

    def setup(self):
        super().setup()
        self.wfile = _Counted(self.wfile, self)

    def translate_path(self, path):
        for prefix, folder in sorted(self.site.mounts.items(), key=lambda m: -len(m[0])):
            if path.startswith("/" + prefix):
                rest = path[len(prefix) + 1:].split("?", 1)[0].split("#", 1)[0]
                return os.path.join(folder, *[p for p in rest.split("/") if p not in ("", ".", "..")])
        return super().translate_path(path)

    def do_GET(self):
        path = self.path.split("?")[0].lstrip("/")
        fault = self.site.next_fault(path)
        with self.site.lock:
            held = self.site.holds.pop(path, None)
            if held:
                self.site.released_by.setdefault(held[1], []).append(held[2])
            awaited = self.site.released_by.pop(path, [])
        for go in awaited:
            go.set()
        if held:
            return self.held(path, *held)
        if awaited and not os.path.isfile(self.translate_path(self.path)):
            self.send_response(204)
            self.end_headers()
            return
        page = self.site.page(path)
        if fault is None and page is not None:
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path or "index.html"))
            self.send_header("Content-Length", str(len(page)))
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            self.wfile.write(page)
            return
        if fault is None:
            return super().do_GET()
        if fault == "garbage":
            data = b"\0asm" + bytes(range(256)) * 64
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            return
        if fault == "cut":
            with open(os.path.join(self.site.folder, path), "rb") as file:
                data = file.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:len(data) // 3])
            self.wfile.flush()
            self.close_connection = True
            return
        self.send_error(fault)

    def held(self, path, before, until, go, patience):
        """The page in two pieces, the second once the browser asks for
        `until` (answered 204 when the site has no such file)."""
        page = self.site.page(path)
        if page is None:
            with open(os.path.join(self.site.folder, path or "index.html"), "rb") as file:
                page = file.read()
        cut = before if isinstance(before, int) else page.index(before)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path or "index.html"))
        self.send_header("Content-Length", str(len(page)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(page[:cut])
        self.wfile.flush()
        go.wait(patience)  # (a browser that never asks: the rest comes anyway, and the test says what it missed)
        self.wfile.write(page[cut:])

    def log_message(self, *a):
        pass


# --------------------------------------------------------------------------
# the browser

class Browser:
    """A browser with one page, driven through browser.cjs: the engine of
    the command line (--engine), Chromium by default. Use as a context
    manager; it serves the site itself.

    WebKit's WebDriver runs no script before the page's own: its init
    scripts come in the page itself (Site.inject), and offline is the
    server closed."""

    # The page beside the screen keeps 48 CSS pixels for the fullscreen button.
    BUTTON_ROOM = 48

    def __init__(self, args, viewport=None, scale=1, touch=False, mobile=False,
                 init=(), chromium_args=(), goto=True, profile=None, site=None, mounts=None, port=0):
        """`viewport`: CSS pixels (default: the game's screen at one CSS pixel
        a game pixel at (0, 0), and the room for the fullscreen button beside
        it). `profile`: a folder for a persistent browser profile (service
        workers, installability). `site`: another folder to serve; `mounts`
        more folders under path prefixes (see Site). `port`: serve on that
        one (the same origin again: a profile's storage is the origin's)."""
        self.args = args
        self.engine = getattr(args, "engine", "chromium")
        if viewport is None:
            width, height = Layout(args.generated).screen
            viewport = (width + self.BUTTON_ROOM, height)
        init = [VIOLATIONS, CANVASES, *init]
        if touch and self.engine != "chromium":
            init = [TOUCH_SCREEN, *init]
        if self.engine == "webkit":
            init = [MESSAGES, *init]
        self.site = Site(site or args.site, mounts, inject=init if self.engine == "webkit" else None, port=port)
        here = os.path.dirname(os.path.abspath(__file__))
        self.proc = subprocess.Popen(["node", os.path.join(here, "browser.cjs"), args.node_modules],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        try:
            self.call("launch", engine=self.engine, viewport={"width": viewport[0], "height": viewport[1]},
                      scale=scale, touch=touch, mobile=mobile, init=init, args=list(chromium_args),
                      profile=profile)
            if goto:
                self.goto()
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, kind, *exc):
        try:
            if kind is None:
                # (whatever the test did, the page's own files kept to its policy)
                refused = self.violations()
                check(not refused, f"the page's policy refused: {refused}")
        finally:
            self.close()
        return False

    def violations(self):
        """The refusals of the page's policy since the page opened, or since
        the last call (none when the page holds no catcher: a page not the game's)."""
        return self.js("window.__violations ? window.__violations.splice(0) : []")

    def close(self):
        if self.proc and self.proc.poll() is None:
            try:
                self.call("close")
                self.proc.stdin.close()
                self.proc.wait(timeout=10)
            except Exception:
                self.proc.kill()
                self.proc.wait()
        self.site.stop()

    def kill(self):
        """The browser killed without warning, as a phone's system or a
        crash ends it: every process of its tree stopped, then SIGKILLed
        (no event reaches the page). The tree is walked in /proc from the
        main process: its helpers do not all name the profile."""
        root = self.call("pid")
        check(root, "the browser's main process is not known")
        tree = process_tree(root)
        for sig in (signal.SIGSTOP, signal.SIGKILL):
            for pid in tree:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
        for pid in tree:
            while os.path.exists(f"/proc/{pid}") and _state(pid) not in ("Z", "X", None):
                time.sleep(0.02)
        self.proc.kill()
        self.proc.wait()
        self.site.stop()
        return tree

    def call(self, op, **req):
        req["op"] = op
        self.proc.stdin.write(json.dumps(req) + "\n")
        line = self.proc.stdout.readline()
        if not line:
            raise Failure(f"the browser bridge ended during {op}")
        answer = json.loads(line)
        if not answer["ok"]:
            raise Failure(f"{op} failed in the browser: {answer['error']}")
        return answer.get("value")

    def goto(self, path="", until="load"):
        self.call("goto", url=self.site.url + path, until=until)

    def reload(self):
        self.call("reload")

    def restart(self, path=""):
        """The game started again: its page closed, a new one opened."""
        self.call("restart", url=self.site.url + path)

    def open_tab(self, path=""):
        """Another tab of the game, driven from now on; its index."""
        return self.call("open_tab", url=self.site.url + path)

    def tab(self, index):
        """Back to tab `index` (0 the first), in front."""
        self.call("tab", index=index)

    def cdp(self, method, **params):
        """A Chrome DevTools Protocol command for the page."""
        return self.call("cdp", method=method, params=params)

    def offline(self, offline=True):
        """The network cut (WebKit: the site's server closed) or back."""
        if self.engine != "webkit":
            self.call("offline", offline=offline)
        elif offline:
            self.site.stop()
        elif not self.site.server:
            self.site.open()

    def click(self, selector):
        self.call("click", selector=selector)

    def first_frame(self, timeout=30):
        self.wait_for("performance.getEntriesByName('quarvel-first-frame').length > 0", timeout,
                      "the game's first frame")

    def js(self, expression):
        return self.call("eval", js=expression)

    def throttle(self, kbit=1600, latency_ms=150):
        """The page's connection slowed as a phone's (1.6 Mbps, 150 ms) from now on."""
        self.cdp("Network.enable")
        self.cdp("Network.emulateNetworkConditions", offline=False, latency=latency_ms,
                 downloadThroughput=kbit * 1000 / 8, uploadThroughput=kbit * 1000 / 8)

    def wait_for(self, expression, timeout=20, what=None):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.js(expression)
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f"waited {timeout} s for {what or expression}")

    # -- input, in CSS pixels of the page
    def move(self, x, y):
        self.call("mouse", method="move", args=[x, y])

    def down(self):
        self.call("mouse", method="down", args=[])

    def up(self):
        self.call("mouse", method="up", args=[])

    def tap(self, x, y):
        self.call("tap", x=x, y=y)

    def screen_point(self, x, y):
        """Where a point of the landscape screen (1024 pixels wide) is on
        the page, wherever and however large the page shows it."""
        left, top, scale = self.js("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                                   " return [r.left, r.top, r.width / 1024]; })()")
        return left + x * scale, top + y * scale

    def click_screen(self, x, y):
        """A mouse click on a point of the landscape screen: moved there,
        pressed and released in one go, as a touchpad's tap arrives (the
        game takes a press let go within a pass). A press held for a time of
        the test's clock would, on a busy machine, outlast a latched
        button's repeat (13 passes) and act twice."""
        self.call("mouse", method="click", args=list(self.screen_point(x, y)))

    def key(self, method, name):
        self.call("keyboard", method=method, args=[name])

    def front(self):
        """The page's tab brought to the front, with the focus."""
        self.call("front")

    def screenshot(self, path):
        self.call("screenshot", path=path)

    def console(self):
        """Console warnings and errors and page errors since the last call."""
        return self.call("messages")

    # -- pixels
    def shown_differs(self, tolerance=0):
        """Where the page's canvas differs from a copy of the whole screen
        drawn there through the page's own mapping and scaling (frames are
        shown in parts: the parts must add up to the whole): "" if nowhere.
        Differences up to `tolerance` are let pass."""
        return self.js("""(() => {
            const tolerance = TOLERANCE;
            const view = document.getElementById('screen'), screen = window.__canvases[0];
            const ctx = view.getContext('2d');
            const whole = new OffscreenCanvas(view.width, view.height).getContext('2d');
            whole.imageSmoothingEnabled = ctx.imageSmoothingEnabled;
            whole.imageSmoothingQuality = ctx.imageSmoothingQuality;
            whole.setTransform(view.width / screen.width, 0, 0, view.height / screen.height, 0, 0);
            whole.drawImage(screen, 0, 0);
            const copy = new OffscreenCanvas(view.width, view.height).getContext('2d');
            copy.drawImage(view, 0, 0);
            const a = whole.getImageData(0, 0, view.width, view.height).data;
            const b = copy.getImageData(0, 0, view.width, view.height).data;
            let n = 0, largest = 0, x0 = view.width, y0 = view.height, x1 = -1, y1 = -1;
            for (let i = 0; i < a.length; i++) {
                if (Math.abs(a[i] - b[i]) <= tolerance) continue;
                n++;
                largest = Math.max(largest, Math.abs(a[i] - b[i]));
                const p = i >> 2, x = p % view.width, y = (p - x) / view.width;
                x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
            }
            return n ? `${n} bytes differ by up to ${largest}, in device pixels x ${x0}..${x1}, y ${y0}..${y1}` : "";
        })()""".replace("TOLERANCE", str(tolerance)))

    def pixels(self, which="screen"):
        """RGB array of the off-screen screen of the game's size ('screen')
        or of the canvas on the page ('view')."""
        target = "window.__canvases[0]" if which == "screen" else "document.getElementById('screen')"
        w, hgt, data = self.js(f"""(() => {{
            const c = {target};
            // Read through a copy: the page's canvases are never read back themselves.
            const copy = new OffscreenCanvas(c.width, c.height).getContext('2d');
            copy.drawImage(c, 0, 0);
            const d = copy.getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
            return [c.width, c.height, btoa(s)];
        }})()""")
        rgba = np.frombuffer(base64.b64decode(data), dtype=np.uint8).reshape(hgt, w, 4)
        return rgba[..., :3].copy()


def _state(pid):
    try:
        with open(f"/proc/{pid}/stat") as file:
            return file.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return None


def process_tree(root):
    """`root` and every process descended from it."""
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as file:
                ppid = int(file.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(name))
    tree, todo = [], [root]
    while todo:
        pid = todo.pop()
        tree.append(pid)
        todo.extend(children.get(pid, []))
    return tree


# The game kept on the device (host/storage.js): the record's bytes as a
# list, or null; `put(value)` and `clear()` write it as another build, a
# fault or another program might have.
KEPT_RECORD = """new Promise((resolve, reject) => {
    const open = indexedDB.open("quarvel", 1);
    open.onupgradeneeded = () => open.result.createObjectStore("kept");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
        const db = open.result, get = db.transaction("kept").objectStore("kept").get("game");
        get.onsuccess = () => {
            db.close();
            const v = get.result;
            resolve(v === undefined ? null : ArrayBuffer.isView(v) ? Array.from(new Uint8Array(v.buffer, v.byteOffset, v.byteLength))
                    : v instanceof ArrayBuffer ? Array.from(new Uint8Array(v)) : { other: String(v).slice(0, 80) });
        };
    };
})"""


def put_kept(value_js):
    """A script that writes the JavaScript value `value_js` as the kept record."""
    return f"""new Promise((resolve, reject) => {{
        const open = indexedDB.open("quarvel", 1);
        open.onupgradeneeded = () => open.result.createObjectStore("kept");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {{
            const db = open.result, tx = db.transaction("kept", "readwrite", {{ durability: "strict" }});
            tx.objectStore("kept").put({value_js}, "game");
            tx.oncomplete = () => {{ db.close(); resolve(true); }};
            tx.onerror = () => reject(tx.error);
        }};
    }})"""


# How many writes of the kept game the page has completed.
KEPT_WRITES = "(performance.getEntriesByName('quarvel-kept')[0] || { detail: 0 }).detail"


def decode_kept(b):
    """The kept game's bytes (format 1) as a dict, or None."""
    if not b or len(b) != 40 or b[0] != 0xA1:
        return None
    return {"picture": b[1], "level": b[2], "sound_on": bool(b[3] & 1), "target_full": bool(b[3] & 2),
            "in_play": bool(b[3] & 4), "board": np.array(b[4:], dtype=np.int64).reshape(6, 6)}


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
            # (a run after "Play again" is on the same page as the first: its own frame is one more)
            shown = self.b.js("performance.getEntriesByName('quarvel-first-frame').length")
            self.ticks(1)
            self.b.wait_for("!quarvelAssets.pending", timeout=60, what="the first frame's images")
            self.first = self.ticks(1)
            # (drawn over a few tasks of its own, then shown, with no tick needed)
            self.b.wait_for(f"performance.getEntriesByName('quarvel-first-frame').length > {shown}", timeout=30,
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

    def click(self, x, y, passes=40):
        """The mouse to (x, y), pressed for one pass and let go, then
        `passes` more passes."""
        self.b.move(x, y)
        self.passes(2)
        self.b.down()
        self.passes(1)
        self.b.up()
        self.passes(passes)


def picture_word(n):
    """The random word that makes mm_random(105, 1) give picture n."""
    return n - 1


def pivot_words(c, r):
    """The random words that make the shuffle pick pivot (c, r)."""
    return [c - 1, r - 1]
