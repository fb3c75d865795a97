"""Playing in the page without a mouse: the arrow keys take the pointer to
the centre pivot and on, Return turns there; a gamepad (the page's
navigator.getGamepads scripted by the test) moves it with the D-pad and the
stick, with a repeat while held, turns with its south button, and lets go
when it is unplugged; then the mouse takes over at once, and off the
screen nothing of it shows. A pad announced while the page was still
loading, before it listened for pads, plays too. The passes are driven
tick by tick and every step is compared with a composition made from the
asset files."""

import web_harness as w
from web_harness import f

# A gamepad in the standard mapping that the test works: __pad.plug(true),
# __pad.button(index, down), __pad.stick(x, y).
GAMEPAD = """
(() => {
  let buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: "scripted pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
                timestamp: 0, axes: [0, 0, 0, 0], get buttons() { return buttons; } };
  let plugged = false;
  window.__pad = {
    plug(on) {  // as a browser does, announced once it is there, or gone
      plugged = on;
      window.dispatchEvent(new Event(on ? "gamepadconnected" : "gamepaddisconnected"));
    },
    button(i, down) {
      buttons = buttons.map((b, j) => (j === i ? { pressed: down, touched: down, value: down ? 1 : 0 } : b));
      pad.timestamp++;
    },
    stick(x, y) { pad.axes = [x, y, 0, 0]; pad.timestamp++; },
  };
  Navigator.prototype.getGamepads = function () { return [plugged ? pad : null, null, null, null]; };
})();
"""

SOUTH, UP, DOWN, LEFT, RIGHT = 0, 12, 13, 14, 15


def first_picture_where(assets, pivots):
    """The first catalogue picture that every one of `pivots` visibly turns,
    each after the ones before."""
    for n in range(1, 106):
        p = assets.picture(n)
        ok = True
        for pv in pivots:
            q = f.rotate(p, *pv)
            ok = ok and (q != p).any()
            p = q
        if ok:
            return n
    raise w.Failure("no picture suits the test")


def test(args):
    composer = f.Composer.of(args)
    assets, layout = composer.a, composer.layout
    n = first_picture_where(assets, [(2, 3), (2, 2), (3, 2)])
    board = assets.picture(n)
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, GAMEPAD, f"window.__random.push({w.picture_word(n)});"]
    width, height = layout.screen
    with w.Browser(args, viewport=(width, height + 80), init=init) as b:
        run = w.Run(b)
        top = b.js("document.getElementById('screen').getBoundingClientRect().top")
        w.check(b.js("document.getElementById('screen').getBoundingClientRect().width") == width,
                "the screen is not shown at its own size")
        scene = f.Scene(number=n, board=board, target=board, pointer=layout.pointer_start)
        run.passes(10)

        def expect(name, **changes):
            nonlocal scene
            scene = scene.but(**changes)
            f.assert_matches(b.pixels(), composer.compose(scene), args.out, name)

        def key(name, passes=3):
            b.key("down", name)
            run.passes(1)
            b.key("up", name)
            run.passes(passes)

        def on(c, r, name):
            expect(name, pivot=(c, r), pointer=layout.pivot_point(c, r))

        def settle(passes=90):
            run.passes(passes)

        expect("start")
        # The keyboard: the first arrow to the centre pivot, then one pivot
        # at a time; Return turns there.
        key("ArrowDown")
        on(3, 3, "key-centre")
        key("ArrowLeft")
        on(2, 3, "key-left")
        key("Enter", passes=1)
        settle()
        board = f.rotate(board, 2, 3)
        expect("key-return", board=board)

        # A gamepad, plugged in while the game runs: the D-pad, the south
        # button.
        b.js("__pad.plug(true)")
        run.passes(2)
        b.js(f"__pad.button({UP}, true)")
        run.passes(1)
        b.js(f"__pad.button({UP}, false)")
        run.passes(3)
        on(2, 2, "pad-up")
        b.js(f"__pad.button({SOUTH}, true)")
        run.passes(1)
        b.js(f"__pad.button({SOUTH}, false)")
        settle()
        board = f.rotate(board, 2, 2)
        expect("pad-south", board=board)

        # The stick held right: one pivot at once, the next 24 passes later
        # (each pass's frame shows the pointer as the pass before left it,
        # the markers a pass later still).
        b.js("__pad.stick(0.9, 0.1)")
        run.passes(3)
        on(3, 2, "stick-right")
        run.passes(22)
        on(3, 2, "stick-held-24")
        run.passes(2)
        on(4, 2, "stick-repeat")
        b.js("__pad.stick(0, 0)")
        key("ArrowLeft")
        on(3, 2, "back-left")

        # The south button held turns, held on it would turn again; the pad
        # unplugged in the middle lets go: one turn.
        b.js(f"__pad.button({SOUTH}, true)")
        run.passes(2)
        b.js("__pad.plug(false)")
        settle(120)
        board = f.rotate(board, 3, 2)
        expect("pad-unplugged", board=board)

        # The mouse takes over at once; off the screen nothing of it shows.
        point = layout.pivot_point(4, 4)
        b.move(point[0], top + point[1])
        run.passes(3)
        on(4, 4, "mouse-takes-over")
        b.move(width // 2, top + height + 40)
        run.passes(3)
        expect("mouse-away", pivot=None, pointer=None)
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")

    # A pad announced while the page was still loading, before the game
    # listened for pads: its first D-pad press walks to the centre pivot.
    with w.Browser(args, viewport=(width, height + 80), init=init + ["__pad.plug(true);"]) as b:
        run = w.Run(b)
        b.front()  # a window in front has the focus, as a player's has (no key or click here gives it)
        run.passes(10)
        b.js(f"__pad.button({UP}, true)")
        run.passes(1)
        b.js(f"__pad.button({UP}, false)")
        run.passes(3)
        f.assert_matches(b.pixels(), composer.compose(f.Scene(number=n, board=assets.picture(n),
                                                              target=assets.picture(n), pivot=(3, 3),
                                                              pointer=layout.pivot_point(3, 3))),
                         args.out, "pad-before-start")


if __name__ == "__main__":
    w.run_main(test)
