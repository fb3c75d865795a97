"""Shared pieces of the browser tests: the built site served on a free
localhost port, Debian's Chromium driven through puppeteer-core (browser.cjs),
test-only init scripts that make the page's clock, chance and canvases
reachable (page_control.py); the verdicts, the layout and the composition are those of the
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

# What the tests put into the page (init scripts, Run): the tests reach
# them here, as w.NAME.
from page_control import (  # noqa: E402,F401
    ALL_LOADED, CANVASES, DRAW_SPY, FAKE_TICKS, FIXED_RANDOM, MESSAGES, MUSIC_READY, PROGRESS_LOG, SOUNDS_HELD,
    SOUND_SPY, STREAM_SPY, TOUCH_SCREEN, VISIBILITY, Run, picture_word, pivot_words)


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

class Site:
    """The site folder served on a free port. `mounts` maps a path prefix
    ("bench/") to another folder. `fault(path, *answers)` makes the next
    requests for `path` fail, one answer each: an HTTP status (404), "cut"
    (the right length announced, a third of it sent, the connection closed)
    or "garbage" (bytes that are not the file). `requests` lists the paths
    asked for; `sent` every write to a connection: (wall-clock seconds,
    bytes, path), headers included."""

    def __init__(self, folder, mounts=None, inject=None):
        self.folder = folder
        self.mounts = mounts or {}
        self.inject = inject
        self.faults = {}
        self.requests = []
        self.sent = []
        self.lock = threading.Lock()
        self.port = 0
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
        scripts = "".join(f"<script>{s}</script>\n" for s in self.inject).encode()
        html = html.replace(b"<head>\n", b"<head>\n" + scripts, 1)
        if name != "sw.js":
            return html
        with open(os.path.join(self.folder, "index.html"), "rb") as file:
            old = hashlib.sha256(file.read()).hexdigest().encode()
        with open(os.path.join(self.folder, "sw.js"), "rb") as file:
            return file.read().replace(old, hashlib.sha256(html).hexdigest().encode())

    def fault(self, path, *answers):
        with self.lock:
            self.faults.setdefault(path, []).extend(answers)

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
                 init=(), chromium_args=(), goto=True, profile=None, site=None, mounts=None):
        """`viewport`: CSS pixels (default: the game's screen at one CSS pixel
        a game pixel at (0, 0), and the room for the fullscreen button beside
        it). `profile`: a folder for a persistent browser profile (service
        workers, installability). `site`: another folder to serve; `mounts`
        more folders under path prefixes (see Site)."""
        self.args = args
        self.engine = getattr(args, "engine", "chromium")
        if viewport is None:
            width, height = Layout(args.generated).screen
            viewport = (width + self.BUTTON_ROOM, height)
        init = [CANVASES, *init]
        if touch and self.engine != "chromium":
            init = [TOUCH_SCREEN, *init]
        if self.engine == "webkit":
            init = [MESSAGES, *init]
        self.site = Site(site or args.site, mounts, inject=init if self.engine == "webkit" else None)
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

    def __exit__(self, *exc):
        self.close()
        return False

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
        """A mouse click on a point of the landscape screen."""
        self.move(*self.screen_point(x, y))
        self.down()
        time.sleep(0.1)
        self.up()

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
