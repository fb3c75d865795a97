"""Loading and failing well: on a slow connection the title and a rising
progress bar show from the first paint, the screen keeps its place and size
until the first frame; every failure names its cause, and Retry brings the
game up on the same page (no reload): a 404 for the module, a download cut
short, a damaged module, a failed "Play again". A browser without
WebAssembly is told so."""

import time

import web_harness as w
from web_harness import Layout

# Layout shifts, as the browser reports them.
SHIFTS = """
(() => {
  window.__shifts = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.__shifts.push([e.startTime, e.value]);
  }).observe({ type: "layout-shift", buffered: true });
})();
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


def state(b):
    return b.js(STATE)


def slow_connection(args):
    """1.6 Mbps and 150 ms: the bar from the first paint, rising; no shift."""
    with w.Browser(args, viewport=(390, 844), scale=3, touch=True, mobile=True, init=[SHIFTS], goto=False) as b:
        b.cdp("Network.enable")
        b.cdp("Network.emulateNetworkConditions", offline=False, latency=150,
              downloadThroughput=200000, uploadThroughput=100000)
        b.goto(until="commit")
        b.wait_for("document.getElementById('progress') !== null", what="the page")
        first = state(b)
        paint = b.wait_for("performance.getEntriesByName('first-contentful-paint')[0]?.startTime",
                           what="the first paint")
        w.log(f"first paint at {paint:.0f} ms: loading {first['loading']}, bar {first['bar']}")
        w.check(paint <= 1000, f"the first paint (title and bar) comes {paint:.0f} ms after the start")
        w.check(first["loading"] and first["bar"], "the progress bar is not shown from the first paint")
        values = []
        for _ in range(12):
            time.sleep(0.4)
            s = state(b)
            w.check(s["loading"] and not s["frames"], "the game came up at 1.6 Mbps within 5 s: no slow load seen")
            w.check(s["rect"] == first["rect"], f"the screen moved or changed size: {first['rect']} -> {s['rect']}")
            values.append(s["value"])
        w.log(f"progress at 1.6 Mbps, every 0.4 s: {values}")
        w.check(values == sorted(values) and len(set(values)) >= 4,
                f"the progress bar's value does not rise steadily: {values}")
        # The rest at full speed: the same page, up to its first frame.
        b.cdp("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
              uploadThroughput=-1)
        b.first_frame(60)
        s = state(b)
        w.check(not s["loading"], "the title and bar still cover the first frame")
        w.check(s["rect"] == first["rect"], f"the screen moved or changed size: {first['rect']} -> {s['rect']}")
        shifts = b.js("window.__shifts")
        w.check(not shifts, f"layout shifts before the first frame: {shifts}")


def failures_and_retry(args):
    """Each failure named, Retry on the same page brings the game up."""
    cases = [  # (the module's answers, words the message must hold)
        ([404], ["404", "Not Found", "quarvel.wasm"]),
        (["cut"], ["could not be downloaded"]),
        (["garbage"], ["damaged"]),
    ]
    for answers, words in cases:
        with w.Browser(args, viewport=(390, 844), scale=3, touch=True, mobile=True, goto=False) as b:
            b.site.fault("quarvel.wasm", *answers)
            b.goto(until="commit")
            b.js("window.__same_page = true")
            b.wait_for(f"({STATE}).failed", what=f"the failure after {answers}")
            s = state(b)
            w.log(f"{answers}: {s['cause']!r}")
            w.check(all(word in s["cause"] for word in words), f"{answers}: the message does not say {words}")
            w.check(s["retry"], f"{answers}: no Retry")
            w.check(b.js("document.activeElement.id") == "retry", "Retry does not have the focus")
            b.click("#retry")
            b.first_frame()
            s = state(b)
            w.check(not s["failed"] and not s["loading"], f"{answers}: the failure or the bar still shows")
            w.check(b.js("window.__same_page === true"), "Retry reloaded the page")
            w.check(b.site.requests.count("quarvel.wasm") >= 2, "Retry did not fetch the module again")


def play_again_fails(args):
    """The end screen's "Play again" failing: said so, and Retry starts the run."""
    with w.Browser(args, viewport=(1100, 719), init=[FAILING_STARTS]) as b:
        b.first_frame()
        r = b.js("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                 " return [r.left, r.top, r.width / 1024]; })()")
        close = Layout(args.generated).click_point("close")
        b.move(r[0] + close[0] * r[2], r[1] + close[1] * r[2])
        b.down()
        time.sleep(0.1)
        b.up()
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
    failures_and_retry(args)
    play_again_fails(args)
    no_webassembly(args)


if __name__ == "__main__":
    w.run_main(test)
