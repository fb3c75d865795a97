"""The real pointer on the board: the hover disc and the four markers of a
quad, the corner and a wide pivot; a click and then the Return key that
rotate the board on screen; and a close request in the middle of a move,
with the mouse moving, that ends the game at the next pass. Runs the
counting build (--counted: the game with its passes counted), which says
when it showed its last frames."""

import subprocess
import time

import frames as f
import harness as h

# One pivot of each kind; the wide one, (2, 2), comes last because it is
# where the click goes when it moves anything.
HOVERED = [(1, 1), (3, 3), (2, 2)]
CLICK_ORDER = [(2, 2), (4, 4), (3, 3), (1, 1), (5, 5), (3, 1), (1, 3), (4, 2), (2, 4)]


def rest_on(g, composer, scene, pivot, name):
    """Put the pointer on `pivot` and wait until the frame shows it there,
    hover disc and steady markers (or, should the shot come 250 passes
    after the pointer came to rest, the markers' running light)."""
    point = composer.layout.pivot_point(*pivot)
    g.move(*point)
    f.await_match(g, composer.compose(scene.but(pivot=pivot, pointer=point)), g.args.out, name)


def fresh_dwell(g, composer, scene, pivot):
    """Put the pointer on `pivot` by way of another pivot, each shown before
    going on: the dwell count restarts, so the markers stay steady (no
    running light) for the next 250 passes, as a quiet machine shows."""
    other = (1, 1) if pivot != (1, 1) else (2, 2)
    rest_on(g, composer, scene, other, f"dwell-{other[0]}{other[1]}")
    rest_on(g, composer, scene, pivot, f"dwell-{pivot[0]}{pivot[1]}")


def test(args):
    composer = f.Composer.of(args)
    layout = composer.layout
    with h.Game(args, counted=True) as g:
        n, picture, scene = f.opening_scene(g, composer)

        # Resting on a pivot: disc at 180, markers steady at 215.
        for pivot in HOVERED:
            rest_on(g, composer, scene, pivot, f"hover-{pivot[0]}{pivot[1]}-{f.rotation_kind(*pivot)}")

        # A click rotates: the first pivot of CLICK_ORDER whose four cells
        # are not all alike, so that the rotation shows.
        pivot = next(p for p in CLICK_ORDER if (f.rotate(picture, *p) != picture).any())
        point = layout.pivot_point(*pivot)
        h.log(f"clicking pivot {pivot} ({f.rotation_kind(*pivot)} rotation) at {point}")
        fresh_dwell(g, composer, scene, pivot)
        g.click(*point)
        rotated = f.rotate(picture, *pivot)
        expected = composer.compose(scene.but(board=rotated, pivot=pivot, pointer=point))
        f.await_match(g, expected, args.out, f"rotated-{pivot[0]}{pivot[1]}")

        # Return, pressed and released over the same pivot, rotates once more.
        scene = scene.but(board=rotated)
        fresh_dwell(g, composer, scene, pivot)
        g.tool("xdotool", "keydown", "--window", g.window, "Return", "sleep", "0.1", "keyup", "Return")
        twice = f.rotate(rotated, *pivot)
        expected = composer.compose(scene.but(board=twice, pivot=pivot, pointer=point))
        f.await_match(g, expected, args.out, f"return-{pivot[0]}{pivot[1]}")

        # Close in the middle of the next move, with the mouse on the move
        # (over pivot (1, 1)): the close request is not buried under motion
        # (handed over one event a pass behind the motion, it would be taken
        # passes late) and ends the game at the next pass.
        g.click(*point, hold=0.05)
        wx, wy = layout.pivot_point(1, 1)
        wiggle = ["xdotool"] + [a for i in range(40) for a in
                                ("mousemove", "--window", g.window, str(wx + 22 + i % 7), str(wy + 22 + i % 5),
                                 "sleep", "0.01")]
        mover = subprocess.Popen(wiggle, env=g.x.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(0.05)
            h.check_closes(g, what="a close request sent during a move, with the mouse moving")
        finally:
            mover.kill()
            mover.wait()


if __name__ == "__main__":
    h.run_main(test)
