"""The browser benchmark: the game's page against two floors, side by side in
one run, in Debian's headless Chromium (through tests/web's puppeteer-core
bridge), several rounds, median and spread. Nothing is asserted.

In each round, one page at a time in a fresh browser:
- the empty floor (tests/bench/web/floor.html?empty: a display-tick loop
  that does nothing), the one-square floor (?square: a 20 x 20 square of the
  canvas changed every tick, the least any animation costs), the same
  on a page that listens for gamepads as the game does (?square&pads: the
  browser then polls its pads, a cost of the page and not of its drawing;
  shown beside the light's figure, whose goal is against the square alone),
  the light's own floor (?light&pads: one lap of the markers' light from
  the recording layer, light.json, each tick's changed areas drawn straight
  onto the page's canvas on a page listening for gamepads: what the light's
  pixels cost this browser with nothing of the game's loop around them)
  and the full-redraw floor (floor.html: the game's typical settled frame drawn in
  full and copied to the page's canvas every display tick);
- the game in four scenes: settled (pointer parked off the board), pointer
  resting on a pivot with the markers' light running, the shuffle burst
  (SHUFFLE pressed every 1.2 s) and the celebration (a real solve: chance
  made to shuffle by one turn, three turns solve it);
- CPU over a window of --seconds, summed over every Chromium process (the
  browser, renderer, GPU and utility processes), in percent of one core;
- bytes on the wire, counted by the server (headers included), before the
  first frame and in all: once every file has arrived and the service
  worker, in a browser profile on disk as a player's, has kept its copy of
  the site;
- the first paint (the title and progress bar) and the first frame on a
  connection slowed to 1.6 Mbps with 150 ms latency (DevTools' network
  emulation), from the navigation's start;
- the page's long tasks (over 50 ms, the browser's own Long Tasks entries)
  from the first paint to the first frame, on this desktop without any
  throttling: the longest, and how many;
- the JS heap (after a garbage collection) before and after ten rounds of
  the close button and "Play again";
- memory as a phone counts it: the PSS of every process of the browser
  (/proc/PID/smaps_rollup over its tree), a set time (--memory-wait, 25 s)
  after the page loads and once every file has arrived, against about:blank
  in the same round, on a 390 x 844 phone (3 device pixels a CSS pixel,
  touch) and a 1072 x 719 desktop window: settled, after a shuffle (the
  burst over), after a celebration and once the music (started by the
  shuffle's tap) has played (after a garbage collection of the page's),
  beside the memory floor
  (floor.html?memory: only the page's two canvases at the game's sizes and
  the decoded images its first frame draws, decoded as the game decodes
  them);
- what keeping the game costs, in a profile on disk as a player's: moves
  one after the other (the button held on a pivot), each kept as its
  tiles arrive; for each write, the time the page's thread spends making
  its IndexedDB transaction and put (the pass's share), and the time until
  the transaction completes, written to disk (strict durability: off the
  page's thread);
- with --lighthouse, an audit on a simulated phone (Lighthouse's default
  mobile settings): total blocking time, the performance score and the
  longest task it counts (its simulated length).

    /usr/bin/python3 -B tests/bench/bench_web.py --site build-bench/web/site \\
        --node-modules build-bench/web-node/node_modules --frame build-bench/tests/bench/frame.json \\
        [--before OLD/site]
    (scripts/bench.sh web builds everything and runs this)

With --before, an older build of the site is measured in the same rounds,
scene by scene right before the new one, and the table has both.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
import web_harness as w  # noqa: E402
from web_harness import Layout  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")
FIRST_FRAME = "performance.getEntriesByName('quarvel-first-frame').length > 0"
FIRST_FRAME_AT = "performance.getEntriesByName('quarvel-first-frame')[0].startTime"
# Every file has arrived (a page without the loader has them all by its first frame).
LOADED = ("typeof quarvelAssets !== 'object' || (() => { const p = quarvelAssets.progress();"
          " return p.allLoaded === p.allTotal && !quarvelAssets.pending; })()")
TIMINGS = "performance.setResourceTimingBufferSize(2000);"
# The service worker has kept its copy of the site (a page without one: at once).
WORKER_DONE = ("!('serviceWorker' in navigator) || navigator.serviceWorker.getRegistration().then((r) =>"
               " !!r && !!r.active && r.active.state === 'activated' && !r.installing && !r.waiting)")
MB = 1e6

# The page's own long tasks: every one the browser reports, from the start.
LONG_TASKS = ("window.__longTasks = [];"
              "new PerformanceObserver((list) => { for (const e of list.getEntries())"
              " __longTasks.push([e.startTime, e.duration]); }).observe({ type: 'longtask', buffered: true });")
# Each write of the kept game (a readwrite transaction): the page thread's
# time inside transaction() and put(), and the time until it completes.
KEEP_SPY = """
(() => {
  const log = window.__keepWrites = [];
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (...a) {
    const t0 = performance.now();
    const tx = transaction.apply(this, a);
    if (a[1] === "readwrite") {
      const entry = tx.__entry = { sync: 0, done: null };
      log.push(entry);
      tx.addEventListener("complete", () => { entry.done = performance.now() - t0; });
      entry.sync += performance.now() - t0;
    }
    return tx;
  };
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...a) {
    const t0 = performance.now();
    const request = put.apply(this, a);
    if (this.transaction.__entry) this.transaction.__entry.sync += performance.now() - t0;
    return request;
  };
})();
"""

FIRST_PAINT_AT = "(performance.getEntriesByName('first-paint')[0] || { startTime: 0 }).startTime"

GOALS = {
    "settled": "≤ empty × 1.5 + 1",
    "pivot": "≤ 1.25 × one square",
    "burst": "≤ 0.8 × floor",
    "celebration": "≤ 0.8 × floor",
}
SCENES = [
    ("settled", "settled, pointer off the board"),
    ("pivot", "pointer resting on a pivot (running light)"),
    ("burst", "shuffle burst (SHUFFLE pressed every 1.2 s)"),
    ("celebration", "celebration (hearts rising, banner)"),
]


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(ppid, []).append(int(entry))
    out, todo = [], list(children.get(pid, []))
    while todo:
        p = todo.pop()
        out.append(p)
        todo.extend(children.get(p, []))
    return out


def cpu_ticks(pids):
    total = 0
    for p in pids:
        try:
            with open(f"/proc/{p}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass  # a process that ended in the window: its time is lost either way
    return total


def cpu_percent(b, seconds):
    """Every Chromium process under the puppeteer-core bridge (not the bridge)."""
    pids = descendants(b.proc.pid)
    c0, t0 = cpu_ticks(pids), time.monotonic()
    time.sleep(seconds)
    pids = set(pids) | set(descendants(b.proc.pid))
    c1, t1 = cpu_ticks(pids), time.monotonic()
    return 100.0 * (c1 - c0) / TICK / (t1 - t0)


def pss(b):
    """Proportional set size of every process of the browser, in MB, and
    by process type (browser, renderer, gpu-process, utility...), and the
    sum of its anonymous and shared-memory parts."""
    by_type, own = {}, 0.0
    for pid in descendants(b.proc.pid):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                args = f.read().replace(b"\0", b" ").split()  # (a child writes its arguments as one)
            kind = next((a.split(b"=", 1)[1].decode() for a in args if a.startswith(b"--type=")), "browser")
            with open(f"/proc/{pid}/smaps_rollup") as f:
                fields = {line.split(":")[0]: int(line.split()[1]) for line in f if line.startswith("Pss")}
        except (OSError, IndexError, ValueError):
            continue  # a process that ended meanwhile
        by_type[kind] = by_type.get(kind, 0.0) + fields.get("Pss", 0) * 1024 / MB
        # The part no file backs (the program's own files are shared with
        # every other Chromium on the machine, and their share moves with them)
        own += (fields.get("Pss_Anon", 0) + fields.get("Pss_Shmem", 0)) * 1024 / MB
    return sum(by_type.values()), by_type, own


# The devices memory is measured on: CSS viewport, device pixels a CSS
# pixel, touch, and the arrangement the page then shows.
DEVICES = {
    "phone": {"viewport": (390, 844), "scale": 3, "touch": True, "arrangement": "portrait"},
    "desktop": {"viewport": (1072, 719), "scale": 1, "touch": False, "arrangement": "landscape"},
}
MEMORY_SCENES = ("settled", "shuffled", "celebration", "music over")
MUSIC_SECONDS = 33.0  # the music's length: it starts at the first tap (the shuffle's)

# The sprite ids of the game's first frame (a whole screen's draws), read
# from its drawing orders as the module hands them to the page, and the
# page canvas's backing and CSS sizes.
FIRST_DRAWS = """
(() => {
  const real = WebAssembly.instantiate;
  WebAssembly.instantiate = function (module, imports, ...rest) {
    const render = imports.env.render;
    imports.env.render = function (ptr, count) {
      if (!window.__firstDraws) {
        const o = new Int32Array(window.__memory.buffer, ptr, count), ids = new Set();
        let i = 1;
        for (let areas = o[i++]; areas > 0; areas--) {
          let draws = o[i + 4];
          i += 5;
          for (; draws > 0; draws--, i += 6) ids.add(o[i]);
        }
        window.__firstDraws = [...ids];
      }
      return render.call(this, ptr, count);
    };
    return real.call(this, module, imports, ...rest).then((r) => {
      window.__memory = (r.instance || r).exports.memory;
      return r;
    });
  };
})();
"""
VIEW_SIZES = ("(() => { const c = document.getElementById('screen'), r = c.getBoundingClientRect();"
              " return [c.width, c.height, r.width, r.height]; })()")


def started(b, timeout=60):
    b.wait_for(FIRST_FRAME, timeout=timeout, what="the first frame")
    b.wait_for(LOADED, timeout=timeout, what="every file")


def click(b, x, y):
    b.move(x, y)
    time.sleep(0.05)
    b.down()
    time.sleep(0.05)
    b.up()


class Bench:
    def __init__(self, args):
        self.args = args
        self.layout = Layout(args.generated)
        self.floor_dir = tempfile.mkdtemp(prefix="quarvel-floor-")
        for name in ("floor.html", "floor.js"):
            shutil.copy(os.path.join(HERE, "web", name), self.floor_dir)
        shutil.copy(args.frame, os.path.join(self.floor_dir, "frame.json"))
        shutil.copy(os.path.join(os.path.dirname(args.frame), "light.json"), self.floor_dir)
        # The floors draw the new site's files, whichever game is measured.
        self.mounts = {"floor-site/bench/": self.floor_dir, "floor-site/": args.site}

    def browser(self, site, init=(), goto=True, profile=None):
        return w.Browser(self.args, init=[TIMINGS, *init], goto=goto, mounts=self.mounts, site=site,
                         profile=profile)

    # -- the floors: "empty", "square", "square&pads", "light&pads" or "floor" (the full redraw)
    def floor(self, kind):
        with self.browser(self.args.site, goto=False) as b:
            b.goto("floor-site/bench/floor.html" + ("" if kind == "floor" else "?" + kind))
            b.wait_for(FIRST_FRAME, what="the floor's first frame")
            time.sleep(self.args.settle)
            return cpu_percent(b, self.args.seconds)

    # -- the game in its scenes
    def scene(self, site, name):
        a, lay = self.args, self.layout
        init = []
        if name == "celebration":
            n, turn = self.solvable_picture()
            init = [w.FIXED_RANDOM, f"window.__random.push({w.picture_word(n)}, "
                                    f"{', '.join(map(str, w.pivot_words(*turn)))});"]
        with self.browser(site, init=init) as b:
            started(b)
            stop = threading.Event()
            presser = None
            if name == "settled":
                b.move(*lay.park)
                time.sleep(a.settle)
            elif name == "pivot":
                b.move(*lay.pivot_point(3, 3))
                time.sleep(max(a.settle, 5.0))  # the light starts after 250 passes
            elif name == "burst":
                point = lay.click_point("shuffle")

                def press():
                    while not stop.is_set():
                        click(b, *point)
                        stop.wait(1.2)
                presser = threading.Thread(target=press, daemon=True)
                presser.start()
                time.sleep(a.settle)
            elif name == "celebration":
                click(b, *lay.click_point("shuffle"))
                time.sleep(5.5)  # the burst and the board's fade-in
                for _ in range(3):
                    b.move(*lay.pivot_point(*turn))
                    time.sleep(0.1)
                    click(b, *lay.pivot_point(*turn))
                    time.sleep(0.9)
                b.move(*lay.park)
                time.sleep(0.5)
            try:
                return cpu_percent(b, a.seconds)
            finally:
                stop.set()
                if presser:
                    presser.join()

    def solvable_picture(self):
        """A picture that pivot (2, 2) visibly turns: chance shuffles it by one
        turn of that pivot, three more turns solve it."""
        assets = w.Assets(self.args.assets)
        for n in range(1, 106):
            p = assets.picture(n)
            if (w.f.rotate(p, 2, 2) != p).any():
                return n, (2, 2)
        raise w.Failure("no picture suits the celebration")

    # -- bytes and the first frame
    def loads(self, site):
        """A first visit in a browser with a profile on disk (as a player's:
        the service worker keeps its copy of the site): the bytes the server
        sent before the first frame, and in all once every file has come and
        the worker is done and nothing has been sent for a second."""
        profile = tempfile.mkdtemp(prefix="quarvel-bench-profile-")
        try:
            with self.browser(site, profile=profile) as b:
                started(b)
                first = b.js(f"performance.timeOrigin + {FIRST_FRAME_AT}") / 1000
                b.wait_for(WORKER_DONE, timeout=120, what="the service worker's copy of the site")
                # A browser that offers to install the page (Chromium with a
                # window) checks on every visit that it can, which fetches an
                # icon of the manifest; this headless one checks when asked.
                b.cdp("Page.getInstallabilityErrors")
                quiet_for(b.site, 1.0)
                before, total = b.site.bytes_sent(before=first), b.site.bytes_sent()
        finally:
            shutil.rmtree(profile, ignore_errors=True)
        with self.browser(site, goto=False) as b:
            b.throttle()
            b.goto()
            b.wait_for(FIRST_FRAME, timeout=180, what="the first frame on a slow connection")
            slow = b.js(FIRST_FRAME_AT) / 1000
            paint = b.js("performance.getEntriesByName('first-contentful-paint')[0].startTime") / 1000
        return {"before": before / MB, "total": total / MB, "slow": slow, "slow_paint": paint}

    def long_tasks(self, site):
        """A first visit on this desktop, no throttling: the page's long tasks
        that run between the first paint and the first frame (the task that
        draws the first frame included)."""
        with self.browser(site, init=[LONG_TASKS]) as b:
            started(b)
            time.sleep(0.5)  # a task still running at the first frame is reported once it ends
            paint, first = b.js(FIRST_PAINT_AT), b.js(FIRST_FRAME_AT)
            tasks = [d for start, d in b.js("__longTasks") if start <= first and start + d >= paint]
        return {"longest": max(tasks, default=0.0), "count": len(tasks)}

    def heap(self, site):
        with self.browser(site) as b:
            started(b)
            b.move(*self.layout.park)
            time.sleep(1)

            def used():
                b.cdp("HeapProfiler.collectGarbage")
                return b.cdp("Runtime.getHeapUsage")["usedSize"] / MB
            start = used()
            for round_ in range(10):
                click(b, *self.layout.click_point("close"))
                b.wait_for("!document.getElementById('end-box').hidden", what="the end screen")
                b.js("document.getElementById('again').click()")
                b.wait_for(f"performance.getEntriesByName('quarvel-first-frame').length >= {round_ + 2}",
                           what="the game again")
                time.sleep(0.5)
                b.move(*self.layout.park)
            return used() - start

    # -- memory, as a phone counts it
    def memory_browser(self, site, device, init=()):
        d = DEVICES[device]
        return w.Browser(self.args, viewport=d["viewport"], scale=d["scale"], touch=d["touch"],
                         mobile=d["touch"], init=[TIMINGS, *init], goto=False, mounts=self.mounts, site=site)

    def memory_blank(self, device):
        with self.memory_browser(self.args.site, device) as b:
            b.call("goto", url="about:blank", until="load")
            time.sleep(self.args.memory_wait)
            return pss(b)

    def memory_game(self, site, device):
        """The game's page: settled, once every file has arrived and the
        wait is over; after a shuffle, its burst over; and after a
        celebration (a real solve, as the celebration scene's)."""
        a = self.args
        lay = Layout(a.generated, DEVICES[device]["arrangement"])
        n, turn = self.solvable_picture()
        init = [FIRST_DRAWS, w.FIXED_RANDOM,
                f"window.__random.push({w.picture_word(n)}, {', '.join(map(str, w.pivot_words(*turn)))});"]
        out = {}
        with self.memory_browser(site, device, init) as b:
            t0 = time.monotonic()
            b.goto()
            started(b)
            time.sleep(max(0.0, a.memory_wait - (time.monotonic() - t0)))
            out["settled"] = pss(b)
            view = b.js(VIEW_SIZES)
            out["floor_args"] = (b.js("window.__firstDraws"), view)
            sw, sh = lay.screen

            def press(x, y):
                left, top, width, height = b.js(
                    "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                    " return [r.left, r.top, r.width, r.height]; })()")
                px, py = left + (x + 0.5) * width / sw, top + (y + 0.5) * height / sh
                if DEVICES[device]["touch"]:
                    b.tap(px, py)
                else:
                    click(b, px, py)
            press(*lay.click_point("shuffle"))
            tapped = time.monotonic()
            time.sleep(5.5)  # the burst and the board's fade-in
            time.sleep(a.memory_after)
            out["shuffled"] = pss(b)
            for _ in range(3):
                press(*lay.pivot_point(*turn))
                time.sleep(0.9)
            b.wait_for("true", what="the page")
            time.sleep(a.memory_after)
            out["celebration"] = pss(b)
            music = 0.0 if a.smoke else MUSIC_SECONDS  # (the smoke does not wait for it)
            time.sleep(max(0.0, music + a.memory_after - (time.monotonic() - tapped)))
            # (after a garbage collection of the page's, as a phone's browser
            # runs one when memory runs short: what is let go goes then)
            b.cdp("HeapProfiler.collectGarbage")
            time.sleep(1)
            out["music over"] = pss(b)
        return out

    def memory_floor(self, device, ids, view):
        d = DEVICES[device]
        arrangement = Layout(self.args.generated, d["arrangement"]).screen
        query = (f"?memory&w={arrangement[0]}&h={arrangement[1]}&vw={view[0]}&vh={view[1]}"
                 f"&cw={view[2]}&ch={view[3]}&ids={','.join(map(str, sorted(ids)))}")
        with self.memory_browser(self.args.site, device) as b:
            t0 = time.monotonic()
            b.goto("floor-site/bench/floor.html" + query)
            b.wait_for(FIRST_FRAME, what="the memory floor's frame")
            time.sleep(max(0.0, self.args.memory_wait - (time.monotonic() - t0)))
            return pss(b)

    def keeps(self, site):
        """Clicks on the centre's corner turn (34 passes a move) of picture
        50, whose four corners differ, one a second, each move kept when its
        tiles arrive (a button held on would move on at once and the game
        never settle): per write, the page thread's time (ms) and the time
        until it is on disk (ms)."""
        profile = tempfile.mkdtemp(prefix="quarvel-bench-profile-")
        init = [KEEP_SPY, w.FIXED_RANDOM, f"window.__random.push({w.picture_word(50)});"]
        try:
            with self.browser(site, init=init, profile=profile) as b:
                started(b)
                point = self.layout.pivot_point(3, 3)
                b.move(*point)
                time.sleep(0.2)
                for _ in range(max(int(self.args.seconds), 3)):
                    click(b, *point)
                    time.sleep(0.9)
                writes = [e for e in b.js("window.__keepWrites") if e["done"] is not None]
        finally:
            shutil.rmtree(profile, ignore_errors=True)
        if not writes:
            raise w.Failure("no write of the kept game was seen")
        return {"sync": statistics.mean(e["sync"] for e in writes),
                "done": statistics.median(e["done"] for e in writes), "count": len(writes)}

    def lighthouse(self, site_dir):
        site = w.Site(site_dir)
        out = tempfile.mktemp(prefix="quarvel-lighthouse-", suffix=".json")
        try:
            cli = os.path.join(self.args.lighthouse, "lighthouse", "cli", "index.js")
            subprocess.run(["node", cli, site.url, "--only-categories=performance", "--output=json",
                            f"--output-path={out}", "--quiet",
                            "--chrome-flags=--headless=new --no-sandbox --disable-gpu"],
                           env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"}, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
            with open(out) as f:
                report = json.load(f)
            audits = report["audits"]
            longest = max((t["duration"] for t in audits["long-tasks"]["details"]["items"]), default=0.0) \
                if audits.get("long-tasks", {}).get("details") else 0.0
            return {"tbt": audits["total-blocking-time"]["numericValue"], "longest": longest,
                    "score": 100 * (report["categories"]["performance"]["score"] or 0),
                    "fcp": audits["first-contentful-paint"]["numericValue"] / 1000,
                    "si": audits["speed-index"]["numericValue"] / 1000}
        finally:
            site.stop()
            if os.path.exists(out):
                os.unlink(out)


def quiet_for(site, seconds, timeout=30):
    """Until the server has sent nothing for `seconds`."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        last = site.sent[-1][0] if site.sent else 0
        if time.time() - last >= seconds:
            return
        time.sleep(0.2)


def median_spread(values):
    return statistics.median(values), (max(values) - min(values)) / 2 if len(values) > 1 else 0.0


def fmt(values, unit="", digits=1):
    if not values:
        return "—"
    m, s = median_spread(values)
    return f"{m:.{digits}f}{unit} ±{s:.{digits}f}"


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def print_memory(args, builds, figures, blank, floor):
    """Memory over about:blank, by device and scene, and by process type."""
    labels = [label for label, _ in builds]
    print(f"Memory: {args.rounds} launches each, median ±half the spread; PSS of every browser process over "
          f"about:blank in the same round, {args.memory_wait:g} s after the start and every file here")
    print()
    print("| device | page | " + " | ".join(f"{label}: PSS over blank | {label}: no file's over blank"
                                             for label in labels) + " | goal (PSS) | met |")
    print("|---|---|" + "---|---|" * len(labels) + "---|---|")
    for device in DEVICES:
        base = [b[0] for b in blank[device]]
        base_own = [b[2] for b in blank[device]]
        over = lambda runs: [r[0] - b for r, b in zip(runs, base)]  # noqa: E731
        own_over = lambda runs: [r[2] - b for r, b in zip(runs, base_own)]  # noqa: E731
        print(f"| {device} | about:blank | " + " | ".join(f"{fmt(base, ' MB')} | {fmt(base_own, ' MB')}"
                                                         for _ in labels) + " | | |")
        f = floor[device]
        if f:
            print(f"| {device} | memory floor | " + " | ".join(f"{fmt(over(f), ' MB')} | {fmt(own_over(f), ' MB')}"
                                                              for _ in labels) + " | | |")
        for scene in MEMORY_SCENES:
            cells = []
            for label in labels:
                runs = figures[label]["memory"][device][scene]
                cells.append(f"{fmt(over(runs), ' MB')} | {fmt(own_over(runs), ' MB')}")
            after = over(figures["after"]["memory"][device][scene])
            goal, met = ("≤ 85 MB", "yes" if statistics.median(after) <= 85 else "no") if device == "phone" \
                else ("", "")
            print(f"| {device} | game, {scene} | " + " | ".join(cells) + f" | {goal} | {met} |")
    print()
    print("By process type (after, median over blank's same type, MB):")
    for device in DEVICES:
        kinds = sorted({k for r in figures["after"]["memory"][device]["shuffled"] for k in r[1]})
        parts = []
        for kind in kinds:
            base = statistics.median([b[1].get(kind, 0.0) for b in blank[device]])
            for scene in MEMORY_SCENES:
                v = statistics.median([r[1].get(kind, 0.0) for r in figures["after"]["memory"][device][scene]])
                parts.append(f"{kind} {scene} {v - base:+.1f}")
        print(f"- {device}: " + "; ".join(parts))
    print()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--site", required=True, help="the built site of the game to measure (the floors draw its files)")
    p.add_argument("--before", default="", help="an older build's site, measured in the same rounds")
    p.add_argument("--node-modules", dest="node_modules", required=True, help="folder holding puppeteer-core")
    p.add_argument("--frame", required=True, help="frame.json from quarvel_print_frame")
    p.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"))
    p.add_argument("--generated", help="the build's generated/ folder (layout-landscape.json)")
    p.add_argument("--lighthouse", default="", help="node_modules folder holding lighthouse (none: no audit)")
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--seconds", type=float, default=8.0, help="length of each CPU window")
    p.add_argument("--settle", type=float, default=2.0, help="seconds before each window")
    p.add_argument("--smoke", action="store_true", help="one short round: does it work at all")
    p.add_argument("--memory-wait", dest="memory_wait", type=float, default=25.0,
                   help="seconds from the page's start to the settled memory figure")
    p.add_argument("--memory-after", dest="memory_after", type=float, default=3.0,
                   help="seconds after the burst, and after the celebration's start, to their figures")
    p.add_argument("--only", choices=("all", "memory", "speed"), default="all",
                   help="memory alone, or everything but memory")
    p.add_argument("--keeps-before", action="store_true",
                   help="measure the kept game's writes of the --before build too (one that keeps it)")
    args = p.parse_args()
    if args.smoke:
        args.rounds, args.seconds, args.settle = 1, 1.0, 0.5
        args.memory_wait, args.memory_after = 3.0, 0.5
    args.site = os.path.abspath(args.site)
    args.generated = os.path.abspath(args.generated or w.generated_folder(args, args.site))
    args.out = tempfile.mkdtemp(prefix="quarvel-bench-web-")
    bench = Bench(args)
    builds = ([("before", os.path.abspath(args.before))] if args.before else []) + [("after", args.site)]

    floors = ("empty", "square", "square&pads", "light&pads", "floor")
    cpu = {kind: [] for kind in floors}
    figures = {label: {"cpu": {name: [] for name, _ in SCENES}, "loads": [], "tasks": [], "heap": [], "audit": [],
                       "memory": {device: {scene: [] for scene in MEMORY_SCENES} for device in DEVICES},
                       "keeps": []}
               for label, _ in builds}
    blank = {device: [] for device in DEVICES}
    memory_floor = {device: [] for device in DEVICES}
    loads_seen = []
    for rnd in range(args.rounds):
        loads_seen.append(load_average())
        if args.only != "speed":
            for device in DEVICES:
                blank[device].append(bench.memory_blank(device))
                for label, site in builds:
                    got = bench.memory_game(site, device)
                    for scene in MEMORY_SCENES:
                        figures[label]["memory"][device][scene].append(got[scene])
                    if label == "after":
                        memory_floor[device].append(bench.memory_floor(device, *got["floor_args"]))
        if args.only == "memory":
            print(f"round {rnd + 1} of {args.rounds} done", file=sys.stderr, flush=True)
            continue
        for kind in floors:
            cpu[kind].append(bench.floor(kind))
        for name, _ in SCENES:
            for label, site in builds:
                figures[label]["cpu"][name].append(bench.scene(site, name))
        for label, site in builds:
            figures[label]["loads"].append(bench.loads(site))
            figures[label]["tasks"].append(bench.long_tasks(site))
            figures[label]["heap"].append(bench.heap(site))
            figures[label]["keeps"].append(bench.keeps(site) if label == "after" or args.keeps_before else None)
            if args.lighthouse:
                figures[label]["audit"].append(bench.lighthouse(site))
        loads_seen.append(load_average())
        print(f"round {rnd + 1} of {args.rounds} done", file=sys.stderr, flush=True)

    if args.only != "speed":
        print_memory(args, builds, figures, blank, memory_floor)
    if args.only == "memory":
        shutil.rmtree(bench.floor_dir, ignore_errors=True)
        return
    print(f"Browser: {args.rounds} rounds, CPU windows of {args.seconds:g} s; median ±half the spread; "
          f"CPU in % of one core, all Chromium processes; load average {min(loads_seen):.1f} to "
          f"{max(loads_seen):.1f} (2 cores)")
    print()
    empty, floor = statistics.median(cpu["empty"]), statistics.median(cpu["floor"])
    square, square_pads = statistics.median(cpu["square"]), statistics.median(cpu["square&pads"])
    light = statistics.median(cpu["light&pads"])
    print(f"Floors: empty loop {fmt(cpu['empty'], ' %')}, one square a tick {fmt(cpu['square'], ' %')} "
          f"({fmt(cpu['square&pads'], ' %')} listening for gamepads), the light's own floor "
          f"{fmt(cpu['light&pads'], ' %')} ({light / square:.2f} × one square), full redraw {fmt(cpu['floor'], ' %')}")
    print()
    labels = [label for label, _ in builds]
    print("| figure | " + " | ".join(labels) + " | goal | met |")
    print("|---|" + "---|" * len(labels) + "---|---|")
    after = figures["after"]
    for name, text in SCENES:
        g = statistics.median(after["cpu"][name])
        cells = []
        for label in labels:
            values = figures[label]["cpu"][name]
            m = statistics.median(values)
            if name == "settled":
                ratio = f"{m / empty:.2f} × empty" if empty else "—"
            elif name == "pivot":
                ratio = (f"{m / square:.2f} × one square; {m / square_pads:.2f} × one square listening for "
                         f"gamepads; {m / light:.2f} × the light's own floor" if square and square_pads and light
                         else "—")
            else:
                ratio = f"{m / floor:.2f} × floor" if floor else "—"
            cells.append(f"{fmt(values, ' %')} ({ratio})")
        if name == "settled":
            limit = empty * 1.5 + 1
            goal, met = f"{GOALS[name]} = {limit:.1f} %", g <= limit
        elif name == "pivot":
            goal, met = f"{GOALS[name]} = {1.25 * square:.1f} %", g <= 1.25 * square
        else:
            goal, met = f"{GOALS[name]} = {0.8 * floor:.1f} %", g <= 0.8 * floor
        print(f"| {text} | " + " | ".join(cells) + f" | {goal} | {'yes' if met else 'no'} |")
    rows = [("bytes before the first frame", lambda f: [x["before"] for x in f["loads"]], " MB", 2, "≤ 1.5 MB",
             lambda v: v <= 1.5),
            ("bytes in all", lambda f: [x["total"] for x in f["loads"]], " MB", 2, "≤ 3.0 MB", lambda v: v <= 3.0),
            ("first paint (title and bar) at 1.6 Mbps / 150 ms", lambda f: [x["slow_paint"] for x in f["loads"]],
             " s", 2, "≤ 1 s", lambda v: v <= 1),
            ("first frame at 1.6 Mbps / 150 ms", lambda f: [x["slow"] for x in f["loads"]], " s", 1, "≤ 10 s",
             lambda v: v <= 10),
            ("desktop, first paint to first frame: longest task", lambda f: [x["longest"] for x in f["tasks"]],
             " ms", 0, "≤ 50 ms", lambda v: v <= 50),
            ("desktop, first paint to first frame: tasks over 50 ms", lambda f: [x["count"] for x in f["tasks"]],
             "", 0, "", None),
            ("JS heap growth after ten \"Play again\"", lambda f: f["heap"], " MB", 2, "< 2 MB", lambda v: v < 2),
            ("keeping the game: the page's thread per write (a settled pass's share)",
             lambda f: [x["sync"] for x in f["keeps"] if x], " ms", 2, "", None),
            ("keeping the game: a write until on disk (strict; off the page's thread)",
             lambda f: [x["done"] for x in f["keeps"] if x], " ms", 1, "", None)]
    if args.lighthouse:
        rows += [("simulated phone: total blocking time", lambda f: [x["tbt"] for x in f["audit"]], " ms", 0,
                  "≤ 150 ms", lambda v: v <= 150),
                 ("simulated phone: performance score", lambda f: [x["score"] for x in f["audit"]], "", 0, "≥ 95",
                  lambda v: v >= 95),
                 ("simulated phone: longest task", lambda f: [x["longest"] for x in f["audit"]], " ms", 0, "",
                  None),
                 ("simulated phone: first contentful paint", lambda f: [x["fcp"] for x in f["audit"]], " s", 1, "",
                  None),
                 ("simulated phone: speed index", lambda f: [x["si"] for x in f["audit"]], " s", 1, "", None)]
    for text, values_of, unit, digits, goal, test in rows:
        cells = [fmt(values_of(figures[label]), unit, digits) for label in labels]
        met = "" if test is None else ("yes" if test(statistics.median(values_of(after))) else "no")
        print(f"| {text} | " + " | ".join(cells) + f" | {goal} | {met} |")
    shutil.rmtree(bench.floor_dir, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except w.Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        sys.exit(1)
