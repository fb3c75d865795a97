"""Input as real hardware sends it: touchpad taps (press and release in the
same instant) on a button and on a pivot, a Return key tapped as xdotool
types it, and a press that comes with a jump of the pointer, as on a touch
screen: each acts once, and on what is under the pointer."""

import time

import harness as h

CANDIDATES = [(2, 2), (4, 4), (3, 3), (1, 1), (5, 5), (3, 1), (1, 3), (4, 2), (2, 4), (1, 5), (5, 1)]


def moving_pivots(picture):
    """Pivots whose rotation changes the picture, so that a turn shows."""
    return [p for p in CANDIDATES if (h.rotate(picture, *p) != picture).any()]


def test(args):
    composer = h.Composer(h.Assets(args.assets))
    with h.Game(args) as g:
        n, picture, scene = h.opening_scene(g, composer)

        # Five taps on the level button step it five times, one step each:
        # 1 -> 6. (Each tap waits for the step it made: the button takes a
        # new press only 12 passes after the last one.)
        level = h.BUTTONS["level"]
        g.move(*level)
        time.sleep(0.2)
        for step in range(2, 7):
            g.tool("xdotool", "click", "1")
            scene = scene.but(difficulty=step, pointer=level)
            h.await_match(g, composer.compose(scene), args.out, f"level-tap-{step}", least=0.3)

        pivots = moving_pivots(picture)
        h.check(len(pivots) >= 2, f"picture {n} has fewer than two pivots whose turn shows")
        first, second = pivots[0], pivots[1]

        # A tap on a pivot turns it once.
        point = h.pivot_point(*first)
        g.move(*point)
        time.sleep(0.3)
        g.tool("xdotool", "click", "1")
        board = h.rotate(picture, *first)
        scene = scene.but(board=board, pivot=first, pointer=point)
        h.await_match(g, composer.compose(scene), args.out, "pivot-tap")

        # Return as xdotool types it (down and up a few ms apart) turns it
        # once. (By way of another pivot first, so that the markers stay
        # steady: a long rest would start their running light.)
        g.move(*h.pivot_point(*second))
        time.sleep(0.15)
        g.move(*point)
        time.sleep(0.15)
        g.tool("xdotool", "key", "Return")
        board = h.rotate(board, *first)
        scene = scene.but(board=board)
        h.await_match(g, composer.compose(scene), args.out, "return-tap")

        # From a rest on one pivot, jump to another and press in the same
        # instant: the pivot under the press turns, not the one left behind.
        target = h.pivot_point(*second)
        g.tool("xdotool", "mousemove", "--window", g.window, str(target[0]), str(target[1]),
               "mousedown", "1", "sleep", "0.05", "mouseup", "1")
        board = h.rotate(board, *second)
        scene = scene.but(board=board, pivot=second, pointer=target)
        h.await_match(g, composer.compose(scene), args.out, "jump-press")


if __name__ == "__main__":
    h.run_main(test)
