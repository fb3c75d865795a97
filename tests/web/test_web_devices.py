"""The screen on eight windows: phones upright and sideways (touch, 3 device
pixels a CSS pixel), a tablet upright and sideways, two desktop windows.
For each: the arrangement the page chose, a board tile, the smallest
button's hit box and the close box's, in CSS pixels (on the phones, upright
and sideways: tiles of at least 48, every hit box at least 44). Then on the
phone: a tap turns the pivot under it in the wide arrangement too, with
nothing left pointing once the finger lifts; and turning the phone,
upright, sideways and back, keeps the game as it stands. The page's canvas, shown in parts between the turns
and drawn whole at each, always holds the whole screen, to the last pixel."""

import web_harness as w
from web_harness import Layout, f

WINDOWS = [  # (name, viewport, device pixels per CSS pixel, touch, the arrangement it should get)
    ("phone upright", (390, 844), 3, True, "portrait"),
    ("phone sideways", (844, 390), 3, True, "wide"),
    ("large phone sideways", (932, 430), 3, True, "wide"),
    ("small phone sideways", (740, 360), 3, True, "wide"),
    ("tablet upright", (820, 1180), 2, True, "portrait"),
    ("tablet sideways", (1180, 820), 2, True, "landscape"),
    ("desktop 1280 x 800", (1280, 800), 1, False, "landscape"),
    ("desktop 1920 x 1080", (1920, 1080), 1, False, "landscape"),
]

PLACE = """(() => {
    const c = document.getElementById('screen'), r = c.getBoundingClientRect(), s = window.__canvases[0];
    const e = document.scrollingElement;
    return { rect: [r.left, r.top, r.width, r.height], screen: [s.width, s.height],
             scroll: [e.scrollWidth, e.scrollHeight] };
})()"""


def hit_span(layout, name):
    """The pixels strictly inside a hit box, across and down."""
    left, right, top, bottom = layout.hit(name)
    return right - left - 1, bottom - top - 1


def sizes(args):
    layouts = {a: Layout(args.generated, a) for a in ("landscape", "portrait", "wide")}
    rows = []
    for name, viewport, scale, touch, want in WINDOWS:
        with w.Browser(args, viewport=viewport, scale=scale, touch=touch, mobile=touch) as b:
            b.first_frame()
            place = b.js(PLACE)
            layout = layouts[want]
            w.check(tuple(place["screen"]) == layout.screen,
                    f"{name}: the screen is {place['screen']}, not the {want} screen {layout.screen}")
            x, y, width, height = place["rect"]
            w.check(x >= 0 and y >= 0 and x + width <= viewport[0] + 0.01 and y + height <= viewport[1] + 0.01
                    and place["scroll"][0] <= viewport[0] and place["scroll"][1] <= viewport[1],
                    f"{name}: the screen {place['rect']} does not fit the window")
            k = width / layout.screen[0]
            tile = layout.table["board"]["step"] * k
            buttons = [b_ for b_ in layout.buttons() if b_ != "close"]
            smallest = min(min(hit_span(layout, b_)) for b_ in buttons) * k
            close = min(hit_span(layout, "close")) * k
            rows.append((name, viewport, want, width, tile, smallest, close))
            w.log(f"{name:20} {viewport[0]:4} x {viewport[1]:<4} {want:9} screen {width:6.1f} CSS px wide; "
                  f"tile {tile:5.1f}, smallest button {smallest:5.1f}, close {close:5.1f}")
    for name, _, _, _, tile, smallest, close in rows[:4]:  # the phones
        w.check(tile >= 48 and smallest >= 44 and close >= 44,
                f"{name}: tile {tile:.1f}, smallest button {smallest:.1f}, close {close:.1f} CSS px "
                "(a finger needs 48 and 44)")


def tap_and_turn(args):
    assets = f.Assets(args.assets)
    upright = f.Composer(assets, Layout(args.generated, "portrait"))
    sideways = f.Composer(assets, Layout(args.generated, "wide"))
    n = next(k for k in range(1, 106) if (f.rotate(assets.picture(k), 3, 3) != assets.picture(k)).any()
             and (f.rotate(assets.picture(k), 1, 4) != assets.picture(k)).any())
    picture = assets.picture(n)
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, f"window.__random.push({w.picture_word(n)});"]
    with w.Browser(args, viewport=(844, 390), scale=3, touch=True, mobile=True, init=init) as b:
        run = w.Run(b)
        run.passes(5)

        def tap(composer, c, r, passes=60):
            """A tap on pivot (c, r) of the screen shown, and `passes` after
            its two pauses."""
            layout = composer.layout
            x, y, width, height = b.js(PLACE)["rect"]
            px, py = layout.pivot_point(c, r)
            b.tap(x + (px + 0.5) * width / layout.screen[0], y + (py + 0.5) * height / layout.screen[1])
            run.passes(2)
            run.wait_ms(250)
            run.passes(passes)

        def shown_whole(when):
            differ = b.shown_differs()
            w.check(not differ, f"{when}: the page's canvas is not the whole screen: {differ}")

        def turn(viewport, width):
            b.call("viewport", viewport={"width": viewport[0], "height": viewport[1]})
            b.wait_for(f"window.__canvases[0].width === {width}", what=f"the screen {width} wide")

        scene = f.Scene(number=n, board=picture, target=picture, pointer=None)
        # Sideways: the wide screen; a tap on the corner pivot (3, 3).
        tap(sideways, 3, 3)
        board = f.rotate(picture, 3, 3)
        f.assert_matches(b.pixels(), sideways.compose(scene.but(board=board)), args.out, "sideways-after-tap")
        shown_whole("sideways-after-tap")
        # Upright in the middle of a move: it lands on the portrait board.
        tap(sideways, 1, 4, passes=3)
        turn((390, 844), 470)
        run.passes(60)
        board = f.rotate(board, 1, 4)
        f.assert_matches(b.pixels(), upright.compose(scene.but(board=board)), args.out, "turned-upright")
        shown_whole("turned-upright")
        # A tap there, and sideways again: the same game.
        tap(upright, 3, 3)
        board = f.rotate(board, 3, 3)
        f.assert_matches(b.pixels(), upright.compose(scene.but(board=board)), args.out, "upright-after-tap")
        shown_whole("upright-after-tap")
        turn((844, 390), 944)
        run.passes(3)
        f.assert_matches(b.pixels(), sideways.compose(scene.but(board=board)), args.out, "turned-sideways")
        shown_whole("turned-sideways")
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")


def test(args):
    sizes(args)
    tap_and_turn(args)


if __name__ == "__main__":
    w.run_main(test)
