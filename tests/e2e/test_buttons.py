"""The control bar driven with the real pointer, each result compared with a
composition: level, next field, shuffle (with the target greyed where the
board no longer matches), differences, restart (with the board fading back
in) and the close button."""

import time

import numpy as np

import harness as h

BOARD = (50, 50, 480, 480)     # board panel, x0 y0 x1 y1
TARGET = (546, 50, 976, 480)   # target panel


def board_intensity(shot, composer, scene):
    """The opacity at which the board's tiles are drawn, estimated from the
    tile interiors (opaque, clear of neighbours): each pixel there is
    panel * (1 - s) + tile * s."""
    base = composer.base(scene)
    num = den = 0.0
    for row in range(6):
        for col in range(6):
            k = int(scene.board[row, col])
            if not k:
                continue
            x, y = 67 * col + 61, 67 * row + 61
            p = base[y:y + 72, x:x + 72][h.INNER, h.INNER]
            t = composer.a.image(172 + k)[h.INNER, h.INNER, :3]
            seen = shot[y:y + 72, x:x + 72][h.INNER, h.INNER].astype(np.float32)
            num += float(((seen - p) * (t - p)).sum())
            den += float(((t - p) ** 2).sum())
    return round(255 * num / den) if den else None


def test(args):
    composer = h.Composer(h.Assets(args.assets))
    with h.Game(args) as g:
        n, picture, scene = h.opening_scene(g, composer)

        # Level: the digit steps from 1 to 2 on the level button.
        g.click(*h.BUTTONS["level"])
        scene = scene.but(difficulty=2, pointer=h.BUTTONS["level"])
        h.assert_matches(g.settled_shot(least=0.5), composer.compose(scene), args.out, "level")

        # Next field: the next picture and its number (105 wraps to 1).
        n = n % 105 + 1
        picture = composer.a.picture(n)
        g.click(*h.BUTTONS["next"])
        scene = scene.but(number=n, board=picture, target=picture, pointer=h.BUTTONS["next"])
        h.assert_matches(g.settled_shot(least=0.5), composer.compose(scene), args.out, "next-field")

        # Shuffle: the board is rearranged (same tiles, other places) and fades
        # back in; the target greys at once wherever the board differs.
        g.click(*h.BUTTONS["shuffle"])
        clicked = time.monotonic()
        time.sleep(0.8)
        early = g.shot()
        h.log(f"early shot {time.monotonic() - clicked:.2f} s after the shuffle click")
        shot = g.settled_shot(least=3.8)
        shuffled, worst = h.read_grid(shot, composer, scene, 61)
        h.check(worst < 8, f"after the shuffle the board's cells match no tile image well ({worst:.1f})")
        h.check(sorted(shuffled.ravel()) == sorted(picture.ravel()),
                f"the shuffled board does not hold the tiles of picture {n}:\n{shuffled}")
        h.check((shuffled != picture).any(), "the shuffle left the board equal to the picture")
        h.log(f"shuffled: {(shuffled != picture).sum()} cells differ from the picture")
        scene = scene.but(board=shuffled, pointer=h.BUTTONS["shuffle"])
        expected = composer.compose(scene)
        h.await_match(g, expected, args.out, "shuffled", least=0, most=8)  # the fade-in ends
        h.assert_matches(early, expected, args.out, "shuffled-target-early", region=TARGET)

        # Differences: the whole target in colour, the button's grey image.
        g.click(*h.BUTTONS["differences"])
        scene = scene.but(target_full=True, pointer=h.BUTTONS["differences"])
        h.assert_matches(g.settled_shot(least=0.5), composer.compose(scene), args.out, "differences")

        # Restart: the picture comes back, its board fading in from nearly clear.
        g.click(*h.BUTTONS["restart"])
        time.sleep(0.9)
        mid = g.shot()
        scene = scene.but(board=picture, pointer=h.BUTTONS["restart"])
        level = board_intensity(mid, composer, scene)
        h.log(f"board intensity about {level} 0.9 s after the restart click")
        h.check(level is not None and 10 <= level <= 200,
                f"0.9 s after the restart click the board should be part way through its fade-in, "
                f"but its tiles are drawn at about {level}/255")
        fits = [(h.compare(mid, composer.compose(scene.but(board_intensity=i)), args.out, "", region=BOARD,
                           save=False)[0], i) for i in range(level - 2, level + 3)]
        best = max(fits)[1]
        h.log(f"the fading board fits best at opacity {best}")
        h.assert_matches(mid, composer.compose(scene.but(board_intensity=best)), args.out,
                         "restart-fading", region=BOARD)
        h.await_match(g, composer.compose(scene), args.out, "restarted", least=3.5, most=8)

        # The close button ends the game at once.
        pressed = g.click(*h.BUTTONS["close"])
        rc, waited = g.wait_exit(1.0, since=pressed)
        h.check(rc is not None, "the game was still running 1 s after a click on the close button")
        h.check(rc == 0, f"the close button ended the game with status {rc}, expected 0")
        h.log(f"close button: ended {waited:.3f} s after the press, status 0")


if __name__ == "__main__":
    h.run_main(test)
