"""Loading and failing well: on a slow connection the title and a rising
progress bar show from the first paint, before the game's module has come,
the screen keeps its place and size until the first frame, and nothing
moves on a page that arrives in pieces; every failure names its cause, and Retry brings the
game up on the same page (no reload): a 404 for the module, a download cut
short, a damaged module, a 404 for the asset list or for an image the
first frame or a pass in play needs, a failed "Play again". A browser without
WebAssembly is told so."""

import json
import os
import time

import web_harness as w
from web_harness import Layout

# Layout shifts, as the browser reports them.
SHIFTS = """
(() => {
  window.__shifts = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      // when, how much, and what moved (its id or tag, from where to where)
      const moved = (e.sources || []).map((s) => [s.node ? (s.node.id || s.node.nodeName) : null,
        [s.previousRect.x, s.previousRect.y, s.previousRect.width, s.previousRect.height],
        [s.currentRect.x, s.currentRect.y, s.currentRect.width, s.currentRect.height]]);
      window.__shifts.push([e.startTime, e.value, moved]);
    }
  }).observe({ type: "layout-shift", buffered: true });
})();
"""

# The browser tells the server it has painted something of the page (its
# first contentful paint): the site's `hold` then sends what it held back.
PAINTED = """
new PerformanceObserver((list, observer) => {
  if (!list.getEntriesByName("first-contentful-paint").length) return;
  observer.disconnect();
  fetch("painted", { cache: "no-store" });
}).observe({ type: "paint", buffered: true });
"""

# The next n starts of a run fail as if the browser had no memory for it.
FAILING_STARTS = """
(() => {
  window.__failing_starts = 0;
  const real = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...a) {
    if (window.__failing_starts > 0) {
      window.__failing_starts--;
      return Promise.reject(new RangeError("out of memory for the test"));
    }
    return real.apply(this, a);
  };
})();
"""

STATE = """(() => {
  const r = document.getElementById('screen').getBoundingClientRect();
  const p = document.getElementById('progress'), pr = p.getBoundingClientRect();
  return { loading: !document.getElementById('loading').hidden, value: p.value,
           bar: pr.width > 0 && pr.height > 0, rect: [r.left, r.top, r.width, r.height],
           failed: !document.getElementById('failed').hidden,
           cause: document.getElementById('cause').textContent,
           retry: !document.getElementById('retry').hidden,
           frames: performance.getEntriesByName('quarvel-first-frame').length };
})()"""


# Every value the progress bar takes, kept by the page itself: a test that
# looks now and then sees fewer of them on a busy machine.
PROGRESS = """
window.__progress = [];
new MutationObserver((changes) => {
  for (const c of changes) if (c.target.id === 'progress') window.__progress.push(c.target.value);
}).observe(document, { subtree: true, attributes: true, attributeFilter: ['value'] });
"""


def state(b):
    return b.js(STATE)


def slow_connection(args):
    """1.6 Mbps and 150 ms: the bar from the first paint, rising; no shift.
    The module is held back until the page has painted: the title and bar
    must not wait for it. (How soon they show is the benchmark's: bash
    scripts/bench.sh web.)"""
    with w.Browser(args, viewport=(390, 844), scale=3, touch=True, mobile=True, init=[SHIFTS, PROGRESS, PAINTED],
                   goto=False) as b:
        b.cdp("Network.enable")
        b.cdp("Network.emulateNetworkConditions", offline=False, latency=150,
              downloadThroughput=200000, uploadThroughput=100000)
        b.site.hold("quarvel.wasm", b"", "painted")
        b.goto(until="commit")
        b.wait_for("document.getElementById('progress') !== null", what="the page")
        first = state(b)
        paint = b.wait_for("performance.getEntriesByName('first-contentful-paint')[0]?.startTime",
                           what="the first paint")
        w.log(f"first paint at {paint:.0f} ms: loading {first['loading']}, bar {first['bar']}")
        w.check(first["loading"] and first["bar"], "the progress bar is not shown from the first paint")
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            time.sleep(0.2)
            s = state(b)
            if s["frames"]:
                break
            w.check(s["loading"], "the bar went away before the first frame")
            w.check(s["rect"] == first["rect"], f"the screen moved or changed size: {first['rect']} -> {s['rect']}")
        values = b.js("window.__progress")
        w.log(f"progress at 1.6 Mbps until the first frame: {values}")
        w.check(values == sorted(values) and len(set(values)) >= 4,
                f"the progress bar's value does not rise steadily: {values}")
        b.first_frame(60)
        s = state(b)
        w.check(not s["loading"], "the title and bar still cover the first frame")
        w.check(s["rect"] == first["rect"], f"the screen moved or changed size: {first['rect']} -> {s['rect']}")
        shifts = b.js("window.__shifts")
        w.check(not shifts, f"layout shifts before the first frame: {shifts}")
        module = b.js("performance.getEntriesByName(new URL('quarvel.wasm', location.href).href)[0].responseEnd")
        w.check(paint < module, f"the first paint ({paint:.0f} ms) waited for the game's module ({module:.0f} ms)")


def page_in_pieces(args):
    """A page that arrives in pieces (a slow connection delivers it a few
    packets at a time): painted once with what has come, the rest held back
    until then; nothing moves when the rest comes. Cut before the bar (the
    title alone), and half way through the title's word."""
    with open(os.path.join(args.site, "index.html"), "rb") as file:
        page = file.read()
    title = page.index(b">", page.index(b'<p class="title"')) + 1
    for cut in (page.index(b"<progress"), (title + page.index(b"</p>", title)) // 2):
        with w.Browser(args, viewport=(390, 844), scale=3, touch=True, mobile=True, init=[SHIFTS, PAINTED],
                       goto=False) as b:
            b.site.hold("", cut, "painted")
            b.goto(until="commit")
            b.first_frame(60)
            w.check("painted" in b.site.requests, f"the page cut at {page[cut - 20:cut]} was not painted "
                                                  "before the rest came")
            shifts = b.js("window.__shifts")
            w.check(not shifts, f"layout shifts when the rest of the page came after {page[cut - 20:cut]}: {shifts}")


def failures_and_retry(args):
    """Each failure named, Retry on the same page brings the game up: the
    module's, the asset list's, and an image the first frame needs."""
    cases = [  # (the file, the server's answers, words the message must hold)
        ("quarvel.wasm", [404], ["404", "Not Found", "quarvel.wasm"]),
        ("quarvel.wasm", ["cut"], ["could not be downloaded"]),
        ("quarvel.wasm", ["garbage"], ["damaged"]),
        # (the page's preload meets the first 404, the loader's own fetch the second)
        ("assets.json", [404, 404], ["404", "assets.json"]),
        ("assets/images/portrait/background.webp", [404], ["404", "assets/images/portrait/background.webp"]),
    ]
    for path, answers, words in cases:
        with w.Browser(args, viewport=(390, 844), scale=3, touch=True, mobile=True, goto=False) as b:
            b.site.fault(path, *answers)
            b.goto(until="commit")
            b.js("window.__same_page = true")
            b.wait_for(f"({STATE}).failed", what=f"the failure after {path}: {answers}")
            s = state(b)
            w.log(f"{path} {answers}: {s['cause']!r}")
            w.check(all(word in s["cause"] for word in words), f"{answers}: the message does not say {words}")
            w.check(s["retry"], f"{answers}: no Retry")
            w.check(b.js("document.activeElement.id") == "retry", "Retry does not have the focus")
            b.click("#retry")
            b.first_frame()
            s = state(b)
            w.check(not s["failed"] and not s["loading"], f"{answers}: the failure or the bar still shows")
            w.check(b.js("window.__same_page === true"), "Retry reloaded the page")
            w.check(b.site.requests.count(path) >= 2, f"Retry did not fetch {path} again")


def asset_fails_in_play(args):
    """A file the game needs in play (the shuffle burst's first image) that
    the server refuses: the game waits, the failure is named over it, and
    Retry lets it go on where it stood."""
    path = "assets/images/shuffle/burst_01.webp"
    with w.Browser(args, viewport=(1100, 719), goto=False) as b:
        b.site.fault(path, 404, 404)  # the background's fetch, then the one the shuffle waits for
        b.goto()
        b.first_frame()
        with open(os.path.join(args.site, "assets.json")) as file:
            sprite = next(int(k) for k, e in json.load(file)["sprites"].items() if e["file"] == path)
        # (the background's fetch refused: the shuffle then asks for it itself)
        b.wait_for(f"quarvelAssets.sprite({sprite}).state === 'failed'", what=f"the background's fetch of {path}")
        b.click_screen(*Layout(args.generated).click_point("shuffle"))
        b.wait_for(f"({STATE}).failed", what="the failure of the burst's image")
        s = state(b)
        w.log(f"in play, {path} refused: {s['cause']!r}")
        w.check("404" in s["cause"] and path in s["cause"], "the message does not name the file and the answer")
        b.click("#retry")
        b.wait_for("!quarvelAssets.pending", what="the burst's image after Retry")
        b.wait_for(f"!({STATE}).loading", what="the bar gone after Retry")
        w.check(not state(b)["failed"], "the failure still shows after Retry")
        w.check(b.site.requests.count(path) == 3, f"{path} asked for {b.site.requests.count(path)} times, not 3")


def play_again_fails(args):
    """The end screen's "Play again" failing: said so, and Retry starts the run."""
    with w.Browser(args, viewport=(1100, 719), init=[FAILING_STARTS]) as b:
        b.first_frame()
        b.click_screen(*Layout(args.generated).click_point("close"))
        b.wait_for("!document.getElementById('end-box').hidden", what="the end screen")
        b.js("window.__failing_starts = 1")
        b.click("#again")
        b.wait_for(f"({STATE}).failed", what="the failed start")
        s = state(b)
        w.log(f"Play again failed: {s['cause']!r}")
        w.check("could not start" in s["cause"] and "out of memory for the test" in s["cause"],
                "the message does not say why the game could not start")
        b.click("#retry")
        b.wait_for(f"({STATE}).frames >= 2", what="the second run's first frame")
        w.check(not state(b)["failed"], "the failure still shows after Retry")


def no_webassembly(args):
    with w.Browser(args, viewport=(844, 390), chromium_args=["--js-flags=--jitless"]) as b:
        b.wait_for(f"({STATE}).failed", what="the failure without WebAssembly")
        s = state(b)
        w.log(f"no WebAssembly: {s['cause']!r}")
        w.check("WebAssembly" in s["cause"], "the message does not name WebAssembly")
        w.check(not s["retry"], "a Retry is offered where none can help")


def test(args):
    slow_connection(args)
    page_in_pieces(args)
    failures_and_retry(args)
    asset_fails_in_play(args)
    play_again_fails(args)
    no_webassembly(args)


if __name__ == "__main__":
    w.run_main(test)
