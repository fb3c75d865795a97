"""The first frame once the game has settled, compared pixel for pixel with a
composition made here from the asset files: background, panels, close
button, control bar, puzzle number, level digit, arrow, board, target and
pointer. The first picture is random, so the board is read off the screen
and matched against the catalogue; the number, the target and every other
pixel must then agree with that picture."""

import frames as f
import harness as h


def test(args):
    composer = f.Composer.of(args)
    with h.Game(args) as g:
        g.move(*composer.layout.park)
        shot = g.settled_shot("settled.png")
    n = f.identify_picture(shot, composer)
    h.log(f"the board shows picture {n}")
    picture = composer.a.picture(n)
    expected = composer.compose(f.Scene(number=n, board=picture, target=picture))
    f.assert_matches(shot, expected, args.out, "settled")


if __name__ == "__main__":
    h.run_main(test)
