"""Input as real hardware sends it: touchpad taps (press and release in the
same instant) on a button and on a pivot, a Return key tapped as xdotool
types it, and a press that comes with a jump of the pointer, as on a touch
screen: each acts once, and on what is under the pointer."""

import frames as f
import harness as h

CANDIDATES = [(2, 2), (4, 4), (3, 3), (1, 1), (5, 5), (3, 1), (1, 3), (4, 2), (2, 4), (1, 5), (5, 1)]


def moving_pivots(picture):
    """Pivots whose rotation changes the picture, so that a turn shows."""
    return [p for p in CANDIDATES if (f.rotate(picture, *p) != picture).any()]


def test(args):
    composer = f.Composer.of(args)
    layout = composer.layout
    with h.Game(args) as g:
        n, picture, scene = f.opening_scene(g, composer)

        # Five taps on the level button step it five times, one step each:
        # 1 -> 6. Each tap waits for the step it made, shown with the button
        # lit again: the button takes a new press only once its latch (12
        # passes, the grey image) has let go.
        level = layout.click_point("level")
        g.move(*level)
        scene = scene.but(pointer=level)
        f.await_match(g, composer.compose(scene), args.out, "level-rest")
        for step in range(2, 7):
            g.tool("xdotool", "click", "1")
            scene = scene.but(difficulty=step)
            f.await_match(g, composer.compose(scene), args.out, f"level-tap-{step}")

        pivots = moving_pivots(picture)
        h.check(len(pivots) >= 2, f"picture {n} has fewer than two pivots whose turn shows")
        first, second = pivots[0], pivots[1]

        def rest_on(pivot, board, name):
            point = layout.pivot_point(*pivot)
            g.move(*point)
            f.await_match(g, composer.compose(scene.but(board=board, pivot=pivot, pointer=point)), args.out, name)
            return point

        # A tap on a pivot, the pointer resting there, turns it once.
        point = rest_on(first, picture, "pivot-rest")
        g.tool("xdotool", "click", "1")
        board = f.rotate(picture, *first)
        scene = scene.but(board=board, pivot=first, pointer=point)
        f.await_match(g, composer.compose(scene), args.out, "pivot-tap")

        # Return as xdotool types it (down and up a few ms apart) turns it
        # once. (By way of another pivot first, so that the markers stay
        # steady: a long rest would start their running light.)
        rest_on(second, board, "return-by-way")
        rest_on(first, board, "return-rest")
        g.tool("xdotool", "key", "Return")
        board = f.rotate(board, *first)
        scene = scene.but(board=board)
        f.await_match(g, composer.compose(scene), args.out, "return-tap")

        # From a rest on one pivot, jump to another and press in the same
        # instant: the pivot under the press turns, not the one left behind.
        target = layout.pivot_point(*second)
        g.tool("xdotool", "mousemove", "--window", g.window, str(target[0]), str(target[1]),
               "mousedown", "1", "sleep", "0.05", "mouseup", "1")
        board = f.rotate(board, *second)
        scene = scene.but(board=board, pivot=second, pointer=target)
        f.await_match(g, composer.compose(scene), args.out, "jump-press")


if __name__ == "__main__":
    h.run_main(test)
