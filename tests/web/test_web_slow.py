"""The page on a phone's slow connection (1.6 Mbps, 150 ms, DevTools'
network emulation), played while the rest of the site is still arriving:
the module compiles while it downloads (served as application/wasm); before
the first frame nothing is fetched but the page, the module, the asset list
and the images that frame draws; the first frame matches the desktop's
composition while most files are still on their way; then NEXT FIELD,
RANDOM and SHUFFLE, each needing images not fetched yet, wait for them (the
progress event says so) and show the frames the desktop would. The server
holds the last of the burst's images back until the test lets each go: the
shuffle's wait then shows the progress bar over the game, and the bar rises
as each arrives; a wait shorter than the page's 0.3 s shows nothing. Passes
are driven tick by tick; a tick while the game waits does nothing."""

import json
import os
import time

import web_harness as w
from web_harness import f

# After the first frame, by the page's own clock: when a pass begins and
# ends waiting for files (the loader's progress events), and at every
# change of the cover or the bar the value the bar shows over the game
# (null when it does not). The page times its bar
# by that clock; the test's own would count its polls and a busy machine's
# delays as well.
WAITS = """
(() => {
  const log = window.__waits = [];
  const after = () => performance.getEntriesByName("quarvel-first-frame").length > 0;
  addEventListener("quarvel-progress", (e) => { if (after()) log.push([performance.now(), "waiting", e.detail.waiting]); });
  new MutationObserver(() => {
    if (!after()) return;
    const cover = document.getElementById("loading");
    const over = !cover.hidden && cover.classList.contains("over-game");
    log.push([performance.now(), "bar", over ? document.getElementById("progress").value : null]);
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["hidden", "class", "value"] });
})();
"""


def waits_of(log):
    """Each wait of a pass after the first frame: its length in seconds of
    page time, and the bar's values shown over the game meanwhile."""
    waits, start, shown, bar = [], None, None, []
    for t, kind, v in log:
        if kind == "bar":
            shown = v
            if shown is not None and start is not None:
                bar.append(shown)
        elif v and start is None:
            start, bar = t, ([] if shown is None else [shown])
        elif not v and start is not None:
            waits.append(((t - start) / 1000, bar))
            start = None
    return waits


# The last of the burst's frames, held back by the server until the test
# lets each go: the shuffle waits for them (a pass that shows one waits for
# every frame), however fast the rest of the site came.
LET_GO = "let go: "  # (no file of the site: only the test lets a held file go)
HELD = [f"assets/images/shuffle/burst_{k:02}.webp" for k in (21, 22, 23)]
BAR_OVER = ("!document.getElementById('loading').hidden"
            " && document.getElementById('loading').classList.contains('over-game')")
BAR = "document.getElementById('progress').value"


class Slow:
    def __init__(self, b, composer, out):
        self.b, self.composer, self.out = b, composer, out
        self.run = w.Run(b, loaded=False)
        self.held = list(HELD)
        self.bars = None  # the bar's values as the held files were let go
        self.shuffling = False  # the held files are waited for from the shuffle on

    def ticks(self, n):
        """n display ticks, each after the files the game waits for have
        come (WAITS keeps each wait)."""
        for _ in range(n):
            if self.b.js("quarvelAssets.pending"):
                if self.held and self.shuffling:
                    self.let_go()
                self.b.wait_for("!quarvelAssets.pending", timeout=120, what="the files a pass waits for")
            self.run.ticks(1)

    def let_go(self):
        """A pass waits, held files among those it waits for: once the page
        shows the bar over the game (by its own 0.3 s), each held file is let
        go in turn, and the bar must rise as each arrives."""
        b = self.b
        b.wait_for(BAR_OVER, timeout=60, what="the progress bar over the game while the burst's last frames are held")
        self.bars = [b.js(BAR)]
        while self.held:
            path = self.held.pop(0)
            self.wait(lambda: b.site.release(LET_GO + path), f"the page's request for {path}")
            if self.held:
                before = self.bars[-1]
                self.bars.append(b.wait_for(f"quarvelAssets.pending && {BAR_OVER} && {BAR} > {before} && {BAR}",
                                            timeout=60, what=f"the bar to rise from {before} once {path} came"))
        b.wait_for("!quarvelAssets.pending", timeout=60, what="the wait's end once every held file came")

    def wait(self, test, what):
        deadline = time.monotonic() + 60
        while not test():
            w.check(time.monotonic() < deadline, f"waited 60 s for {what}")
            time.sleep(0.05)

    def click(self, x, y, ticks=90):
        self.b.move(x, y)
        self.ticks(2)
        self.b.down()
        self.ticks(1)
        self.b.up()
        self.ticks(ticks)

    def expect(self, scene, name):
        f.assert_matches(self.b.pixels(), self.composer.compose(scene), self.out, name)


def test(args):
    composer = f.Composer.of(args)
    assets, layout = composer.a, composer.layout
    n = 12
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, w.STREAM_SPY, w.PROGRESS_LOG, WAITS, w.SOUNDS_HELD,
            "performance.setResourceTimingBufferSize(2000);", f"window.__random.push({w.picture_word(n)});"]
    with w.Browser(args, init=init, goto=False) as b:
        for path in HELD:  # (the background's request, or the shuffle's)
            b.site.hold(path, 0, LET_GO + path, patience=900)
        b.throttle()
        b.goto()
        p = Slow(b, composer, args.out)
        w.check(b.js("window.__streamed") == 1, "the module was not compiled while it downloaded")
        b.move(*layout.park)  # the game runs: its first tick is asked for
        p.ticks(2)  # the first pass, and at the tick after its images have come its frame
        # The first frame is drawn in parts, each in a task of its own, and
        # shown with no tick needed; ticks meanwhile run no pass. It shows
        # the pointer where the first pass draws it, at the origin: the
        # passes after it show it where the mouse rests.
        b.first_frame()
        p.ticks(3)
        w.check(b.js("performance.getEntriesByName('quarvel-first-frame').length") == 1,
                "more than one first frame")
        picture = assets.picture(n)
        scene = f.Scene(number=n, board=picture, target=picture)
        p.expect(scene, "slow-first-frame")

        first = b.js("performance.getEntriesByName('quarvel-first-frame')[0].startTime")
        early = b.js(f"""performance.getEntriesByType('resource').filter((e) => e.startTime < {first})
                         .map((e) => new URL(e.name).pathname)""")
        files = [u for u in early if u.startswith("/assets/")]
        # (the files that hold the picture's tiles: the tiles come as one sheet)
        with open(os.path.join(args.site, "assets.json")) as fh:
            sprites = {e["name"]: e for e in json.load(fh)["sprites"].values()}
        tiles = {"/" + sprites[f"tile#{k}"]["file"] for k in set(picture.ravel()) if k}
        later = ("/assets/sounds/", "/burst_", "/grey", "banner", "heart", "marker_", "hover", "_pressed",
                 "sound_off", "differences_full")
        stray = [u for u in files if any(x in u for x in later) or ("/tiles/" in u and u not in tiles)]
        w.log(f"before the first frame: {len(early)} requests, {len(files)} images ({len(tiles)} files of tiles)")
        w.check(not stray, f"fetched before the first frame, which does not draw them: {stray}")
        w.check(tiles <= set(files), f"the first frame's tiles were not fetched first: {sorted(tiles - set(files))}")
        # (the bytes the page had when it drew the first frame: its last
        # progress event before it; the background fetches on while the test
        # looks at the frame, the more so on a busy machine)
        progress = b.js("window.__progress.filter((e) => !e.afterFirstFrame).pop()")
        w.log(f"at the first frame {progress['allLoaded']} of {progress['allTotal']} bytes of images and sounds")
        w.check(progress["allLoaded"] < progress["allTotal"] / 2,
                "most of the site had arrived by the first frame: the test would not play while it downloads")

        # Next field: a picture whose tiles have not been fetched.
        n2 = n + 1
        p2 = assets.picture(n2)
        p.click(*layout.click_point("next"))
        scene = scene.but(number=n2, board=p2, target=p2, pointer=layout.click_point("next"))
        p.expect(scene, "slow-next-field")

        # Random: picture 77.
        b.js(f"window.__random.push({w.picture_word(77)})")
        p.click(*layout.click_point("random"))
        p77 = assets.picture(77)
        scene = scene.but(number=77, board=p77, target=p77, pointer=layout.click_point("random"))
        p.expect(scene, "slow-random")

        # Shuffle: the burst, the board fading in, the target grey where it differs.
        p.shuffling = True
        p.click(*layout.click_point("shuffle"), ticks=300)
        shot = b.pixels()
        shuffled, worst = f.read_grid(shot, composer, scene, "board")
        w.check(worst < 8, f"after the shuffle the board's cells match no tile image well ({worst:.1f})")
        w.check(sorted(shuffled.ravel()) == sorted(p77.ravel()) and (shuffled != p77).any(),
                f"the shuffle did not rearrange picture 77:\n{shuffled}")
        p.expect(scene.but(board=shuffled, pointer=layout.click_point("shuffle")), "slow-shuffled")

        waits = b.js("window.__progress.filter((e) => e.afterFirstFrame && e.waiting).length")
        w.log(f"{waits} progress events of a pass waiting for files after the first frame")
        w.check(waits > 0, "no pass waited for a file after the first frame")
        # The shuffle's wait (the burst's images, all of them before the
        # first is shown, the last held back) showed the bar over the game
        # (let_go waited for it), rising as each held file came; the page's
        # own log of its bar saw the same, and the bar never fell in it.
        w.check(p.bars is not None and not p.held, "the shuffle never waited for the burst's held frames")
        waits = waits_of(b.js("window.__waits"))
        w.log("waits in play: " + ", ".join(f"{s:.2f} s (bar {bar[:1]}..{bar[-1:]})" for s, bar in waits))
        w.log(f"the bar as each held frame came: {p.bars}")
        held = [(s, bar) for s, bar in waits if all(v in bar for v in p.bars)]
        w.check(held, f"no wait in the page's log showed the bar's values {p.bars}: {waits}")
        s, bar = held[-1]
        w.check(bar == sorted(bar) and bar[-1] > bar[0], f"the shuffle's wait ({s:.1f} s) showed a bar that did not rise: {bar}")
        # A short wait shows nothing (the page shows the bar after 0.3 s of a wait).
        # (a short wait right after one that showed the bar keeps it up: waits one after the other share it)
        w.check(all(not bar for i, (s, bar) in enumerate(waits) if s < 0.25 and not (i and waits[i - 1][1])),
                f"a short wait showed the bar: {waits}")
        done = b.js("quarvelAssets.progress()")
        w.log(f"at the end {done['allLoaded']} of {done['allTotal']} bytes")
        w.check(b.js("document.getElementById('loading').hidden"),
                "the progress bar still covers the game while it plays")
        time.sleep(0.2)
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")


if __name__ == "__main__":
    w.run_main(test)
