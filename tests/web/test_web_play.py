"""Playing in the page with the mouse, a touch screen and the keyboard, the
passes driven tick by tick and chance made repeatable by the test alone:
nothing drawn while the frame stays the same and only the markers' areas
while their light runs, the hover disc and markers, a mouse click, a touch tap and Return each
turning the right pivot once, every control-bar button, and a whole game
from the shuffle to "CONGRATULATIONS". Each step is compared with a
composition made from the asset files."""

import numpy as np

import web_harness as w
from web_harness import f


def first_picture_where(assets, pivots):
    """The first catalogue picture that every one of `pivots` visibly turns."""
    for n in range(1, 106):
        p = assets.picture(n)
        if all((f.rotate(p, *pv) != p).any() for pv in pivots):
            return n
    raise w.Failure("no picture suits the test")


class Player:
    def __init__(self, b, composer, out):
        self.b, self.composer, self.out = b, composer, out
        self.layout = composer.layout
        self.run = w.Run(b)

    def settle(self, passes=90):
        self.run.passes(passes)

    def expect(self, scene, name, region=None):
        f.assert_matches(self.b.pixels(), self.composer.compose(scene), self.out, name, region=region)

    def onto(self, pivot):
        """Rest on `pivot`, coming from another one, so its dwell starts afresh."""
        other = (1, 1) if pivot != (1, 1) else (2, 2)
        self.b.move(*self.layout.pivot_point(*other))
        self.run.passes(3)
        self.b.move(*self.layout.pivot_point(*pivot))
        self.run.passes(3)

    def click(self, x, y, passes=90):
        """Press for one pass and let go; then let the game settle."""
        self.b.move(x, y)
        self.run.passes(2)
        self.b.down()
        self.run.passes(1)
        self.b.up()
        self.settle(passes)


def test(args):
    composer = f.Composer.of(args)
    assets, layout = composer.a, composer.layout
    n = first_picture_where(assets, [(2, 2), (1, 1), (4, 4)])
    picture = assets.picture(n)
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, w.DRAW_SPY, f"window.__random.push({w.picture_word(n)});"]
    with w.Browser(args, touch=True, init=init) as b:
        p = Player(b, composer, args.out)
        b.move(*layout.park)
        p.settle(10)
        scene = f.Scene(number=n, board=picture, target=picture)
        p.expect(scene, "start")

        # A pass whose frame equals the last draws nothing, on either canvas.
        b.js("window.__draws = {}")
        p.run.passes(30)
        drawn = b.js("window.__draws")
        w.check(not drawn, f"30 passes of an unchanged frame drew: {drawn}")

        # The markers' light running: each pass redraws and shows only the
        # markers' small areas.
        p.onto((2, 2))
        p.settle(300)
        b.js("window.__draws = {}")
        p.run.passes(60)
        drawn = b.js("window.__draws")
        screen = layout.screen[0] * layout.screen[1]
        shown = drawn.get("screen", {}).get("pixels", 0) / 60
        w.log(f"running light: {shown / screen:.2%} of the screen shown per pass; drawn {drawn}")
        w.check(drawn.get("offscreen", {}).get("calls", 0) > 0, "the running light drew nothing")
        w.check(0 < shown < 0.05 * screen, f"the running light showed {shown:.0f} pixels a pass")

        # Hover: the disc and the four markers of each kind of pivot.
        for pivot in [(1, 1), (3, 3), (2, 2)]:
            p.onto(pivot)
            p.settle(30)
            p.expect(scene.but(pivot=pivot, pointer=layout.pivot_point(*pivot)), f"hover-{pivot[0]}{pivot[1]}")

        # A mouse click turns the pivot under it once.
        board = picture
        p.onto((2, 2))
        p.click(*layout.pivot_point(2, 2))
        board = f.rotate(board, 2, 2)
        p.expect(scene.but(board=board, pivot=(2, 2), pointer=layout.pivot_point(2, 2)), "mouse-click")

        # A touch tap: the finger points where it comes down, then presses;
        # still once, on that pivot. Once it has lifted nothing points: no
        # pointer image, no highlight, no markers.
        # (WebKitGTK's WebDriver delivers a touch as the mouse: there the
        # tap turns the pivot once and the pointer stays, as a click's.)
        point = layout.pivot_point(1, 1)
        b.tap(*point)
        p.settle(90)
        board = f.rotate(board, 1, 1)
        if args.engine == "webkit":
            w.log("WebKitGTK: the tap arrives as a mouse click")
            p.expect(scene.but(board=board, pivot=(1, 1), pointer=point), "touch-tap")
        else:
            p.expect(scene.but(board=board, pivot=None, pointer=None), "touch-tap")

        # Return over a pivot turns it once.
        p.onto((4, 4))
        b.key("down", "Enter")
        p.run.passes(1)
        b.key("up", "Enter")
        p.settle(90)
        board = f.rotate(board, 4, 4)
        p.expect(scene.but(board=board, pivot=(4, 4), pointer=layout.pivot_point(4, 4)), "return-key")

        # Restart: the picture again, its board fading back in.
        p.click(*layout.click_point("restart"), passes=300)
        scene = scene.but(pointer=layout.click_point("restart"))
        p.expect(scene, "restart")

        # Level: 1 becomes 2.
        p.click(*layout.click_point("level"))
        scene = scene.but(difficulty=2, pointer=layout.click_point("level"))
        p.expect(scene, "level")

        # Next field.
        n2 = n % 105 + 1
        p2 = assets.picture(n2)
        p.click(*layout.click_point("next"))
        scene = scene.but(number=n2, board=p2, target=p2, pointer=layout.click_point("next"))
        p.expect(scene, "next-field")

        # Random: the picture chance gives (here the test's word: picture 57).
        b.js(f"window.__random.push({w.picture_word(57)})")
        p.click(*layout.click_point("random"))
        p57 = assets.picture(57)
        scene = scene.but(number=57, board=p57, target=p57, pointer=layout.click_point("random"))
        p.expect(scene, "random")

        # Shuffle: the same tiles elsewhere, the target grey where they differ.
        p.click(*layout.click_point("shuffle"), passes=300)
        shot = b.pixels()
        shuffled, worst = f.read_grid(shot, composer, scene, "board")
        w.check(worst < 8, f"after the shuffle the board's cells match no tile image well ({worst:.1f})")
        w.check(sorted(shuffled.ravel()) == sorted(p57.ravel()) and (shuffled != p57).any(),
                f"the shuffle did not rearrange picture 57:\n{shuffled}")
        scene = scene.but(board=shuffled, pointer=layout.click_point("shuffle"))
        p.expect(scene, "shuffled")

        # Differences: the whole target in colour.
        p.click(*layout.click_point("differences"))
        scene = scene.but(target_full=True, pointer=layout.click_point("differences"))
        p.expect(scene, "differences")

        # Sound: off, its button grey.
        p.click(*layout.click_point("sound"))
        scene = scene.but(sound_on=False, pointer=layout.click_point("sound"))
        p.expect(scene, "sound-off")
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")

    # A whole game: picture n, shuffled by one turn of the wide pivot (2, 2)
    # (chance says so); three more turns of it solve the board.
    init = [w.FAKE_TICKS, w.FIXED_RANDOM,
            f"window.__random.push({w.picture_word(n)}, {', '.join(map(str, w.pivot_words(2, 2)))});"]
    with w.Browser(args, init=init) as b:
        p = Player(b, composer, args.out)
        p.click(*layout.click_point("shuffle"), passes=300)
        board = f.rotate(picture, 2, 2)
        scene = f.Scene(number=n, board=board, target=picture, pointer=layout.click_point("shuffle"))
        p.expect(scene, "game-shuffled")
        for turn in range(3):
            p.onto((2, 2))
            p.click(*layout.pivot_point(2, 2), passes=1)
            if turn < 2:
                p.settle(60)
        # The tiles of the last turn arrive 21 passes after the 200 ms pause;
        # the solve shows the banner at once, the hearts are still below.
        p.run.wait_ms(200)
        p.run.passes(24)
        solved = scene.but(board=picture, pivot=(2, 2), pointer=layout.pivot_point(2, 2))
        frame = composer.compose(solved)
        expected = frame.image.astype(np.float32)
        composer.draw_image(expected, "banner")
        expected = np.clip(np.rint(expected), 0, 255).astype(np.uint8)
        f.assert_matches(b.pixels(), expected, args.out, "congratulations")
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")


if __name__ == "__main__":
    w.run_main(test)
