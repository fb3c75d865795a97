"""Shared pieces of the end-to-end tests: a private X server, the running game,
its window, the pointer, screenshots, and an independent composition of the
frames the game should show, built from the files in assets/.

Every test script takes the same options (see `parse_args`) and runs as
`/usr/bin/python3 -B script.py --game ... --assets ... --send-close ... --out DIR`.
"""

import argparse
import ctypes
import os
import select
import signal
import subprocess
import sys
import time
import traceback
from io import BytesIO
from dataclasses import dataclass, replace

import numpy as np
from PIL import Image

TITLE_PATTERN = r"^ Quarvel 1\.0$"
TITLE = " Quarvel 1.0"
SCREEN_W, SCREEN_H = 1024, 719

# Where the pointer rests when a test wants it out of the way: on the
# background right of the target panel, on no pivot and no button.
PARK = (1000, 300)

# Click points (window coordinates) inside each button's hit box.
BUTTONS = {
    "close": (1000, 25),
    "shuffle": (105, 550),
    "restart": (210, 550),
    "random": (315, 550),
    "sound": (420, 550),
    "next": (600, 550),
    "differences": (810, 550),
    "level": (920, 550),
}


# --------------------------------------------------------------------------
# command line and failure reporting

def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--game", required=True, help="the quarvel binary")
    p.add_argument("--assets", required=True, help="the assets/ folder (manifest.tsv, catalogue.txt)")
    p.add_argument("--send-close", dest="send_close", help="the send_close helper")
    p.add_argument("--out", required=True, help="folder for screenshots, compositions and captures")
    args = p.parse_args()
    os.makedirs(args.out, exist_ok=True)
    return args


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run_main(body, parse=None):
    """Run a test body; print a clear verdict, and exit with 1 on a failure.
    `parse` reads the command line (default: the options every test takes)."""
    args = (parse or parse_args)()
    try:
        body(args)
    except Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        print(f"(screenshots and compositions are in {args.out})", file=sys.stderr)
        sys.exit(1)
    except Exception:
        traceback.print_exc()
        print(f"FAILED: the test itself broke (see above); files are in {args.out}", file=sys.stderr)
        sys.exit(1)
    print("passed")


def log(*parts):
    print(f"[{time.strftime('%H:%M:%S')}]", *parts, flush=True)


# --------------------------------------------------------------------------
# processes

_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # If the test itself is killed (CTest timeout), take its children along.
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    # A background job of a non-interactive shell (CI, ctest started with &)
    # inherits SIGINT ignored; the game must see it as a player's shell
    # would give it, at its default.
    signal.signal(signal.SIGINT, signal.SIG_DFL)


class XServer:
    """A private Xvfb on a display number that the server picks itself."""

    def __init__(self, screen="1280x1024"):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{screen}x24", "-nolisten", "tcp",
             "-noreset"],  # keep the X resources when the last client leaves
            pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=_die_with_parent)
        os.close(w)
        text = b""
        deadline = time.monotonic() + 10
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([r], [], [], max(left, 0))
            if not ready:
                break
            chunk = os.read(r, 64)
            if not chunk:
                break
            text += chunk
        os.close(r)
        if not text.strip().isdigit():
            self.stop()
            raise Failure("Xvfb did not start (no display number reported)")
        self.display = ":" + text.strip().decode()

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER",
                            "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY", "XAUTHORITY")}
        env["DISPLAY"] = self.display
        env.update(extra)
        return env

    def stop(self):
        _stop(self.proc)


def _stop(proc):
    if proc and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=3)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class Game:
    """The game binary running on a private X server, with its window found.

    Use as a context manager: the game and the server are always stopped.
    """

    def __init__(self, args, audio="dummy", audio_file=None, name="game", screen="1280x1024", xresources=None,
                 x=None, drawn=True):
        """`screen`: the X screen's size; `xresources`: lines merged into the
        X resources (xrdb) before the game starts, e.g. "Xft.dpi: 192".
        `x`: an XServer to run on (kept running afterwards; `screen` and
        `xresources` are then its own business); by default the game gets a
        server of its own. `drawn`: wait for the first drawn frame; when
        False, only for the window to be visible."""
        self.args = args
        self.screen = screen
        self.xresources = xresources
        self.name = name
        self._own_x = x is None
        self.x = x
        self._wait_drawn = drawn
        self.proc = None
        self.window = None
        self.returncode = None
        self.stderr_path = os.path.join(args.out, f"{name}.stderr.txt")
        extra = {"SDL_AUDIODRIVER": audio}
        if audio_file:
            extra["SDL_DISKAUDIOFILE"] = audio_file
        self._extra = extra

    def __enter__(self):
        try:
            if self._own_x:
                self.x = XServer(self.screen)
                if self.xresources:
                    subprocess.run(["xrdb", "-merge"], input=self.xresources, text=True, env=self.x.env(),
                                   check=True, timeout=10)
            self._stderr = open(self.stderr_path, "wb")
            self.proc = subprocess.Popen([self.args.game], env=self.x.env(**self._extra),
                                         stdout=subprocess.DEVNULL, stderr=self._stderr,
                                         preexec_fn=_die_with_parent)
            self.started = time.monotonic()
            self.window = self._find_window()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        _stop(self.proc)
        if self.x and self._own_x:
            self.x.stop()
        if getattr(self, "_stderr", None):
            self._stderr.close()
        return False

    # -- X tools, run against our own display
    def tool(self, *cmd, check_rc=True, timeout=10):
        res = subprocess.run(list(cmd), env=self.x.env(), capture_output=True, text=True, timeout=timeout)
        if check_rc and res.returncode != 0:
            raise Failure(f"{' '.join(cmd)} failed ({res.returncode}): {res.stderr.strip()}")
        return res

    def _find_window(self, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise Failure(f"the game ended (status {self.proc.returncode}) before its window appeared; "
                              f"stderr: {open(self.stderr_path, 'rb').read().decode(errors='replace').strip()}")
            res = self.tool("xdotool", "search", "--onlyvisible", "--name", TITLE_PATTERN, check_rc=False)
            ids = res.stdout.split()
            if ids and not hasattr(self, "visible"):
                self.visible = time.monotonic()
            if ids and (not self._wait_drawn or self._drawn(ids[0])):
                self.first_frame = time.monotonic()
                return ids[0]
            time.sleep(0.05)
        raise Failure(f"no visible window titled {TITLE!r} within {timeout} s")

    def _grab(self, window, *options, timeout=5):
        """The window's pixels as a PNG from ImageMagick's import, or None if
        the grab failed or hung (it is retried by the callers)."""
        try:
            res = subprocess.run(["import", "-window", window, *options, "png:-"], env=self.x.env(),
                                 capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        return res.stdout if res.returncode == 0 and res.stdout else None

    def _drawn(self, window):
        # The game places the pointer and registers its images after the
        # window opens; the first non-black frame says that is done.
        png = self._grab(window, "-resize", "64x45", timeout=3)
        if png is None:
            return False
        return np.asarray(Image.open(BytesIO(png)).convert("L")).max() > 40

    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout, since=None):
        """Wait until `timeout` seconds after `since` (default: now) for the
        game to end; return (status, seconds from `since`) or (None, timeout)."""
        t0 = time.monotonic() if since is None else since
        try:
            rc = self.proc.wait(timeout=max(0.0, t0 + timeout - time.monotonic()))
        except subprocess.TimeoutExpired:
            return None, timeout
        self.returncode = rc
        return rc, time.monotonic() - t0

    # -- pointer
    def move(self, x, y):
        self.tool("xdotool", "mousemove", "--window", self.window, str(x), str(y))

    def click(self, x, y, hold=0.1):
        """Move to (x, y) and hold the left button for `hold` seconds: a press
        shorter than one pass would not be seen by the game's polling.
        Returns (about) when the button went down."""
        pressed = time.monotonic() + 0.05
        self.tool("xdotool", "mousemove", "--window", self.window, str(x), str(y),
                  "sleep", "0.05", "mousedown", "1", "sleep", str(hold), "mouseup", "1")
        return pressed

    def send_close(self):
        self.tool(self.args.send_close, self.window)

    # -- screen
    def shot(self, save_as=None):
        for _ in range(3):
            png = self._grab(self.window)
            if png is not None:
                break
        else:
            raise Failure("import could not grab the game's window three times in a row")
        img = np.asarray(Image.open(BytesIO(png)).convert("RGB"))
        if save_as:
            Image.fromarray(img).save(os.path.join(self.args.out, save_as))
        return img

    def settled_shot(self, save_as=None, least=1.0, most=6.0):
        """A screenshot once the screen has stopped changing: at least `least`
        seconds from now, then until two shots 0.25 s apart are equal."""
        time.sleep(least)
        prev = cur = self.shot()
        deadline = time.monotonic() + most
        while time.monotonic() < deadline:
            time.sleep(0.25)
            cur = self.shot()
            if np.array_equal(prev, cur):
                break
            prev = cur
        if save_as:
            Image.fromarray(cur).save(os.path.join(self.args.out, save_as))
        return cur


# --------------------------------------------------------------------------
# assets

class Assets:
    """The images of assets/manifest.tsv by sprite id, and the pictures of
    assets/catalogue.txt by puzzle number."""

    def __init__(self, folder):
        self.folder = folder
        self.files = {}
        with open(os.path.join(folder, "manifest.tsv"), encoding="utf-8") as f:
            for line in f:
                if not line.strip() or line.startswith("#"):
                    continue
                cols = line.rstrip("\n").split("\t")
                if cols[0] == "sprite":
                    self.files[int(cols[1])] = cols[3]
        self._images = {}
        self.pictures = self._read_catalogue(os.path.join(folder, "catalogue.txt"))

    def image(self, sprite):
        """RGBA float32 array of a sprite at its displayed size."""
        if sprite in self._images:
            return self._images[sprite]
        src = self.files[sprite]
        if src.startswith("copy:"):
            img = self.image(int(src[5:]))
        else:
            img = np.asarray(Image.open(os.path.join(self.folder, src)).convert("RGBA"), dtype=np.float32)
        if sprite == 101:
            img = self.pointer(img, 0, 0)
        self._images[sprite] = img
        return img

    def pointer(self, img=None, x_variant=0, y_variant=0):
        """The pointer image, 32 by 32, shown at 24 by 24 nearest neighbour.
        Sampling at pixel centres puts every third output pixel exactly on a
        boundary between two source pixels (32/24 = 4/3); renderers settle
        those ties either way, so variant 1 of each axis takes the lower one."""
        if img is None:
            img = np.asarray(Image.open(os.path.join(self.folder, self.files[101])).convert("RGBA"),
                             dtype=np.float32)
        h, w = img.shape[:2]

        def pick(n, variant):
            pos = (np.arange(24) + 0.5) * n / 24
            return (np.ceil(pos) - 1).astype(int) if variant else np.floor(pos).astype(int)
        return img[pick(h, y_variant)][:, pick(w, x_variant)]

    @staticmethod
    def _read_catalogue(path):
        rows, pictures = [], [None]  # pictures[n] for n = 1..105
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if not line:
                    if rows:
                        pictures.append(np.array(rows, dtype=np.int32))
                        rows = []
                    continue
                rows.append([int(v) for v in line.split()])
        if rows:
            pictures.append(np.array(rows, dtype=np.int32))
        check(len(pictures) == 106 and all(p.shape == (6, 6) for p in pictures[1:]),
              f"catalogue.txt: expected 105 pictures of 6x6, read {len(pictures) - 1}")
        return pictures

    def picture(self, n):
        """Picture n as a grid indexed [row][column]."""
        return self.pictures[n].copy()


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


def marker_positions(c, r):
    """Top-left corners of markers 1..4 (sprites 129, 126, 128, 127)."""
    kind = rotation_kind(c, r)
    if kind == "quad":
        return [(67 * c - 2, 67 * r - 3), (67 * c + 65, 67 * r - 3),
                (67 * c + 65, 67 * r + 64), (67 * c - 2, 67 * r + 64)]
    if kind == "corner":
        return [(65, 64), (400, 64), (400, 399), (65, 399)]
    return [(67 * c - 69, round(66.5 * r - 69.5)), (67 * c + 133, round(66.5 * r - 69.166666)),
            (67 * c + 133, round(66 * r + 134.333333)), (68 * c - 71, round(66 * r + 134.666666))]


def pivot_point(c, r):
    return 67 * c + 61, 67 * r + 61


# --------------------------------------------------------------------------
# composition

@dataclass
class Scene:
    """What a frame shows; `compose` draws it the way the game should."""
    number: int
    board: np.ndarray                 # [row][column] tile kinds, 0 empty
    target: np.ndarray
    board_intensity: int = 255
    target_full: bool = False
    difficulty: int = 1
    sound_on: bool = True
    pressed: frozenset = frozenset()  # latched buttons showing their pressed image
    pivot: tuple = None               # pivot under the pointer: hover disc and markers
    hover_intensity: int = 180
    marker_intensity: int = 215
    pointer: tuple = PARK

    def but(self, **changes):
        return replace(self, **changes)


def number_positions(n):
    text = str(n)
    if n < 10:
        base = 674
    elif n < 20:
        base = 662
    elif n < 100:
        base = 664
    elif n == 100:
        base = 651
    elif n == 101:
        base = 653
    else:
        base = 652
    return [(154 + int(ch), base + 20 * p, 535) for p, ch in enumerate(text, start=1)]


class Composer:
    def __init__(self, assets):
        self.a = assets

    def draw(self, canvas, sprite, x, y, intensity=255):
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

    def base(self, s):
        """Everything drawn before the board: background, panels, bar, number, level."""
        c = np.zeros((SCREEN_H, SCREEN_W, 3), dtype=np.float32)
        for sprite, x, y, i in [(103, 0, 0, 255), (104, 50, 50, 255), (105, 546, 50, 255),
                                (106, 985, 10, 255), (107, 50, 501, 210), (108, 547, 501, 210)]:
            self.draw(c, sprite, x, y, i)
        p = s.pressed
        for sprite, x in [(112 if "shuffle" in p else 111, 72), (116 if "restart" in p else 115, 177),
                          (110 if "random" in p else 109, 282), (117 if s.sound_on else 118, 387),
                          (114 if "next" in p else 113, 567), (121, 672),
                          (120 if s.target_full else 119, 777)]:
            self.draw(c, sprite, x, 516)
        for sprite, x, y in number_positions(s.number):
            self.draw(c, sprite, x, y)
        self.draw(c, 123 if "level" in p else 122, 885, 516)
        self.draw(c, 124, 486, 251, 104)
        if 1 <= s.difficulty <= 9:
            self.draw(c, 163 + s.difficulty, 909, 537)
        return c

    def compose(self, s):
        c = self.base(s)
        for col in range(6):
            for row in range(6):
                k = int(s.board[row, col])
                if 1 <= k <= 58:
                    self.draw(c, 172 + k, 67 * col + 61, 67 * row + 61, s.board_intensity)
        for col in range(6):
            for row in range(6):
                k = int(s.target[row, col])
                if 1 <= k <= 58:
                    grey = not s.target_full and s.board[row, col] != k
                    self.draw(c, (230 if grey else 172) + k, 67 * col + 557, 67 * row + 61)
        if s.pivot:
            for sprite, (x, y) in zip((129, 126, 128, 127), marker_positions(*s.pivot)):
                self.draw(c, sprite, x, y, s.marker_intensity)
            pc, pr = s.pivot
            self.draw(c, 102, 67 * pc + 25, 67 * pr + 23, s.hover_intensity)
        return Frame(c, s.pointer, self)


class Frame:
    """An expected frame. `image` is the composition; `variants` are the
    same frame with each of the pointer's admissible nearest-neighbour
    samplings (see Assets.pointer), which a screenshot may match pixel by pixel."""

    def __init__(self, canvas, pointer, composer):
        self.variants = []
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

    def scaled(self, k):
        """The frame as a screen scaled k times, nearest-neighbour, shows it."""
        big = Frame.__new__(Frame)
        big.variants = [np.repeat(np.repeat(v, k, axis=0), k, axis=1) for v in self.variants]
        big.image = big.variants[0]
        return big


# --------------------------------------------------------------------------
# reading a screenshot

# Inner square of a tile, clear of its soft edge and of the neighbours'
# overlap (tiles are 72 wide on a 67 pitch).
INNER = slice(10, 62)


def read_grid(shot, composer, scene, left, grey=False):
    """Read the 6x6 tile kinds shown at x origin `left` (61 for the board,
    557 for the target) of a settled screenshot whose pointer is off the
    grid: for each cell the best of empty (panel) or any tile image.
    Returns (grid [row][column], worst per-cell mean difference)."""
    base = composer.base(scene)
    options = [(0, None)] + [(k, 172 + k) for k in range(1, 59)]
    if grey:
        options += [(-k, 230 + k) for k in range(1, 59)]  # negative: grey form
    grid = np.zeros((6, 6), dtype=np.int32)
    worst = 0.0
    for row in range(6):
        for col in range(6):
            x, y = 67 * col + left, 67 * row + 61
            seen = shot[y:y + 72, x:x + 72][INNER, INNER].astype(np.float32)
            best = None
            for kind, sprite in options:
                ref = base[y:y + 72, x:x + 72][INNER, INNER] if sprite is None \
                    else composer.a.image(sprite)[INNER, INNER, :3]
                d = float(np.abs(seen - ref).mean())
                if best is None or d < best[0]:
                    best = (d, kind)
            grid[row, col] = best[1]
            worst = max(worst, best[0])
    return grid, worst


def identify_picture(shot, composer):
    """Which catalogue picture the board shows (unshuffled), or raise."""
    probe = Scene(number=1, board=np.zeros((6, 6), int), target=np.zeros((6, 6), int))
    grid, worst = read_grid(shot, composer, probe, 61)
    check(worst < 8, f"the board's cells match no tile image well (worst mean difference {worst:.1f})")
    for n in range(1, 106):
        if np.array_equal(composer.a.pictures[n], grid):
            return n
    raise Failure(f"the board shows no catalogue picture:\n{grid}")


# --------------------------------------------------------------------------
# comparing

def compare(shot, expected, out, name, tol=3, region=None, save=True):
    """Compare a screenshot with an expected Frame (or image) within a
    per-channel tolerance. Saves NAME-shot.png, NAME-expected.png and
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


def assert_matches(shot, expected, out, name, tol=3, need=NEED, region=None):
    frac, d = compare(shot, expected, out, name, tol, region)
    if frac < need:
        bad = np.argwhere(d > tol)
        y0, x0 = bad.min(axis=0)
        y1, x1 = bad.max(axis=0)
        off = (region[0], region[1]) if region else (0, 0)
        raise Failure(f"{name}: {len(bad)} pixels ({1 - frac:.3%}) differ from the composition by more "
                      f"than {tol}; they span x {x0 + off[0]}..{x1 + off[0]}, y {y0 + off[1]}..{y1 + off[1]}, "
                      f"largest difference {d.max()}; see {name}-diff.png")
    log(f"{name}: {frac:.3%} of pixels match")
    return frac


def opening_scene(game, composer):
    """The pointer parked, the settled first frame read: which picture the
    game chose, and the scene it shows (that picture on board and target)."""
    game.move(*PARK)
    n = identify_picture(game.settled_shot("start.png"), composer)
    picture = composer.a.picture(n)
    log(f"the board shows picture {n}")
    return n, picture, Scene(number=n, board=picture, target=picture)


def await_match(game, expected, out, name, least=0.5, most=6.0, **kw):
    """Screenshots from `least` seconds on until one matches `expected` or
    `most` seconds have passed; then the verdict of the last one. A busy
    machine runs the game's passes late; this waits for them without making
    any wrong frame acceptable."""
    time.sleep(least)
    deadline = time.monotonic() + most
    while True:
        shot = game.shot()
        frac, _ = compare(shot, expected, out, name, kw.get("tol", 3), kw.get("region"), save=False)
        if frac >= kw.get("need", NEED) or time.monotonic() > deadline:
            return assert_matches(shot, expected, out, name, **kw)
        time.sleep(0.2)


# --------------------------------------------------------------------------
# sound captured through SDL's disk audio driver

# The mixer is opened at 44100 Hz, stereo, signed 16-bit; the disk driver
# writes that stream as it is, one buffer after another, pacing itself by
# sleeping about one buffer's length between writes (SDL_DISKAUDIODELAY
# unset), so stream time runs close to, but not exactly at, wall time.
RATE = 44100


def read_capture(path):
    data = np.fromfile(path, dtype="<i2")
    check(data.size % 2 == 0, f"{path}: odd number of 16-bit samples for a stereo stream")
    return data.reshape(-1, 2).astype(np.int64)


def decoded_music(args):
    """The music file decoded the way the game decodes it (16-bit, no dither)."""
    path = os.path.join(args.out, "music.raw")
    music_file = os.path.join(args.assets, [f for k, f in _sounds(args.assets) if k == 8][0])
    subprocess.run(["sox", "-D", music_file, "-t", "raw", "-e", "signed", "-b", "16", "-c", "2",
                    "-r", str(RATE), "-L", path], check=True, capture_output=True, timeout=60)
    return read_capture(path)


def _sounds(folder):
    with open(os.path.join(folder, "manifest.tsv"), encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if cols[0] == "sound":
                yield int(cols[1]), cols[3]


def split_music(capture, music, fit_seconds=0.8):
    """Find the music in a capture: where it starts and at what gain, fitted
    on its first `fit_seconds`. Returns (start frame or None, gain, residual),
    the residual being the capture less the music at that gain: what else
    was heard (clicks, effects), and the music's own end where it was cut."""
    loud = np.flatnonzero(np.abs(capture).max(axis=1))
    if loud.size == 0:
        return None, None, capture
    lead = int(np.flatnonzero(np.abs(music).max(axis=1))[0])
    start = int(loud[0]) - lead
    n = min(len(capture) - start, int(fit_seconds * RATE))
    seg, ref = capture[start:start + n].astype(np.float64), music[:n].astype(np.float64)
    gain = float((seg * ref).sum() / (ref * ref).sum())
    length = min(len(capture) - start, len(music))
    residual = capture.copy().astype(np.float64)
    residual[start:start + length] -= gain * music[:length]
    return start, gain, residual


def bursts(signal, threshold, gap=0.005):
    """Stretches of |signal| above threshold, as (first, last) frame pairs;
    stretches closer than `gap` seconds are joined."""
    idx = np.flatnonzero(np.abs(signal).max(axis=1) > threshold)
    if idx.size == 0:
        return []
    cuts = np.flatnonzero(np.diff(idx) > gap * RATE)
    firsts = np.concatenate(([idx[0]], idx[cuts + 1]))
    lasts = np.concatenate((idx[cuts], [idx[-1]]))
    return list(zip(firsts.tolist(), lasts.tolist()))
