// WebKitGTK, Safari's engine, behind the requests of browser.cjs: Debian's
// WebKitWebDriver (package webkit2gtk-driver) speaks WebDriver classic over
// plain HTTP and drives MiniBrowser in a virtual X display of its own
// (Xvfb). A small client on Node's http: no more is needed than a dozen
// commands, and puppeteer-core has no WebDriver classic.
//
// What WebDriver classic cannot do, and what is done instead:
// - scripts before the page's own (evaluateOnNewDocument): the test's server
//   puts them into the page (web_harness.py, Site.inject);
// - the console: a catcher put into the page with the scripts keeps its
//   warnings and errors (web_harness.py, MESSAGES);
// - offline: the test's server closes (web_harness.py);
// - a device pixel ratio and a mobile viewport: not offered; the window is
//   sized so that the page gets the viewport asked for (at least 447 CSS
//   pixels wide: MiniBrowser's window is no narrower).
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const net = require("net");
const readline = require("readline");

const DRIVER = "/usr/bin/WebKitWebDriver";
const MINIBROWSER = [
  "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
  "/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
  "/usr/libexec/webkit2gtk-4.1/MiniBrowser",
  "/usr/lib/x86_64-linux-gnu/webkitgtk-6.0/MiniBrowser",
  "/usr/lib/aarch64-linux-gnu/webkitgtk-6.0/MiniBrowser",
];

let xvfb = null, wm = null, driver = null, port = 0, session = null;
let webProcessCrashed = false;  // MiniBrowser said the page's web process crashed
// The keys the tests press, as WebDriver names them.
const KEYS = { Enter: "\uE007", ArrowUp: "\uE013", ArrowLeft: "\uE012", ArrowRight: "\uE014", ArrowDown: "\uE015",
               Space: " ", Escape: "\uE00C" };
let pointer = [0, 0];  // where the mouse is (a press happens there)

function request(method, url, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? null : Buffer.from(JSON.stringify(body));
    const req = http.request({ host: "127.0.0.1", port, method, path: url,
                               headers: data ? { "Content-Type": "application/json; charset=utf-8",
                                                 "Content-Length": data.length } : {} }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => {
        let answer;
        try {
          answer = JSON.parse(Buffer.concat(chunks).toString("utf8") || "{}");
        } catch (e) {
          failed(`${method} ${url}: ${res.statusCode} ${Buffer.concat(chunks)}`).then(reject);
          return;
        }
        const value = answer.value;
        if (res.statusCode >= 400 || (value && value.error)) {
          failed(`${method} ${url}: ${value && value.error}: ${value && value.message}`).then(reject);
        } else {
          resolve(value);
        }
      });
    });
    req.on("error", reject);
    if (data) req.write(data);
    req.end();
  });
}

// A failed command, named for what it was. When the page's web process
// dies, the driver answers the script it was running with "Could not parse
// script result" (the answer it waited for never came, and an empty one is
// no JSON); MiniBrowser says why on its own pipe, a moment later.
// WebKitGTK 2.50's web process dies so now and then on a loaded machine: an
// assertion of its own (SIGILL; the kernel logs "trap invalid opcode" in
// libwebkit2gtk-4.1, always at one of the same two places, on the page's
// thread or a worker's). A page of thirty lines that only makes and draws
// ImageBitmaps, six copies side by side, lost its web process within a
// minute, in a worker or on the page's own thread alike.
async function failed(message) {
  if (!webProcessCrashed) await sleep(500);
  return new Error(webProcessCrashed ? `WebKit's web process crashed (MiniBrowser: "WebProcess CRASHED"): ${message}`
                                     : message);
}

const command = (method, what, body) => request(method, `/session/${session}${what}`, body);

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const p = server.address().port;
      server.close(() => resolve(p));
    });
  });
}

// A virtual X display with a window manager (openbox), as a desktop: the
// window manager gives a new window the focus (without it the page never
// has it, and the game reads no input). Its number, once it is ready.
async function desktop() {
  const display = await new Promise((resolve, reject) => {
    xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "2400x2400x24", "-nolisten", "tcp", "-noreset"],
                 { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    let text = "";
    xvfb.stdio[3].on("data", (d) => {
      text += d;
      if (text.includes("\n")) resolve(text.trim());
    });
    xvfb.on("error", reject);
    xvfb.on("exit", (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
  wm = spawn("openbox", ["--sm-disable"], { stdio: "ignore", env: { ...process.env, DISPLAY: `:${display}` } });
  await sleep(300);
  return display;
}

// The display and its window manager closed.
function closeDesktop() {
  for (const p of [wm, xvfb]) if (p && p.exitCode === null) p.kill();
  wm = xvfb = null;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function startDriver(display) {
  port = await freePort();
  driver = spawn(DRIVER, [`--port=${port}`], { stdio: ["ignore", "pipe", "pipe"],
                                              env: { ...process.env, DISPLAY: `:${display}` } });
  // (QUARVEL_WEBKIT_LOG=1 shows what the driver and MiniBrowser say.)
  for (const stream of [driver.stdout, driver.stderr]) {
    readline.createInterface({ input: stream }).on("line", (line) => {
      if (line.includes("WebProcess CRASHED")) webProcessCrashed = true;
      if (process.env.QUARVEL_WEBKIT_LOG) process.stderr.write(`webkit: ${line}\n`);
    });
  }
  for (let i = 0; i < 100; i++) {
    try {
      const status = await request("GET", "/status");
      if (status && status.ready !== false) return;
    } catch (e) { /* not listening yet */ }
    await sleep(100);
  }
  throw new Error("WebKitWebDriver did not answer");
}

// The window sized so that the page's own viewport is `width` x `height`.
// The window takes a new size at once, the page a moment later (its web
// process hears of it): a reading taken between the two, the window's new
// size beside the page's old one, made the window too large (or a width
// below nothing). So the frame around the page (MiniBrowser's toolbar) is
// read before any change, and after the change the page itself is waited
// for until it has the size asked for.
async function fitViewport(width, height) {
  for (let i = 0; i < 2; i++) {
    const [w, h] = await evaluate("[innerWidth, innerHeight]");
    if (w === width && h === height) return;
    const rect = await command("GET", "/window/rect");
    await command("POST", "/window/rect", { width: rect.width + width - w, height: rect.height + height - h });
    // (a window manager may refuse a size: after 20 s the page's size is read afresh)
    const fitted = await evaluate(`new Promise((resolve) => {
      const check = () => {
        if (innerWidth !== ${width} || innerHeight !== ${height}) return;
        removeEventListener("resize", check);
        resolve(true);
      };
      addEventListener("resize", check);
      setTimeout(() => { removeEventListener("resize", check); resolve(false); }, 20000);
      check();
    })`);
    if (fitted) return;
  }
  const [w, h] = await evaluate("[innerWidth, innerHeight]");
  if (w !== width || h !== height) throw new Error(`WebKit's page is ${w} x ${h}, not ${width} x ${height}`);
}

// An expression evaluated in the page, a promise awaited, as puppeteer does.
// The expression is the driver's script itself, not a string handed to
// eval in the page: the page's Content-Security-Policy refuses eval, and
// the driver's own scripts are the only ones it lets through. A program of
// statements (not an expression) runs as a function's body, its value null.
async function evaluate(js) {
  const program = js.trim().replace(/;+$/, "");
  const run = (body) => command("POST", "/execute/async", {
    script: `const done = arguments[arguments.length - 1];
             Promise.resolve().then(() => ${body})
               .then((v) => done({ ok: true, v: v === undefined ? null : v }),
                     (e) => done({ ok: false, e: String(e) + " " + (e && e.stack || "") }));`,
    args: [],
  });
  // (which of the two, Node's own parser says, not a round trip refused)
  let expression = true;
  try {
    new Function(`return (\n${program}\n)`);
  } catch (e) {
    expression = false;
  }
  const answer = await run(expression ? `(\n${program}\n)` : `{\n${program}\n}`);
  if (!answer.ok) throw new Error(answer.e);
  return answer.v;
}

const actions = (source) => command("POST", "/actions", { actions: [source] });
const mouse = (steps) => actions({ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: steps });
const at = (x, y) => ({ type: "pointerMove", duration: 0, origin: "viewport", x: Math.round(x), y: Math.round(y) });

const ops = {
  async launch(req) {
    if (req.profile) { /* one session keeps one store of its own: its workers and caches last as long */ }
    const display = await desktop();
    await startDriver(display);
    const binary = MINIBROWSER.find((p) => fs.existsSync(p));
    if (!binary) throw new Error(`no MiniBrowser in ${MINIBROWSER.join(", ")} (package webkit2gtk-driver)`);
    const created = await request("POST", "/session", {
      capabilities: { alwaysMatch: {
        "webkitgtk:browserOptions": { binary, args: ["--automation"] },
        pageLoadStrategy: "normal",
      } },
    });
    session = created.sessionId;
    await command("POST", "/timeouts", { script: 120000, pageLoad: 120000 });
    await ops.viewport(req);
    return true;
  },
  async goto(req) { await command("POST", "/url", { url: req.url }); return true; },
  async reload() { await command("POST", "/refresh", {}); return true; },
  async restart(req) {
    // A new window for the game, the old one closed.
    const old = await command("GET", "/window");
    const made = await command("POST", "/window/new", { type: "window" });
    await command("POST", "/window", { handle: made.handle });
    await command("POST", "/window", { handle: old }).then(() => command("DELETE", "/window"));
    await command("POST", "/window", { handle: made.handle });
    await command("POST", "/url", { url: req.url });
    return true;
  },
  async cdp(req) { throw new Error(`${req.method}: the DevTools protocol is Chromium's only`); },
  async offline() { throw new Error("WebDriver classic has no offline switch: close the server instead"); },
  async click(req) {
    const [x, y] = await evaluate(`(() => { const r = document.querySelector(${JSON.stringify(req.selector)})
      .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
    pointer = [x, y];
    await mouse([at(x, y), { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }]);
    return true;
  },
  eval: (req) => evaluate(req.js),
  async mouse(req) {
    if (req.method === "move") {
      pointer = req.args.slice(0, 2);
      await mouse([at(...pointer)]);
    } else if (req.method === "down" || req.method === "up") {
      await mouse([{ type: req.method === "down" ? "pointerDown" : "pointerUp", button: 0 }]);
    } else if (req.method === "click") {
      // (puppeteer's mouse.click: moved, pressed and released in one go)
      pointer = req.args.slice(0, 2);
      await mouse([at(...pointer), { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }]);
    } else {
      throw new Error(`mouse.${req.method}: not offered for WebKit`);
    }
    return true;
  },
  async keyboard(req) {
    const value = KEYS[req.args[0]] || req.args[0];
    const steps = req.method === "down" ? [{ type: "keyDown", value }]
                : req.method === "up" ? [{ type: "keyUp", value }]
                : [{ type: "keyDown", value }, { type: "keyUp", value }];
    await actions({ type: "key", id: "keyboard", actions: steps });
    return true;
  },
  async tap(req) {
    await actions({ type: "pointer", id: "finger", parameters: { pointerType: "touch" },
                    actions: [at(req.x, req.y), { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] });
    return true;
  },
  async screenshot(req) {
    fs.writeFileSync(req.path, Buffer.from(await command("GET", "/screenshot"), "base64"));
    return true;
  },
  async viewport(req) {
    if ((req.scale || 1) !== 1) throw new Error("WebKit's WebDriver sets no device pixel ratio");
    await fitViewport(req.viewport.width, req.viewport.height);
    return true;
  },
  async other_tab() { throw new Error("other_tab: not offered for WebKit"); },
  // The page's one window is in front already: the window manager gave it the focus.
  async front() { return true; },
  // The page's own record (web_harness.py's MESSAGES).
  messages: () => evaluate("window.__messages ? window.__messages.splice(0) : ['error: no catcher in the page']"),
  async close() {
    if (session) await command("DELETE", "").catch(() => {});
    session = null;
    if (driver && driver.exitCode === null) driver.kill();
    driver = null;
    closeDesktop();
    return true;
  },
};

module.exports = { ops, desktop, closeDesktop };
