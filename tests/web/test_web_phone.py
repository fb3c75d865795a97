"""A phone held upright (390 x 844 CSS pixels at 3 device pixels each,
touch): the portrait screen, fitted to the width, drawn as its own table
says with no pointer before any touch; a tap turns the pivot under it, and
the frame after the finger lifts shows no pointer, highlight or markers;
the first tap lets sound start; taps on the buttons act; and a whole game,
shuffled and turned back, ends in the celebration. Frames shown in parts
at this fractional scale leave the page's canvas as a whole copy would.

In every engine. WebKitGTK's WebDriver makes no window narrower than
447 CSS px and sets no pixel ratio: there the phone is 450 x 974 at one
device pixel each, the same shape."""

import numpy as np

import web_harness as w
from web_harness import Layout, f

# The view's place on the page and its backing store.
VIEW = """(() => {
    const c = document.getElementById('screen'), r = c.getBoundingClientRect();
    const e = document.scrollingElement;
    return [r.left, r.top, r.width, r.height, c.width, c.height, e.scrollWidth, e.scrollHeight];
})()"""


# The phone's viewport (CSS px) and device pixels per CSS pixel, by engine.
PHONES = {"chromium": (390, 844, 3), "firefox": (390, 844, 3), "webkit": (450, 974, 1)}


def test(args):
    phone_w, phone_h, ratio = PHONES[args.engine]
    layout = Layout(args.generated, "portrait")
    composer = f.Composer(f.Assets(args.assets), layout)
    assets = composer.a
    screen_w, screen_h = layout.screen
    # A picture that pivot (2, 2) changes; the level-1 shuffle turns (4, 2) once.
    n = next(k for k in range(1, 106)
             if (f.rotate(assets.picture(k), 2, 2) != assets.picture(k)).any()
             and (f.rotate(assets.picture(k), 4, 2) != assets.picture(k)).any())
    picture = assets.picture(n)
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, w.SOUND_SPY, f"window.__random.push({w.picture_word(n)});"]
    with w.Browser(args, viewport=(phone_w, phone_h), scale=ratio, touch=True, mobile=True, init=init) as b:
        run = w.Run(b)
        run.passes(5)
        left, top, width, height, bw, bh, sw, sh = b.js(VIEW)
        w.log(f"screen at ({left}, {top}), {width} x {height} CSS px, backing store {bw} x {bh}")
        w.check(b.js("[window.__canvases[0].width, window.__canvases[0].height]") == [screen_w, screen_h],
                "the phone held upright does not get the portrait screen")
        w.check(left == 0 and width == phone_w and abs(height / width - screen_h / screen_w) < 0.005,
                "the portrait screen does not fill the phone's width with its proportions")
        # centred in the room the fullscreen button leaves under it
        w.check(abs(top - (phone_h - 48 - height) / 2) <= 1 and top + height <= phone_h - 44, "the screen is not in its place")
        w.check(sw <= phone_w and sh <= phone_h, "the page scrolls")
        w.check((bw, bh) == (round(width * ratio), round(height * ratio)), "the backing store does not follow devicePixelRatio")

        def css(x, y):
            return left + (x + 0.5) * width / screen_w, top + (y + 0.5) * height / screen_h

        # WebKitGTK's WebDriver delivers a touch as the mouse: there a tap
        # leaves the pointer (and over a pivot its light) where it came down.
        mouse = args.engine == "webkit"

        def after_tap(scene, point, pivot=None):
            return scene.but(pointer=point, pivot=pivot) if mouse else scene

        scene = f.Scene(number=n, board=picture, target=picture, pointer=None)
        f.assert_matches(b.pixels(), composer.compose(scene), args.out, "phone-first-frame")

        # A tap on pivot (2, 2) turns it once; after the finger lifts,
        # nothing points anywhere.
        b.tap(*css(*layout.pivot_point(2, 2)))
        b.wait_for(w.MUSIC_READY, what="the music decoded after the first tap")
        run.passes(90)
        board = f.rotate(picture, 2, 2)
        f.assert_matches(b.pixels(), composer.compose(after_tap(scene.but(board=board), layout.pivot_point(2, 2), (2, 2))),
                         args.out, "phone-tap-pivot")
        starts = [(assets.sound_by_length(e["length"]), round(e["gain"], 2)) for e in b.js("window.__sounds")]
        # (the music follows at its 36th pass, the audio now unlocked)
        w.check(starts == [("rotate", 0.5), ("music", 0.45)],
                f"the first tap should let sound start: the rotation's sound, then the music; got {starts}")
        # The level button, then next field, in their two rows.
        b.tap(*css(*layout.click_point("level")))
        run.passes(40)
        f.assert_matches(b.pixels(), composer.compose(after_tap(scene.but(board=board, difficulty=2), layout.click_point("level"))), args.out,
                         "phone-tap-level")
        b.tap(*css(*layout.click_point("level")))  # and round to 1 again: eight more
        run.passes(20)
        for _ in range(7):
            b.tap(*css(*layout.click_point("level")))
            run.passes(20)
        n2 = n % 105 + 1
        b.js("window.__random.length = 0")
        b.tap(*css(*layout.click_point("next")))
        run.passes(40)
        p2 = assets.picture(n2)
        w.check(not (f.rotate(p2, 4, 2) == p2).all(), f"picture {n2}: pivot (4, 2) changes nothing")
        f.assert_matches(b.pixels(), composer.compose(after_tap(scene.but(number=n2, board=p2, target=p2),
                                                                  layout.click_point("next"))),
                         args.out, "phone-tap-next")

        # A whole game: the shuffle turns (4, 2) once; three more turns there
        # bring the picture back, and the celebration starts.
        b.js(f"window.__random.push({', '.join(map(str, w.pivot_words(4, 2)))})")
        b.tap(*css(*layout.click_point("shuffle")))
        run.passes(300)  # the shuffle acts, the board fades back in
        shuffled = f.rotate(p2, 4, 2)
        f.assert_matches(b.pixels(), composer.compose(after_tap(scene.but(number=n2, board=shuffled, target=p2),
                                                                  layout.click_point("shuffle"))),
                         args.out, "phone-shuffled")
        b.js("window.__sounds.length = 0")
        for _ in range(3):
            b.tap(*css(*layout.pivot_point(4, 2)))
            run.passes(10)
            run.wait_ms(250)
            run.passes(40)
        played = [assets.sound_by_length(e["length"]) for e in b.js("window.__sounds") if e["op"] == "start"]
        w.log(f"sounds of the three turns: {played}")
        w.check(played == ["rotate", "rotate", "rotate", "solved"], f"no celebration: {played}")
        shot = b.pixels()
        solved = composer.compose(after_tap(scene.but(number=n2, board=p2, target=p2), layout.pivot_point(4, 2), (4, 2)))
        # The banner over each of the frame's samplings: in WebKit the tap
        # left the pointer at the banner's top, seen through its faint edge.
        celebration = solved.with_image("banner")
        x0, y0, x1, y1 = layout.box("banner", assets.size(assets.sprite("banner")))
        tol = 3
        if args.engine == "webkit":
            # WebKit's CPU canvas rounds a blend down by up to 1.9 levels
            # (0.6 on average, twice Chromium's 0.3). Under the banner's
            # faint edge (alpha below 16) lie the faint edges of a tile and
            # of two markers: four such blends, one pixel, 4 levels.
            alpha = assets.image(assets.sprite("banner"))[..., 3]
            w.check(alpha.shape == (y1 - y0, x1 - x0), "the banner is cut by the screen's edge")
            tol = np.where((alpha > 0) & (alpha < 16), 4, 3)
        f.assert_matches(shot, celebration, args.out, "phone-celebration", tol=tol, region=(x0, y0, x1, y1))
        # The board and target solved (below the banner, above the hearts rising into the bar).
        f.assert_matches(shot, solved, args.out, "phone-solved", region=(0, y1, screen_w, layout.image("bar_left")[1]))
        # After frames drawn and shown in parts: the page's canvas holds what
        # a copy of the whole screen would put there, to the last pixel.
        # (WebKitGTK, its screen reduced, shows the whole screen every time,
        # and rounds a draw over the last one by one here and there)
        differ = b.shown_differs(tolerance=1 if args.engine == "webkit" else 0)
        w.check(not differ, f"the page's canvas is not a whole copy of the screen: {differ}")
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")


if __name__ == "__main__":
    w.run_main(test)
