"""A phone held upright (390 x 844 CSS pixels at 3 device pixels each,
touch): the whole screen fits, centred, its proportions kept, drawn sharp
on a backing store of device pixels; taps land on the right pivot and the
right button; the first tap lets sound start."""

import numpy as np

import web_harness as w
from web_harness import f


def test(args):
    composer = f.Composer.of(args)
    assets, layout = composer.a, composer.layout
    screen_w, screen_h = layout.screen
    n = next(k for k in range(1, 106) if (f.rotate(assets.picture(k), 2, 2) != assets.picture(k)).any())
    picture = assets.picture(n)
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, w.SOUND_SPY, f"window.__random.push({w.picture_word(n)});"]
    with w.Browser(args, viewport=(390, 844), scale=3, touch=True, mobile=True, init=init) as b:
        run = w.Run(b)
        run.passes(5)
        left, top, width, height, bw, bh, sw, sh = b.js("""(() => {
            const c = document.getElementById('screen'), r = c.getBoundingClientRect();
            const e = document.scrollingElement;
            return [r.left, r.top, r.width, r.height, c.width, c.height, e.scrollWidth, e.scrollHeight];
        })()""")
        w.log(f"screen at ({left}, {top}), {width} x {height} CSS px, backing store {bw} x {bh}")
        w.check(left >= 0 and top >= 0 and left + width <= 390 and top + height <= 844,
                "the screen does not fit the phone's viewport")
        w.check(width >= 389 and abs(height / width - screen_h / screen_w) < 0.005, "the screen's proportions changed")
        w.check(abs(top - (844 - height) / 2) <= 1, "the screen is not centred")
        w.check(sw <= 390 and sh <= 844, "the page scrolls")
        w.check((bw, bh) == (round(width * 3), round(height * 3)), "the backing store does not follow devicePixelRatio")

        def css(x, y):
            return left + (x + 0.5) * width / screen_w, top + (y + 0.5) * height / screen_h

        # Sharp: the canvas on the page is the screen scaled nearest-neighbour.
        screen, view = b.pixels("screen"), b.pixels("view")
        ys = np.minimum((np.arange(bh) + 0.5) * screen_h / bh, screen_h - 1).astype(int)
        xs = np.minimum((np.arange(bw) + 0.5) * screen_w / bw, screen_w - 1).astype(int)
        same = (np.abs(view.astype(int) - screen[ys][:, xs].astype(int)).max(axis=2) <= 3).mean()
        w.log(f"{same:.2%} of device pixels are their screen pixel exactly")
        w.check(same > 0.97, f"the page's canvas is not a sharp scaling of the screen ({same:.2%})")

        scene = f.Scene(number=n, board=picture, target=picture)
        # A tap on pivot (2, 2) turns it once.
        point = layout.pivot_point(2, 2)
        b.tap(*css(*point))
        run.passes(90)
        board = f.rotate(picture, 2, 2)
        f.assert_matches(b.pixels(), composer.compose(scene.but(board=board, pivot=(2, 2), pointer=point)),
                         args.out, "phone-tap-pivot")
        starts = [(assets.sound_by_length(e["length"]), round(e["gain"], 2)) for e in b.js("window.__sounds")]
        # (the music follows at its 36th pass, the audio now unlocked)
        w.check(starts == [("rotate", 0.5), ("music", 0.45)],
                f"the first tap should let sound start: the rotation's sound, then the music; got {starts}")
        # A tap on the level button: 2.
        level = layout.click_point("level")
        b.tap(*css(*level))
        run.passes(40)
        f.assert_matches(b.pixels(), composer.compose(scene.but(board=board, difficulty=2, pointer=level)),
                         args.out, "phone-tap-level")
        # A tap on the next-field button.
        b.tap(*css(*layout.click_point("next")))
        run.passes(40)
        n2 = n % 105 + 1
        p2 = assets.picture(n2)
        f.assert_matches(b.pixels(), composer.compose(scene.but(number=n2, board=p2, target=p2, difficulty=2,
                                                                 pointer=layout.click_point("next"))),
                         args.out, "phone-tap-next")
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")


if __name__ == "__main__":
    w.run_main(test)
