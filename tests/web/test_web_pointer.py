"""The mouse pointer through clicks, in every engine: after a click on a
pivot and on a button the pointer, the pivot's hover light and its markers
stay where the mouse is (WebKit follows the release of a captured pointer
with pointerleave and pointerover where it stands, and nothing may vanish
for it); a mouse that really leaves the screen, moved off it or dragged off
it with the button held, hides them all, and coming back shows them again.
The passes are driven tick by tick; every step is compared with a
composition made from the asset files."""

import web_harness as w
from web_harness import f


def test(args):
    composer = f.Composer.of(args)
    assets, layout = composer.a, composer.layout
    n = next(k for k in range(1, 106) if (f.rotate(assets.picture(k), 2, 2) != assets.picture(k)).any())
    picture = assets.picture(n)
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, f"window.__random.push({w.picture_word(n)});"]
    with w.Browser(args, init=init) as b:
        run = w.Run(b)
        width, height = layout.screen
        # A point of the page beside the screen (the room kept right of it).
        off = (width + w.Browser.BUTTON_ROOM // 2, height // 2)
        pivot = layout.pivot_point(2, 2)
        scene = f.Scene(number=n, board=picture, target=picture)

        def shows(scene, name):
            run.passes(60)
            f.assert_matches(b.pixels(), composer.compose(scene), args.out, f"{args.engine}-{name}")

        # A click on a pivot: the turn, and the pointer with the light and
        # the markers still there.
        b.move(*layout.pivot_point(1, 1))
        run.passes(3)
        b.move(*pivot)
        run.passes(3)
        b.down()
        run.passes(1)
        b.up()
        run.wait_ms(200)
        board = f.rotate(picture, 2, 2)
        shows(scene.but(board=board, pivot=(2, 2), pointer=pivot), "after-pivot-click")

        # A click on NEXT FIELD: the pointer stays on the button.
        nxt = layout.click_point("next")
        following = assets.picture(n % 105 + 1)
        b.move(*nxt)
        run.passes(3)
        b.down()
        run.passes(2)
        b.up()
        scene = scene.but(number=n % 105 + 1, board=following, target=following)
        shows(scene.but(pointer=nxt), "after-button-click")

        # Moved off the screen: nothing of the mouse shows; back on the
        # pivot, all of it again.
        b.move(*off)
        shows(scene.but(pointer=None), "moved-off")
        b.move(*pivot)
        shows(scene.but(pivot=(2, 2), pointer=pivot), "back")

        # Pressed on the screen, dragged off it and let go there: a leave.
        b.move(*layout.click_point("level"))
        run.passes(3)
        b.move(*layout.park)
        run.passes(3)
        b.down()
        run.passes(1)
        b.move(*off)
        run.passes(1)
        b.up()
        shows(scene.but(pointer=None), "dragged-off")
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")


if __name__ == "__main__":
    w.run_main(test)
