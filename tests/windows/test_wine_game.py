"""The Windows build under Wine, on a desktop with a window manager: its
window (title, client size), the settled first frame pixel for pixel against
the composition made from the asset files, a pivot click that rotates the
board, the LEVEL button, and the window's close box ending the game with
status 0."""

import time

import wine
from wine import h

CLICK_ORDER = [(2, 2), (4, 4), (3, 3), (1, 1), (5, 5), (3, 1), (1, 3), (4, 2), (2, 4)]


def test(args):
    wine.boot_prefix(args.prefix, args.out)
    composer = h.Composer(h.Assets(args.assets))
    with wine.WineGame(args) as g:
        name = g.tool("xdotool", "getwindowname", g.window).stdout.rstrip("\n")
        h.check(name == h.TITLE, f"window title is {name!r}, expected {h.TITLE!r}")
        size = g.client_size()
        h.check(size == (h.SCREEN_W, h.SCREEN_H), f"client area is {size[0]}x{size[1]}, expected 1024x719")
        h.log(f"window {g.window}: {name!r}, client {size[0]}x{size[1]}, "
              f"first frame {g.first_frame - g.started:.1f} s after the start")

        n, picture, scene = h.opening_scene(g, composer)
        h.assert_matches(g.shot(), composer.compose(scene), args.out, "settled")

        # A click on the first pivot whose four cells are not all alike.
        pivot = next(p for p in CLICK_ORDER if (h.rotate(picture, *p) != picture).any())
        point = h.pivot_point(*pivot)
        h.log(f"clicking pivot {pivot} ({h.rotation_kind(*pivot)} rotation) at {point}")
        g.move(*point)
        time.sleep(0.3)
        g.click(*point)
        rotated = h.rotate(picture, *pivot)
        expected = composer.compose(scene.but(board=rotated, pivot=pivot, pointer=point))
        h.await_match(g, expected, args.out, f"rotated-{pivot[0]}{pivot[1]}", least=1.0)

        # LEVEL: the digit steps from 1 to 2.
        g.click(*h.BUTTONS["level"])
        expected = composer.compose(scene.but(board=rotated, difficulty=2, pointer=h.BUTTONS["level"]))
        h.await_match(g, expected, args.out, "level")

        # The close box (WM_DELETE_WINDOW, as the window manager sends it).
        g.send_close()
        rc, waited = g.wait_exit(2.0)
        h.check(rc is not None, "the game was still running 2 s after the close request")
        h.check(rc == 0, f"the game ended with status {rc} after the close request, expected 0")
        h.log(f"closed {waited:.2f} s after the close request, status 0")


if __name__ == "__main__":
    h.run_main(test, wine.parse_args)
