"""A phone held sideways (844 x 390 CSS pixels at 3 device pixels each,
touch): the wide screen, fitted to the height with the fullscreen button
beside it, drawn as its own table says with no pointer before any touch;
tiles of at least 48 CSS pixels and every hit box at least 44; a tap turns
the pivot under it; taps on the buttons in their two columns act. Then the
window turns in the middle of moves, from the wide screen to the landscape
one (a tablet's shape), to the portrait one and back to the wide one: every
move lands on the board of the screen shown, the level and the target's
mode stay, and each frame matches its own arrangement's composition."""

import web_harness as w
from web_harness import Layout, f

PLACE = """(() => {
    const c = document.getElementById('screen'), r = c.getBoundingClientRect(), s = window.__canvases[0];
    const e = document.scrollingElement;
    return { rect: [r.left, r.top, r.width, r.height], screen: [s.width, s.height], store: [c.width, c.height],
             scroll: [e.scrollWidth, e.scrollHeight] };
})()"""


def test(args):
    assets = f.Assets(args.assets)
    composers = {a: f.Composer(assets, Layout(args.generated, a)) for a in ("wide", "landscape", "portrait")}
    wide = composers["wide"]
    layout = wide.layout
    screen_w, screen_h = layout.screen
    # A picture that pivots (2, 2), (5, 1), (1, 5) and (3, 3) all change.
    pivots = [(2, 2), (5, 1), (1, 5), (3, 3)]
    n = next(k for k in range(1, 106) if all((f.rotate(assets.picture(k), c, r) != assets.picture(k)).any()
                                             for c, r in pivots))
    picture = assets.picture(n)
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, f"window.__random.push({w.picture_word(n)});"]
    with w.Browser(args, viewport=(844, 390), scale=3, touch=True, mobile=True, init=init) as b:
        run = w.Run(b)
        run.passes(5)
        place = b.js(PLACE)
        left, top, width, height = place["rect"]
        w.log(f"screen at ({left}, {top}), {width} x {height} CSS px, backing store {place['store']}")
        w.check(tuple(place["screen"]) == (screen_w, screen_h),
                f"the phone held sideways gets the screen {place['screen']}, not the wide one")
        w.check(top == 0 and height == 390 and abs(width / height - screen_w / screen_h) < 0.005,
                "the wide screen does not fill the phone's height with its proportions")
        w.check(left + width <= 844 - b.BUTTON_ROOM + 1 and place["scroll"] == [844, 390],
                "the screen leaves no room for the fullscreen button, or the page scrolls")
        k = width / screen_w
        tile = layout.table["board"]["step"] * k
        spans = {name: min(right - l - 1, bottom - t - 1) * k
                 for name in layout.buttons() for l, right, t, bottom in [layout.hit(name)]}
        w.log(f"tile {tile:.1f} CSS px; hit boxes " + ", ".join(f"{k_} {v:.1f}" for k_, v in spans.items()))
        w.check(tile >= 48, f"a tile of {tile:.1f} CSS px (a finger needs 48)")
        w.check(min(spans.values()) >= 44, f"hit boxes under 44 CSS px: {spans}")

        def css(composer, point):
            x, y, cw, ch = b.js(PLACE)["rect"]
            sw, sh = composer.layout.screen
            return x + (point[0] + 0.5) * cw / sw, y + (point[1] + 0.5) * ch / sh

        def tap_pivot(composer, c, r, passes=60):
            b.tap(*css(composer, composer.layout.pivot_point(c, r)))
            run.passes(2)
            run.wait_ms(250)
            run.passes(passes)

        def turn(viewport, arrangement):
            b.call("viewport", viewport={"width": viewport[0], "height": viewport[1]})
            want = composers[arrangement].layout.screen[0]
            b.wait_for(f"window.__canvases[0].width === {want}", what=f"the {arrangement} screen")

        def matches(composer, scene, name):
            f.assert_matches(b.pixels(), composer.compose(scene), args.out, name)
            differ = b.shown_differs()
            w.check(not differ, f"{name}: the page's canvas is not the whole screen: {differ}")

        scene = f.Scene(number=n, board=picture, target=picture, pointer=None)
        matches(wide, scene, "sideways-first-frame")

        board = f.rotate(picture, 2, 2)
        tap_pivot(wide, 2, 2)
        scene = scene.but(board=board)
        matches(wide, scene, "sideways-tap-pivot")
        # The buttons of both columns: level, differences.
        b.tap(*css(wide, layout.click_point("level")))
        run.passes(40)
        b.tap(*css(wide, layout.click_point("differences")))
        run.passes(40)
        scene = scene.but(difficulty=2, target_full=True)
        matches(wide, scene, "sideways-tap-buttons")

        # Turns in the middle of moves: wide to landscape, to portrait, to wide.
        for (c, r), viewport, arrangement, back in [((5, 1), (1180, 820), "landscape", "wide"),
                                                    ((1, 5), (390, 844), "portrait", "landscape"),
                                                    ((3, 3), (844, 390), "wide", "portrait")]:
            tap_pivot(composers[back], c, r, passes=3)  # the tiles still sliding
            turn(viewport, arrangement)
            run.passes(60)
            board = f.rotate(board, c, r)
            scene = scene.but(board=board)
            matches(composers[arrangement], scene, f"turned-{arrangement}-mid-move")
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")


if __name__ == "__main__":
    w.run_main(test)
