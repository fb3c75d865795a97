"""The first frame once the game has settled, compared pixel for pixel with a
composition made here from the asset files: background, panels, close
button, control bar, puzzle number, level digit, arrow, board, target and
pointer. The first picture is random, so the board is read off the screen
and matched against the catalogue; the number, the target and every other
pixel must then agree with that picture."""

import harness as h


def test(args):
    composer = h.Composer(h.Assets(args.assets))
    with h.Game(args) as g:
        g.move(*h.PARK)
        shot = g.settled_shot("settled.png")
    n = h.identify_picture(shot, composer)
    h.log(f"the board shows picture {n}")
    picture = composer.a.picture(n)
    expected = composer.compose(h.Scene(number=n, board=picture, target=picture))
    h.assert_matches(shot, expected, args.out, "settled")


if __name__ == "__main__":
    h.run_main(test)
