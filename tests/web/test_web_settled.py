"""The page as a player first sees it, with the page's own clock and chance:
the title, the screen fitted without scroll bars and without the system
pointer over it, and the settled frame compared pixel for pixel with the
composition made from the asset files (as on the desktop). No console
warning or error on the way."""

import time
from types import SimpleNamespace

import web_harness as w
from web_harness import f


def test(args):
    composer = f.Composer.of(args)
    width, height = composer.layout.screen
    with w.Browser(args) as b:
        b.wait_for("performance.getEntriesByName('quarvel-first-frame').length > 0", what="the first frame")
        w.check(b.js("document.title") == "Quarvel", f"page title {b.js('document.title')!r}")
        fit = b.js("""(() => {
            const r = document.getElementById('screen').getBoundingClientRect();
            const e = document.scrollingElement;
            return [r.left, r.top, r.width, r.height, e.scrollWidth, e.scrollHeight, innerWidth, innerHeight,
                    getComputedStyle(document.getElementById('screen')).cursor];
        })()""")
        w.log(f"canvas at {fit[:4]}, page {fit[4:8]}, cursor {fit[8]}")
        w.check(fit[:4] == [0, 0, width, height],
                f"the screen is {fit[2]} x {fit[3]} at ({fit[0]}, {fit[1]}) in a {fit[6]} x {fit[7]} page")
        w.check(fit[4] <= fit[6] and fit[5] <= fit[7], "the page scrolls")
        w.check(fit[8] == "none", "the system pointer shows over the game")

        b.move(*composer.layout.park)
        time.sleep(1.5)
        prev = b.pixels("view")
        for _ in range(20):
            time.sleep(0.25)
            shot = b.pixels("view")
            if (shot == prev).all():
                break
            prev = shot
        n = f.identify_picture(shot, composer)
        w.log(f"the board shows picture {n}")
        picture = composer.a.picture(n)
        expected = composer.compose(f.Scene(number=n, board=picture, target=picture))
        # (a frame that stood still a moment may still be one before the
        # pointer's move, on a busy machine: the verdict waits for the pass)
        f.await_match(SimpleNamespace(shot=lambda: b.pixels("view")), expected, args.out, "settled", most=15)
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")


if __name__ == "__main__":
    w.run_main(test)
