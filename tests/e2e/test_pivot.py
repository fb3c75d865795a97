"""The real pointer on the board: the hover disc and the four markers of a
quad, the corner and a wide pivot; a click and then the Return key that
rotate the board on screen; and a close request in the middle of a move."""

import subprocess
import time

import harness as h

# One pivot of each kind; the wide one, (2, 2), comes last because it is
# where the click goes when it moves anything.
HOVERED = [(1, 1), (3, 3), (2, 2)]
CLICK_ORDER = [(2, 2), (4, 4), (3, 3), (1, 1), (5, 5), (3, 1), (1, 3), (4, 2), (2, 4)]


def fresh_dwell(g, pivot):
    """Put the pointer on `pivot` by way of another pivot: the dwell count
    restarts, so the markers stay steady (no running light) for the next
    250 passes, about 4 s."""
    other = (1, 1) if pivot != (1, 1) else (2, 2)
    g.move(*h.pivot_point(*other))
    time.sleep(0.15)
    g.move(*h.pivot_point(*pivot))
    time.sleep(0.15)


def test(args):
    composer = h.Composer(h.Assets(args.assets))
    with h.Game(args) as g:
        n, picture, scene = h.opening_scene(g, composer)

        # Resting on a pivot (for well under the 250 passes after which the
        # markers' light starts to run): disc at 180, markers steady at 215.
        for pivot in HOVERED:
            point = h.pivot_point(*pivot)
            g.move(*point)
            time.sleep(0.5)
            expected = composer.compose(scene.but(pivot=pivot, pointer=point))
            h.assert_matches(g.shot(), expected, args.out, f"hover-{pivot[0]}{pivot[1]}-{h.rotation_kind(*pivot)}")

        # A click rotates: the first pivot of CLICK_ORDER whose four cells
        # are not all alike, so that the rotation shows.
        pivot = next(p for p in CLICK_ORDER if (h.rotate(picture, *p) != picture).any())
        point = h.pivot_point(*pivot)
        h.log(f"clicking pivot {pivot} ({h.rotation_kind(*pivot)} rotation) at {point}")
        fresh_dwell(g, pivot)
        g.click(*point)
        rotated = h.rotate(picture, *pivot)
        after = g.settled_shot(least=1.0, most=2.0)
        expected = composer.compose(scene.but(board=rotated, pivot=pivot, pointer=point))
        h.assert_matches(after, expected, args.out, f"rotated-{pivot[0]}{pivot[1]}")

        # Return, pressed and released over the same pivot, rotates once more.
        fresh_dwell(g, pivot)
        g.tool("xdotool", "keydown", "--window", g.window, "Return", "sleep", "0.1", "keyup", "Return")
        twice = h.rotate(rotated, *pivot)
        after = g.settled_shot(least=1.0, most=2.0)
        expected = composer.compose(scene.but(board=twice, pivot=pivot, pointer=point))
        h.assert_matches(after, expected, args.out, f"return-{pivot[0]}{pivot[1]}")

        # Close in the middle of the next move, with the mouse on the move:
        # the close request is not buried under motion and ends the game.
        g.click(*point, hold=0.05)
        wiggle = ["xdotool"] + [a for i in range(40) for a in
                                ("mousemove", "--window", g.window, str(150 + i % 7), str(150 + i % 5), "sleep", "0.01")]
        mover = subprocess.Popen(wiggle, env=g.x.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(0.05)
            g.send_close()
            rc, waited = g.wait_exit(1.0)
        finally:
            mover.kill()
            mover.wait()
        h.check(rc is not None, "the game was still running 1 s after a close request sent during a move")
        h.check(rc == 0, f"the game ended with status {rc} after the close request, expected 0")
        h.log(f"closed during a move after {waited:.3f} s")


if __name__ == "__main__":
    h.run_main(test)
