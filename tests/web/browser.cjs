// A bridge from the Python browser tests to Playwright: one JSON request a
// line on stdin, one JSON answer a line on stdout. Drives Debian's Chromium;
// nothing downloads a browser.
//   node browser.cjs NODE_MODULES_DIR
"use strict";
const path = require("path");
const readline = require("readline");
const { chromium } = require(path.resolve(process.argv[2], "playwright-core"));

let browser = null, context = null, page = null, cdp = null;
const messages = [];  // console warnings and errors, page errors

const ops = {
  // A fresh browser, or with `profile` a persistent one (service workers,
  // installability and the HTTP cache need a profile on disk).
  async launch(req) {
    const options = {
      executablePath: req.executable || "/usr/bin/chromium",
      args: [
        "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--force-color-profile=srgb", ...(req.args || []),
      ],
    };
    const contextOptions = {
      viewport: req.viewport, deviceScaleFactor: req.scale || 1,
      hasTouch: !!req.touch, isMobile: !!req.mobile,
    };
    if (req.profile) {
      context = await chromium.launchPersistentContext(req.profile, { ...options, ...contextOptions });
    } else {
      browser = await chromium.launch(options);
      context = await browser.newContext(contextOptions);
    }
    for (const script of req.init || []) await context.addInitScript(script);
    await newPage(context.pages()[0]);
    return true;
  },
  async goto(req) { await page.goto(req.url, { waitUntil: req.until || "load" }); return true; },
  async reload() { await page.reload({ waitUntil: "load" }); return true; },
  // The game started again: its page closed and a new one opened at `url`.
  async restart(req) {
    await page.close();
    await newPage();
    await page.goto(req.url, { waitUntil: "load" });
    return true;
  },
  async cdp(req) {
    if (!cdp) cdp = await context.newCDPSession(page);
    return await cdp.send(req.method, req.params || {});
  },
  async offline(req) { await context.setOffline(!!req.offline); return true; },
  async click(req) { await page.click(req.selector); return true; },
  async eval(req) { return await page.evaluate(req.js); },
  async mouse(req) { await page.mouse[req.method](...req.args); return true; },
  async keyboard(req) { await page.keyboard[req.method](...req.args); return true; },
  async tap(req) { await page.touchscreen.tap(req.x, req.y); return true; },
  async screenshot(req) { await page.screenshot({ path: req.path }); return true; },
  async viewport(req) { await page.setViewportSize(req.viewport); return true; },
  // Another tab in front (the game's page hidden), or the game's page back.
  async other_tab() { const other = await context.newPage(); await other.bringToFront(); return true; },
  async front() { await page.bringToFront(); return true; },
  async messages() { return messages.splice(0); },
  async close() {
    if (browser) await browser.close();
    else if (context) await context.close();
    browser = context = null;
    return true;
  },
};

async function newPage(existing) {
  page = existing || (await context.newPage());
  cdp = null;
  page.on("console", (m) => {
    if (m.type() === "error" || m.type() === "warning") messages.push(`${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => messages.push(`pageerror: ${e.message}`));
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
