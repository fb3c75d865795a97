"""The control bar driven with the real pointer, each result compared with a
composition: level, next field, shuffle (with the target greyed where the
board no longer matches while the board is still fading in), differences,
restart (with the board fading back in) and the close button."""

import numpy as np

import frames as f
import harness as h


class FadingBoard:
    """The board panel of a scene's frame at any opacity of the board's
    tiles, drawn over the scene's base (everything before the board) made
    once: the panel holds nothing else, so it is the composition's own."""

    def __init__(self, composer, scene):
        self.c, self.scene = composer, scene
        self.base = composer.base(scene)
        x0, y0, x1, y1 = composer.box("board_panel")
        self.region = np.s_[y0:y1, x0:x1]

    def tiles(self):
        for row in range(6):
            for col in range(6):
                k = int(self.scene.board[row, col])
                if k:
                    yield k, self.c.layout.cell("board", col, row)

    def image(self, intensity):
        canvas = self.base.copy()
        for k, (x, y) in self.tiles():
            self.c.draw(canvas, self.c.tile(k), x, y, intensity)
        return np.clip(np.rint(canvas[self.region]), 0, 255).astype(np.uint8)

    def fits(self, shot, intensity):
        """Whether the shot's board panel is this board at `intensity`."""
        return f.matches(shot[self.region], self.image(intensity))

    def intensity(self, shot):
        """The opacity at which the board's tiles are drawn, estimated from
        the tile interiors (opaque, clear of neighbours): each pixel there
        is panel * (1 - s) + tile * s."""
        num = den = 0.0
        for k, (x, y) in self.tiles():
            p = f.tile_interior(self.base, x, y)
            t = self.c.a.image(self.c.tile(k))[f.INNER, f.INNER, :3]
            seen = f.tile_interior(shot, x, y).astype(np.float32)
            num += float(((seen - p) * (t - p)).sum())
            den += float(((t - p) ** 2).sum())
        return round(255 * num / den) if den else None


def test(args):
    composer = f.Composer.of(args)
    layout = composer.layout
    board_box, target_box = composer.box("board_panel"), composer.box("target_panel")
    with h.Game(args) as g:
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
        # frames are watched from the click until the board stands still; the
        # first frame whose target shows the shuffle (and holds in the next
        # shot, so none caught half drawn) is compared with the composition,
        # and the board must have changed after it: it was still fading in.
        target = np.s_[target_box[1]:target_box[3], target_box[0]:target_box[2]]
        board = np.s_[board_box[1]:board_box[3], board_box[0]:board_box[2]]
        unshuffled = g.shot()[target]
        point = press("shuffle")
        seen = {"prev": None, "early": None, "fading": False}

        def settled(shot):
            prev, early = seen["prev"], seen["early"]
            seen["prev"] = shot
            if early is None:
                if prev is not None and not np.array_equal(shot[target], unshuffled) \
                        and np.array_equal(shot[target], prev[target]):
                    seen["early"] = shot
                return False
            seen["fading"] |= not np.array_equal(shot[board], early[board])
            return np.array_equal(shot, prev) and f.read_grid(shot, composer, scene, "board")[1] < 8
        shot = g.shot_when(settled, "the shuffled board to stand still at full strength", timeout=20)
        shuffled, _ = f.read_grid(shot, composer, scene, "board")
        h.check(sorted(shuffled.ravel()) == sorted(picture.ravel()),
                f"the shuffled board does not hold the tiles of picture {n}:\n{shuffled}")
        h.check((shuffled != picture).any(), "the shuffle left the board equal to the picture")
        h.log(f"shuffled: {(shuffled != picture).sum()} cells differ from the picture")
        scene = scene.but(board=shuffled, pointer=point)
        expected = composer.compose(scene)
        f.await_match(g, expected, args.out, "shuffled")
        f.assert_matches(seen["early"], expected, args.out, "shuffled-target-early", region=target_box)
        h.check(seen["fading"], "the board did not change after the target greyed: the target greyed only "
                                "once the board's fade-in had ended, not at once")

        # Differences: the whole target in colour, the button's grey image.
        scene = scene.but(target_full=True, pointer=press("differences"))
        f.await_match(g, composer.compose(scene), args.out, "differences")

        # Restart: the picture comes back, its board fading in from nearly
        # clear. Frames are read until one shows it part way (between 10 and
        # 200 of 255) and matches the composition at the opacity it shows.
        scene = scene.but(board=picture, pointer=press("restart"))
        fading = FadingBoard(composer, scene)
        levels = []

        def part_way(shot):
            h.check(not fading.fits(shot, 255), f"the board came back at full strength without a fade-in "
                                                f"(opacities seen on the way: {levels})")
            level = fading.intensity(shot)
            levels.append(level)
            if level is None or not 10 <= level <= 200:
                return False
            # The estimate is good to a step or two: the nearest opacity that fits.
            seen["best"] = next((i for i in sorted(range(level - 2, level + 3), key=lambda i: abs(i - level))
                                 if fading.fits(shot, i)), None)
            return seen["best"] is not None
        mid = g.shot_when(part_way, "a frame of the restarted board part way through its fade-in", timeout=20)
        h.log(f"the fading board fits at opacity {seen['best']} (opacities seen: {levels})")
        f.assert_matches(mid, composer.compose(scene.but(board_intensity=seen["best"])), args.out,
                         "restart-fading", region=board_box)
        f.await_match(g, composer.compose(scene), args.out, "restarted")

        # The close button ends the game.
        h.check_closes(g, lambda: g.click(*layout.click_point("close")), "a click on the close button")


if __name__ == "__main__":
    h.run_main(test)
