"""The frames the game should show, composed independently from the asset
files at the layout's positions, and screenshots read and compared with
them: the rules a test needs to predict a frame (rotations, markers), the
composition, reading a grid of tiles off the screen, and the comparison."""

import os
import time
from dataclasses import dataclass, replace

import numpy as np
from PIL import Image

from assets import Assets
from harness import Failure, check, log
from layout import Layout, generated_folder

# Opacities the game draws with.
BAR_INTENSITY = 210     # the control bar's panels
ARROW_INTENSITY = 104   # the arrow between the panels
HOVER_INTENSITY = 180   # the hover disc while the markers are steady
MARKER_INTENSITY = 215  # the markers while steady
HOVER_IN_LIGHT = 121    # the hover disc once the markers' running light has started
FULL = 255


# --------------------------------------------------------------------------
# the rules the tests need to predict a frame

def rotation_kind(c, r):
    if (c, r) == (3, 3):
        return "corner"
    if 2 <= c <= 4 and 2 <= r <= 4:
        return "wide"
    return "quad"


def rotation_cells(c, r):
    """The four cells (column, row) of a pivot: top-left, top-right, bottom-right, bottom-left."""
    kind = rotation_kind(c, r)
    if kind == "quad":
        return [(c - 1, r - 1), (c, r - 1), (c, r), (c - 1, r)]
    if kind == "wide":
        return [(c - 2, r - 2), (c + 1, r - 2), (c + 1, r + 1), (c - 2, r + 1)]
    return [(0, 0), (5, 0), (5, 5), (0, 5)]


def rotate(grid, c, r):
    """One clockwise rotation at pivot (c, r) of a grid indexed [row][column]."""
    g = grid.copy()
    tl, tr, br, bl = rotation_cells(c, r)
    g[tr[1], tr[0]] = grid[tl[1], tl[0]]
    g[br[1], br[0]] = grid[tr[1], tr[0]]
    g[bl[1], bl[0]] = grid[br[1], br[0]]
    g[tl[1], tl[0]] = grid[bl[1], bl[0]]
    return g


MARKERS = ("marker_right", "marker_down", "marker_left", "marker_up")  # markers 1..4


def marker_positions(layout, c, r):
    """Top-left corners of markers 1..4: their own hand-tuned placement by
    the kind of rotation, shifted by the layout's origin for them."""
    kind = rotation_kind(c, r)
    if kind == "quad":
        spots = [(67 * c - 2, 67 * r - 3), (67 * c + 65, 67 * r - 3),
                 (67 * c + 65, 67 * r + 64), (67 * c - 2, 67 * r + 64)]
    elif kind == "corner":
        spots = [(65, 64), (400, 64), (400, 399), (65, 399)]
    else:
        spots = [(67 * c - 69, round(66.5 * r - 69.5)), (67 * c + 133, round(66.5 * r - 69.166666)),
                 (67 * c + 133, round(66 * r + 134.333333)), (68 * c - 71, round(66 * r + 134.666666))]
    ox, oy = layout.markers_origin()
    return [(x + ox, y + oy) for x, y in spots]


def light_states():
    """Every intensity of markers 1..4 the running light shows, in order
    from the pass it starts (the pointer has rested 250 passes on a pivot):
    marker 1 lit, then a pass at a time each lit marker fades by 2 down to
    a rest at 9 or 10 and lights the next at 171; marker 4 lights marker 1
    again at 93. (A marker at 0 is not drawn.)"""
    m = [255, 0, 0, 0]
    states, seen = [], set()
    while tuple(m) not in seen:
        seen.add(tuple(m))
        states.append(tuple(m))
        for k, hand_on in enumerate((171, 171, 171, 93)):
            if m[k] > 10:
                m[k] -= 2
            if m[k] == hand_on:
                m[(k + 1) % 4] = 255
    return states


LIGHT_STATES = light_states()


# --------------------------------------------------------------------------
# composition

PARKED = "park"  # a Scene's pointer at the layout's park point


@dataclass
class Scene:
    """What a frame shows; `Composer.compose` draws it the way the game should."""
    number: int
    board: np.ndarray                 # [row][column] tile kinds, 0 empty
    target: np.ndarray
    board_intensity: int = FULL
    target_full: bool = False
    difficulty: int = 1
    sound_on: bool = True
    pressed: frozenset = frozenset()  # latched buttons showing their pressed image
    pivot: tuple = None               # pivot under the pointer: hover disc and markers
    hover_intensity: int = HOVER_INTENSITY
    marker_intensity: object = MARKER_INTENSITY  # one for all four markers, or four (the running light)
    pointer: tuple = PARKED           # None: no pointer drawn

    def but(self, **changes):
        return replace(self, **changes)


class Composer:
    def __init__(self, assets, layout):
        self.a = assets
        self.layout = layout

    @classmethod
    def of(cls, args, start=None):
        """The composer of a test: the assets of --assets at the layout of
        --generated (or of the build that made `start`, default --game)."""
        return cls(Assets(args.assets), Layout(generated_folder(args, start)))

    def draw(self, canvas, sprite, x, y, intensity=FULL):
        img = sprite if isinstance(sprite, np.ndarray) else self.a.image(sprite)
        h, w = img.shape[:2]
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, canvas.shape[1]), min(y + h, canvas.shape[0])
        if x0 >= x1 or y0 >= y1 or intensity <= 0:
            return
        src = img[y0 - y:y1 - y, x0 - x:x1 - x]
        alpha = src[..., 3:4] * (intensity / (255.0 * 255.0))
        dst = canvas[y0:y1, x0:x1]
        dst *= 1.0 - alpha
        dst += src[..., :3] * alpha

    def draw_image(self, canvas, name, intensity=FULL):
        """The fixed image `name` (sprite and place of the same name)."""
        self.draw(canvas, self.a.sprite(name), *self.layout.image(name), intensity)

    def box(self, name):
        """(x0, y0, x1, y1) that the fixed image `name` covers (drawn with
        the arrangement's own art where it has one)."""
        art = self.layout.table["art"].get(name)
        sprite = art if type(art) is int else self.a.sprite(name)
        return self.layout.box(name, self.a.size(sprite))

    def base(self, s):
        """Everything drawn before the board: background, panels, bar, number, level."""
        a, lay = self.a, self.layout
        c = np.zeros((lay.screen[1], lay.screen[0], 3), dtype=np.float32)
        self.draw(c, lay.art("background"), *lay.image("background"))
        self.draw_image(c, "board_panel")
        self.draw(c, lay.art("target_panel"), *lay.image("target_panel"))
        self.draw(c, lay.art("close"), *lay.button_image("close"))
        self.draw(c, lay.art("bar_left"), *lay.image("bar_left"), BAR_INTENSITY)
        self.draw(c, lay.art("bar_right"), *lay.image("bar_right"), BAR_INTENSITY)
        p = s.pressed
        for button in ("shuffle", "restart", "random"):
            self.draw(c, a.sprite(button + ("_pressed" if button in p else "")), *lay.button_image(button))
        self.draw(c, a.sprite("sound_on" if s.sound_on else "sound_off"), *lay.button_image("sound"))
        self.draw(c, a.sprite("next_pressed" if "next" in p else "next"), *lay.button_image("next"))
        self.draw_image(c, "field")
        self.draw(c, a.sprite("differences_full" if s.target_full else "differences"),
                  *lay.button_image("differences"))
        for digit, x, y in lay.number_positions(s.number):
            self.draw(c, a.sprite("digit", digit), x, y)
        self.draw(c, a.sprite("level_pressed" if "level" in p else "level"), *lay.button_image("level"))
        if lay.art("arrow"):
            self.draw_image(c, "arrow", ARROW_INTENSITY)
        if 1 <= s.difficulty <= 9:
            self.draw(c, a.sprite("level_digit", s.difficulty), *lay.image("level_digit"))
        return c

    def tile(self, kind, grey=False):
        return self.a.sprite("grey_tile" if grey else "tile", kind)

    def target_tile(self, kind, grey, variant):
        """The target's tile image: the tile itself, or (upright) its
        half-size copy as the layer zooms it."""
        lay = self.layout
        sprite = lay.art("target_grey_base" if grey else "target_tile_base") + kind
        size = lay.art("target_tile_size")
        return self.a.image(sprite) if size == 72 else self.a.zoomed(sprite, size, variant)

    def compose(self, s):
        return self.finish(self.before_markers(s), s)

    def before_markers(self, s):
        """The canvases of scene `s` up to its markers: everything but the
        markers, the hover disc and the pointer, one canvas for each
        sampling of a zoomed target."""
        base = self.base(s)
        for col in range(6):
            for row in range(6):
                k = int(s.board[row, col])
                if 1 <= k <= 58:
                    self.draw(base, self.tile(k), *self.layout.cell("board", col, row), s.board_intensity)
        # A zoomed target has two admissible samplings: a frame for each.
        canvases = []
        for variant in ((0, 1) if self.layout.art("target_tile_size") != 72 else (0,)):
            c = base.copy()
            for col in range(6):
                for row in range(6):
                    k = int(s.target[row, col])
                    if 1 <= k <= 58:
                        grey = not s.target_full and s.board[row, col] != k
                        self.draw(c, self.target_tile(k, grey, variant), *self.layout.cell("target", col, row))
            canvases.append(c)
        return canvases

    def finish(self, canvases, s):
        """The Frame of scene `s` from its canvases up to the markers."""
        if s.pivot:
            lit = s.marker_intensity if isinstance(s.marker_intensity, tuple) else (s.marker_intensity,) * 4
            done = []
            for c in canvases:
                c = c.copy()
                for name, (x, y), m in zip(MARKERS, marker_positions(self.layout, *s.pivot), lit):
                    self.draw(c, self.a.sprite(name), x, y, m)
                self.draw(c, self.a.sprite("hover"), *self.layout.hover(*s.pivot), s.hover_intensity)
                done.append(c)
            canvases = done
        pointer = self.layout.park if s.pointer == PARKED else s.pointer
        frame = Frame(canvases, pointer, self)
        frame.scene = s
        return frame

    # -- the markers' running light
    def marker_boxes(self, pivot):
        """(x0, y0, x1, y1) of each marker of `pivot` and of its hover disc."""
        boxes = []
        for name, (x, y) in zip(MARKERS + ("hover",), marker_positions(self.layout, *pivot)
                                + [self.layout.hover(*pivot)]):
            w, h = self.a.size(self.a.sprite(name))
            boxes.append((x, y, x + w, y + h))
        return boxes

    def marker_estimates(self, canvas, shot, pivot, hidden=()):
        """The intensity at which each of the four markers seems drawn in
        `shot`, against `canvas` (the frame up to its markers): each pixel
        of a marker is canvas * (1 - a s) + marker * a s, a its alpha. The
        pixels within the boxes `hidden` (images drawn over the markers)
        are left out; a marker wholly under them has no estimate (None)."""
        out = []
        for name, (x, y) in zip(MARKERS, marker_positions(self.layout, *pivot)):
            img = self.a.image(self.a.sprite(name))
            h, w = img.shape[:2]
            under = canvas[y:y + h, x:x + w]
            seen = shot[y:y + h, x:x + w].astype(np.float32)
            if under.shape[:2] != (h, w) or seen.shape[:2] != (h, w):
                out.append(None)
                continue
            alpha = img[..., 3:4] / 255.0
            for x0, y0, x1, y1 in hidden:
                alpha[max(0, y0 - y):max(0, y1 - y), max(0, x0 - x):max(0, x1 - x)] = 0
            d = (img[..., :3] - under) * alpha
            den = float((d * d).sum())
            out.append(255.0 * float((d * (seen - under)).sum()) / den if den else None)
        return out

    def in_light(self, scene, canvases, shot, tries=3, hidden=()):
        """Scenes of the markers' running light, most likely first, for a
        shot of `scene` (resting on a pivot with its markers steady) that
        came after the 250 passes of rest that start the light: the pass of
        the game a screenshot catches is not the test's to choose."""
        est = self.marker_estimates(canvases[0], shot, scene.pivot, hidden)
        ranked = sorted(LIGHT_STATES, key=lambda m: sum((a - b) ** 2 for a, b in zip(m, est) if b is not None))
        scenes = []
        for m in ranked[:tries]:
            # The disc dims a pass after the light starts.
            for hover in ((HOVER_IN_LIGHT, HOVER_INTENSITY) if m[0] >= 253 and not any(m[1:]) else (HOVER_IN_LIGHT,)):
                scenes.append(scene.but(marker_intensity=m, hover_intensity=hover))
        return scenes


class Frame:
    """An expected frame. `image` is the composition; `variants` are the
    same frame with each of the pointer's admissible nearest-neighbour
    samplings (see Assets.pointer), and of a zoomed target's, which a
    screenshot may match pixel by pixel. `scene`: what it shows, when it
    was composed from a Scene; `steps`: what was done to that composition
    since (an image drawn over it, a scale)."""

    scene = None
    steps = ()

    def __init__(self, canvases, pointer, composer):
        self._composer = composer
        self.variants = []
        for canvas in canvases:
            for xv in (0, 1):
                for yv in (0, 1):
                    c = canvas.copy()
                    if pointer:
                        composer.draw(c, composer.a.pointer(None, xv, yv), pointer[0], pointer[1])
                    self.variants.append(np.clip(np.rint(c), 0, 255).astype(np.uint8))
                    if not pointer:
                        break
                if not pointer:
                    break
        self.image = self.variants[0]

    def _derived(self, variants, step):
        out = Frame.__new__(Frame)
        out.variants = variants
        out.image = variants[0]
        out._composer = self._composer
        out.scene = self.scene
        out.steps = self.steps + (step,)
        return out

    def with_image(self, name):
        """The frame with the fixed image `name` drawn over it, as the game
        draws the banner last."""
        variants = []
        for v in self.variants:
            c = v.astype(np.float32)
            self._composer.draw_image(c, name)
            variants.append(np.clip(np.rint(c), 0, 255).astype(np.uint8))
        return self._derived(variants, ("image", name))

    def scaled(self, k):
        """The frame as a screen scaled k times, nearest-neighbour, shows it."""
        return self._derived([np.repeat(np.repeat(v, k, axis=0), k, axis=1) for v in self.variants], ("scaled", k))

    def _redo(self, scene):
        """This frame's steps done again on another scene's composition."""
        frame = self._composer.compose(scene)
        for kind, value in self.steps:
            frame = frame.with_image(value) if kind == "image" else frame.scaled(value)
        return frame

    def alternatives(self, shot, tol=3, need=None, region=None):
        """Frames the game shows in place of this one when the shot was
        taken later than the test could choose: resting on a pivot, the
        markers' running light once 250 passes have gone by. Only looked
        for when the shot matches this frame everywhere but the markers and
        the hover disc. Yields Frames."""
        s = self.scene
        if s is None or not s.pivot or isinstance(s.marker_intensity, tuple) \
                or s.marker_intensity != MARKER_INTENSITY or s.hover_intensity != HOVER_INTENSITY:
            return
        k = 1
        for kind, value in self.steps:
            if kind == "scaled":
                k *= value
        boxes = self._composer.marker_boxes(s.pivot)
        _, d = compare(shot, self, None, None, tol, region, save=False)
        bad = d > tol
        off = (region[0], region[1]) if region else (0, 0)
        for x0, y0, x1, y1 in boxes:
            bad[max(0, k * y0 - off[1]):max(0, k * y1 - off[1]), max(0, k * x0 - off[0]):max(0, k * x1 - off[0])] = False
        if bad.mean() > 1 - (NEED if need is None else need):
            return  # wrong elsewhere too: no light explains it
        canvases = self._composer.before_markers(s)
        hidden = [self._composer.box(value) for kind, value in self.steps if kind == "image"]
        for scene in self._composer.in_light(s, canvases, shot[::k, ::k], hidden=hidden):
            yield self._redo(scene)


# --------------------------------------------------------------------------
# reading a screenshot

# Inner square of a tile, clear of its soft edge and of the neighbours'
# overlap (tiles are 72 wide on a 67 pitch).
INNER = slice(10, 62)
TILE = 72


def tile_interior(img, x, y):
    """The inner square of the tile whose top-left corner is (x, y)."""
    return img[y:y + TILE, x:x + TILE][INNER, INNER]


def read_grid(shot, composer, scene, panel="board", grey=False):
    """Read the 6x6 tile kinds that the "board" or the "target" shows in a
    settled screenshot whose pointer is off the grid: for each cell the
    best of empty (panel) or any tile image. With `grey`, a grey form reads
    as the negative kind. Returns (grid [row][column], worst per-cell mean
    difference)."""
    base = composer.base(scene)
    options = [(0, None)] + [(k, composer.tile(k)) for k in range(1, 59)]
    if grey:
        options += [(-k, composer.tile(k, grey=True)) for k in range(1, 59)]
    grid = np.zeros((6, 6), dtype=np.int32)
    worst = 0.0
    for row in range(6):
        for col in range(6):
            x, y = composer.layout.cell(panel, col, row)
            seen = tile_interior(shot, x, y).astype(np.float32)
            best = None
            for kind, sprite in options:
                ref = tile_interior(base, x, y) if sprite is None else composer.a.image(sprite)[INNER, INNER, :3]
                d = float(np.abs(seen - ref).mean())
                if best is None or d < best[0]:
                    best = (d, kind)
            grid[row, col] = best[1]
            worst = max(worst, best[0])
    return grid, worst


def empty_scene(number=1):
    return Scene(number=number, board=np.zeros((6, 6), int), target=np.zeros((6, 6), int))


def identify_picture(shot, composer, allowed=8):
    """Which catalogue picture the board shows (unshuffled), or raise. Each
    cell must lie within a mean difference of `allowed` from its tile."""
    grid, worst = read_grid(shot, composer, empty_scene())
    check(worst < allowed, f"the board's cells match no tile image well (worst mean difference {worst:.1f})")
    for n in range(1, 106):
        if np.array_equal(composer.a.pictures[n], grid):
            return n
    raise Failure(f"the board shows no catalogue picture:\n{grid}")


# --------------------------------------------------------------------------
# comparing

def compare(shot, expected, out, name, tol=3, region=None, save=True):
    """Compare a screenshot with an expected Frame (or image) within a
    per-channel tolerance (one for all pixels, or an array of one for each
    pixel compared). Saves NAME-shot.png, NAME-expected.png and
    NAME-diff.png (bad pixels in red over a dimmed shot). Returns the fraction
    of matching pixels and the per-pixel difference."""
    variants = expected.variants if isinstance(expected, Frame) else [expected]
    if region:
        x0, y0, x1, y1 = region
        shot = shot[y0:y1, x0:x1]
        variants = [v[y0:y1, x0:x1] for v in variants]
    d = np.min([np.abs(shot.astype(np.int16) - v.astype(np.int16)).max(axis=2) for v in variants], axis=0)
    good = d <= tol
    frac = float(good.mean())
    if not save:
        return frac, d
    Image.fromarray(shot).save(os.path.join(out, f"{name}-shot.png"))
    Image.fromarray(variants[0]).save(os.path.join(out, f"{name}-expected.png"))
    diff = (shot.astype(np.float32) * 0.35).astype(np.uint8)
    diff[~good] = (255, 0, 0)
    Image.fromarray(diff).save(os.path.join(out, f"{name}-diff.png"))
    return frac, d


# A misplaced or wrong digit changes a few hundred pixels, so almost every
# pixel must match; the tolerance absorbs the renderer's rounding in blends.
NEED = 0.9999


def matches(shot, expected, tol=3, need=NEED, region=None):
    return compare(shot, expected, None, None, tol, region, save=False)[0] >= need


def assert_matches(shot, expected, out, name, tol=3, need=NEED, region=None):
    frac, d = compare(shot, expected, out, name, tol, region)
    if frac < need:
        bad = np.argwhere(d > tol)
        y0, x0 = bad.min(axis=0)
        y1, x1 = bad.max(axis=0)
        off = (region[0], region[1]) if region else (0, 0)
        raise Failure(f"{name}: {len(bad)} pixels ({1 - frac:.3%}) differ from the composition by more "
                      f"than {np.min(tol)}{'' if np.isscalar(tol) else f' (or {np.max(tol)})'}; they span x {x0 + off[0]}..{x1 + off[0]}, y {y0 + off[1]}..{y1 + off[1]}, "
                      f"largest difference {d.max()}; see {name}-diff.png")
    log(f"{name}: {frac:.3%} of pixels match")
    return frac


def opening_scene(game, composer):
    """The pointer parked, the settled first frame read: which picture the
    game chose, and the scene it shows (that picture on board and target)."""
    game.move(*composer.layout.park)
    n = identify_picture(game.settled_shot("start.png"), composer)
    picture = composer.a.picture(n)
    log(f"the board shows picture {n}")
    return n, picture, Scene(number=n, board=picture, target=picture)


def fitting(shot, expected, tol=3, need=NEED, region=None):
    """The frame the shot shows: `expected`, or one the game shows in its
    place when the shot came later than the test could choose (see
    Frame.alternatives), or None."""
    if matches(shot, expected, tol, need, region):
        return expected
    if isinstance(expected, Frame):
        for other in expected.alternatives(shot, tol, need, region):
            if matches(shot, other, tol, need, region):
                return other
    return None


def await_match(game, expected, out, name, least=0.0, most=30.0, **kw):
    """Screenshots from `least` seconds on until one matches `expected` (or
    what the game shows in its place once the pointer has rested long on a
    pivot: the markers' running light); then its verdict, or after `most`
    seconds that of the last one. A busy machine runs the game's passes
    late; this waits for them without making any wrong frame acceptable.
    `most` only bounds a wait for a frame that must come."""
    time.sleep(least)
    deadline = time.monotonic() + most
    tol, need, region = kw.get("tol", 3), kw.get("need", NEED), kw.get("region")
    while True:
        shot = game.shot()
        if time.monotonic() > deadline or fitting(shot, expected, tol, need, region) is not None:
            return assert_fits(shot, expected, out, name, **kw)
        time.sleep(0.1)


def assert_fits(shot, expected, out, name, **kw):
    """The verdict on one shot: it matches `expected`, or what the game
    shows in its place once the pointer has rested long on a pivot (the
    markers' running light). For a frame the game holds (Game.held), which
    no later shot would change."""
    frame = fitting(shot, expected, kw.get("tol", 3), kw.get("need", NEED), kw.get("region"))
    if frame is not None and frame is not expected:
        log(f"{name}: the markers' running light had started (markers at {frame.scene.marker_intensity}, "
            f"hover disc at {frame.scene.hover_intensity})")
    return assert_matches(shot, frame or expected, out, name, **kw)
