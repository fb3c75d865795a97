// A bridge from the Python browser tests to Debian's own browsers: one JSON
// request a line on stdin, one JSON answer a line on stdout. Chromium (over
// the DevTools protocol) and Firefox ESR (over WebDriver BiDi) are driven by
// puppeteer-core; WebKitGTK, Safari's engine, by its own WebKitWebDriver
// (WebDriver classic over HTTP, webkit.cjs) in a virtual X display. All on
// Debian's own Node.js (18 on Debian 12, 20 on 13); nothing downloads a
// browser.
//   node browser.cjs NODE_MODULES_DIR
"use strict";
const path = require("path");
const readline = require("readline");
const puppeteer = require(path.resolve(process.argv[2], "puppeteer-core"));
const webkit = require("./webkit.cjs");

let browser = null, page = null, cdp = null, engine = "chromium", offline = false;
let tabs = [];  // the game's tabs, when a test opened more than one
let launched = null;  // the launch request: every new page gets its viewport and scripts
const messages = [];  // console warnings and errors, page errors

const CHROMIUM_ARGS = [
  "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--force-color-profile=srgb",
];

const ops = {
  // A fresh browser, or with `profile` one with a profile on disk (service
  // workers, installability and the HTTP cache need one). `engine` is
  // "chromium" (the default) or "firefox".
  async launch(req) {
    launched = req;
    engine = req.engine || "chromium";
    if (engine === "webkit") {
      Object.assign(ops, webkit.ops);  // the same requests, answered by WebKitWebDriver
      return await webkit.ops.launch(req);
    }
    const options = {
      headless: true,
      defaultViewport: viewportOf(req),
      userDataDir: req.profile || undefined,
    };
    if (engine === "firefox") {
      Object.assign(options, { browser: "firefox", executablePath: req.executable || "/usr/bin/firefox-esr",
                               args: req.args || [] });
    } else {
      Object.assign(options, { executablePath: req.executable || "/usr/bin/chromium",
                               args: [...CHROMIUM_ARGS, ...(req.args || [])] });
    }
    browser = await puppeteer.launch(options);
    // Offline covers the service worker's own fetches too, as a phone's
    // flight mode does.
    browser.on("targetcreated", (target) => { if (offline) offlineTarget(target, true).catch(() => {}); });
    // Firefox over WebDriver BiDi never gives its first tab the focus
    // (document.hasFocus() stays false), but does give it to a tab opened
    // after: the game plays in one of those, as in a window in front.
    const pages = await browser.pages();
    if (engine === "firefox") {
      await newPage();
      for (const first of pages) await first.close();
    } else {
      await newPage(pages[0]);
    }
    return true;
  },
  // `until`: "load", "domcontentloaded", or "commit" (as soon as the page's
  // document has begun: its first script can run, its files still come).
  async goto(req) {
    const until = req.until === "commit" ? "domcontentloaded" : (req.until || "load");
    await page.goto(req.url, { waitUntil: until });
    return true;
  },
  async reload() { await page.reload({ waitUntil: "load" }); return true; },
  // The game started again: its page closed and a new one opened at `url`.
  // Answered once the page's document has begun: a start may reload itself
  // at once (a new version taking over), which a wait for "load" would
  // take for a navigation that never ends.
  async restart(req) {
    await page.close();
    await newPage();
    await page.goto(req.url, { waitUntil: "domcontentloaded" });
    return true;
  },
  async cdp(req) {
    if (engine !== "chromium") throw new Error(`${req.method}: the DevTools protocol is Chromium's only`);
    if (!cdp) cdp = await page.createCDPSession();
    return await cdp.send(req.method, req.params || {});
  },
  async offline(req) {
    offline = !!req.offline;
    await page.setOfflineMode(offline);
    if (engine === "chromium") {
      for (const target of new Set([...browser.targets(), ...cutWorkers.keys()])) await offlineTarget(target, offline);
    }
    return true;
  },
  async click(req) { await page.click(req.selector); return true; },
  async eval(req) { return await page.evaluate(req.js); },
  async mouse(req) { await page.mouse[req.method](...req.args); return true; },
  async keyboard(req) {
    // puppeteer sends "Enter" over WebDriver BiDi as the WebDriver key
    // U+E007, which is the keypad's Enter (code NumpadEnter); the main
    // keyboard's Return is U+E006.
    const args = engine === "firefox" && req.args[0] === "Enter" ? ["\uE006", ...req.args.slice(1)] : req.args;
    await page.keyboard[req.method](...args);
    return true;
  },
  async tap(req) { await page.touchscreen.tap(req.x, req.y); return true; },
  async screenshot(req) { await page.screenshot({ path: req.path }); return true; },
  async viewport(req) {
    launched = { ...launched, viewport: req.viewport };
    await page.setViewport(viewportOf(launched));
    return true;
  },
  // Another tab of the game (the same origin, the same storage), which the
  // requests from now on drive; `tab` with an index goes back to one
  // (0 the first), in front.
  async open_tab(req) {
    tabs.push(page);
    await newPage();
    await page.goto(req.url, { waitUntil: "load" });
    tabs.push(page);
    tabs = [...new Set(tabs)];
    return tabs.length - 1;
  },
  async tab(req) {
    page = tabs[req.index];
    cdp = null;
    await page.bringToFront();
    return true;
  },
  // Another tab in front (the game's page hidden), or the game's page back.
  async other_tab() { const other = await browser.newPage(); await other.bringToFront(); return true; },
  async front() { await page.bringToFront(); return true; },
  async messages() { return messages.splice(0); },
  // The browser's main process, whose tree a test may kill without warning.
  async pid() { return browser.process() ? browser.process().pid : null; },
  async close() {
    if (browser) await browser.close();
    browser = page = null;
    return true;
  },
};

function viewportOf(req) {
  return { width: req.viewport.width, height: req.viewport.height, deviceScaleFactor: req.scale || 1,
           hasTouch: !!req.touch, isMobile: !!req.mobile };
}

// A service worker's network cut (Chromium) through a session of its own,
// or restored by leaving that session: a session left attached to a worker
// now and then kept the worker, restarted for a later navigation, held at
// its start for good (the page then waited for it until its time ran out).
const cutWorkers = new Map();  // target -> its session
async function offlineTarget(target, on) {
  if (target.type() !== "service_worker") return;
  if (!on) {
    const session = cutWorkers.get(target);
    cutWorkers.delete(target);
    if (session) await session.detach().catch(() => {});
    return;
  }
  if (cutWorkers.has(target)) return;
  const session = await target.createCDPSession();
  cutWorkers.set(target, session);
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions",
                     { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await session.send("Runtime.runIfWaitingForDebugger");
}

async function newPage(existing) {
  page = existing || (await browser.newPage());
  // A busy machine may take longer than puppeteer's 30 s to load a page.
  page.setDefaultTimeout(120000);
  cdp = null;
  // A loaded two-core machine can take more than the default 30 s to load
  // a page whose worker is installing; the tests wait for what they need.
  page.setDefaultNavigationTimeout(120000);
  await page.setViewport(viewportOf(launched));
  for (const script of launched.init || []) await page.evaluateOnNewDocument(script);
  page.on("console", (m) => {
    const type = m.type();
    if (type === "error" || type === "warn" || type === "warning") {
      messages.push(`${type === "warn" ? "warning" : type}: ${m.text()}`);
    }
  });
  page.on("pageerror", (e) => messages.push(`pageerror: ${e.message || e}`));
}

const lines = readline.createInterface({ input: process.stdin });
let queue = Promise.resolve();
lines.on("line", (line) => {
  queue = queue.then(async () => {
    const req = JSON.parse(line);
    let answer;
    try {
      answer = { ok: true, value: await ops[req.op](req) };
    } catch (e) {
      answer = { ok: false, error: String(e && e.stack || e) };
    }
    process.stdout.write(JSON.stringify(answer) + "\n");
  });
});
lines.on("close", () => { queue.then(() => ops.close()).then(() => process.exit(0)); });
