"""The screen's arrangement as the build prints it from the game's layout
table (generated/layout-landscape.json, and layout-portrait.json and
layout-wide.json for the browser's screen held upright and sideways): where every image is drawn, each
button's hit box and click point, the board's and the target's cells, the
pointer's mapping to pivots. The tests read their positions here and
write none of their own, except the park point, which is checked to lie on
no button and no pivot."""

import json
import os

from harness import Failure, check

# Where the pointer rests when a test wants it out of the way (checked
# below: on no pivot and no button): on the background right of the target
# panel; upright, right of the half-size target; wide, under the target.
PARK = {"landscape": (1000, 300), "portrait": (440, 620), "wide": (578, 300)}


def find_generated(start):
    """The generated/ folder of the build holding `start` (a binary or a
    folder inside the build), looked for upwards from it."""
    folder = os.path.dirname(os.path.abspath(start)) if os.path.isfile(start) else os.path.abspath(start)
    while True:
        candidate = os.path.join(folder, "generated")
        if os.path.isfile(os.path.join(candidate, "layout-landscape.json")):
            return candidate
        parent = os.path.dirname(folder)
        if parent == folder:
            raise Failure(f"no generated/layout-landscape.json in a folder above {start}: give --generated")
        folder = parent


def generated_folder(args, start=None):
    """--generated if given, else the generated/ folder of the build that
    made `start` (default: --game)."""
    return getattr(args, "generated", None) or find_generated(start or args.game)


class Layout:
    def __init__(self, generated, arrangement="landscape"):
        self.generated = generated
        path = os.path.join(generated, f"layout-{arrangement}.json")
        with open(path, encoding="utf-8") as f:
            self.table = json.load(f)
        t = self.table
        self.arrangement = arrangement
        self.screen = (t["screen"]["width"], t["screen"]["height"])
        self.park = self.check_rest(PARK[arrangement], "the park point")

    @property
    def pointer_start(self):
        """Where the game places the pointer at start-up."""
        return tuple(self.table["pointer_start"])

    # -- images
    def art(self, name):
        """The sprite id the arrangement draws as `name` (background,
        target_panel, close, bar_left, bar_right), or its target's tiles
        (target_tile_base, target_grey_base, target_tile_size), or whether
        it draws the arrow."""
        return self.table["art"][name]

    def image(self, name):
        """Top-left corner of a fixed image (background, panels, arrow, ...)."""
        return tuple(self.table["images"][name])

    def box(self, name, size):
        """(x0, y0, x1, y1) of image `name` drawn at `size` (width, height)."""
        x, y = self.image(name)
        return x, y, x + size[0], y + size[1]

    # -- buttons
    def buttons(self):
        return list(self.table["buttons"])

    def button_image(self, name):
        return tuple(self.table["buttons"][name]["image"])

    def hit(self, name):
        """(left, right, top, bottom): a point hits when strictly inside."""
        return tuple(self.table["buttons"][name]["hit"])

    def button_at(self, x, y):
        """The button whose hit box holds (x, y), or None."""
        for name in self.buttons():
            left, right, top, bottom = self.hit(name)
            if left < x < right and top < y < bottom:
                return name
        return None

    def click_point(self, name):
        """The centre of a button's hit box."""
        left, right, top, bottom = self.hit(name)
        point = ((left + right) // 2, (top + bottom) // 2)
        check(self.button_at(*point) == name, f"the centre {point} of the {name} button's hit box hits "
                                              f"{self.button_at(*point)}")
        return point

    # -- board, target and pivots
    def cell(self, panel, c, r):
        """Top-left corner of cell (c, r) of the "board" or the "target"."""
        p = self.table[panel]
        return p["x"] + p["step"] * c, p["y"] + p["step"] * r

    def pivot_under(self, x, y):
        """The valid pivot (c, r) the pointer at (x, y) selects, or None."""
        m = self.table["pivot_map"]
        c = round((x - m["origin"][0]) * m["scale"] + m["offset"])  # round half to even, as the game
        r = round((y - m["origin"][1]) * m["scale"] + m["offset"])
        return (c, r) if 1 <= c <= 5 and 1 <= r <= 5 else None

    def pivot_point(self, c, r):
        """The lattice point of pivot (c, r): the corner where its four
        cells meet, checked to select that pivot."""
        point = self.cell("board", c, r)
        check(self.pivot_under(*point) == (c, r) and self.button_at(*point) is None,
              f"the corner {point} of the cells around pivot ({c}, {r}) selects {self.pivot_under(*point)}")
        return point

    def hover(self, c, r):
        """Where the hover disc of pivot (c, r) is drawn."""
        x, y = self.cell("board", c, r)
        return x + self.table["hover"][0], y + self.table["hover"][1]

    def markers_origin(self):
        return tuple(self.table["markers_origin"])

    def check_rest(self, point, what):
        """`point`, checked to lie on the screen, on no button and no pivot."""
        x, y = point
        check(0 <= x < self.screen[0] and 0 <= y < self.screen[1], f"{what} {point} is off the screen")
        check(self.button_at(x, y) is None, f"{what} {point} lies on the {self.button_at(x, y)} button")
        check(self.pivot_under(x, y) is None, f"{what} {point} lies on pivot {self.pivot_under(x, y)}")
        return point

    # -- the puzzle number
    def number_positions(self, n):
        """(digit, x, y) of each digit of puzzle number n."""
        p = self.table["puzzle_number"]
        base = next(b for up_to, b in p["base_x"] if n <= up_to)
        return [(int(ch), base + p["step"] * k, p["y"]) for k, ch in enumerate(str(n), start=1)]
