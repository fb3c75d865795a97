"""The control bar driven with the real pointer, each result compared with a
composition: level, next field, shuffle (with the target greyed where the
board no longer matches while the board is still fading in), differences,
restart (with the board fading back in) and the close button."""

import frames as f
import harness as h

FULL = 255  # the board's opacity once faded in
HOLD = 128  # the opacity at which the game stops for a look at the fading board


def test(args):
    composer = f.Composer.of(args)
    layout = composer.layout
    with h.Game(args, counted=True, env={"QUARVEL_HOLD": f"board:{HOLD}"}) as g:
        n, picture, scene = f.opening_scene(g, composer)

        def press(button):
            point = layout.click_point(button)
            g.click(*point)
            return point

        # Level: the digit steps from 1 to 2 on the level button.
        scene = scene.but(difficulty=2, pointer=press("level"))
        f.await_match(g, composer.compose(scene), args.out, "level")

        # Next field: the next picture and its number (105 wraps to 1).
        n = n % 105 + 1
        picture = composer.a.picture(n)
        scene = scene.but(number=n, board=picture, target=picture, pointer=press("next"))
        f.await_match(g, composer.compose(scene), args.out, "next-field")

        # Shuffle: the board is rearranged (same tiles, other places) and fades
        # back in; the target greys at once wherever the board differs. The
        # game stops itself in the pass that draws the fading board at
        # opacity HOLD (the counting build's hold): that frame, whenever the
        # shot comes, must show the shuffled board at HOLD and the target
        # already grey. Then the board fades in to full strength.
        point = press("shuffle")
        counts = g.held(1, f"the shuffled board's fade-in at opacity {HOLD}")
        early = g.shot()
        g.go_on()
        h.stats_after(g.stats_path, counts["passes"] + FULL - HOLD, "the shuffled board's fade-in to its end")
        shot = g.settled_shot()
        shuffled, worst = f.read_grid(shot, composer, scene, "board")
        h.check(worst < 8, f"the shuffled board does not stand at full strength once faded in (worst tile {worst})")
        h.check(sorted(shuffled.ravel()) == sorted(picture.ravel()),
                f"the shuffled board does not hold the tiles of picture {n}:\n{shuffled}")
        h.check((shuffled != picture).any(), "the shuffle left the board equal to the picture")
        h.log(f"shuffled: {(shuffled != picture).sum()} cells differ from the picture")
        scene = scene.but(board=shuffled, pointer=point)
        f.await_match(g, composer.compose(scene), args.out, "shuffled")
        f.assert_matches(early, composer.compose(scene.but(board_intensity=HOLD)), args.out, "shuffled-fading")

        # Differences: the whole target in colour, the button's grey image.
        scene = scene.but(target_full=True, pointer=press("differences"))
        f.await_match(g, composer.compose(scene), args.out, "differences")

        # Restart: the picture comes back, its board fading in from nearly
        # clear: the frame the game holds at opacity HOLD shows it so, and
        # then the board at full strength.
        scene = scene.but(board=picture, pointer=press("restart"))
        g.held(2, f"the restarted board's fade-in at opacity {HOLD}")
        f.assert_matches(g.shot(), composer.compose(scene.but(board_intensity=HOLD)), args.out, "restart-fading")
        g.go_on()
        f.await_match(g, composer.compose(scene), args.out, "restarted")

        # The close button ends the game.
        h.check_closes(g, lambda: g.click(*layout.click_point("close")), "a click on the close button")


if __name__ == "__main__":
    h.run_main(test)
