"""A close request (the window's close box) ends the game with status 0 at
the next pass, showing no frame after it, whatever it is doing: right after
start-up, before its first frame; during a move and the 100 ms sleeps
around it; during the shuffle burst; during the celebration of a solve; with
a bar button held. Fifty tries at random moments, each on a fresh start of
the counting build (--counted: the game with its passes counted, which says
when it showed its last frames), one X server for all. How long a close
takes is the benchmark's figure (scripts/bench.sh); each try's is printed.

The seed of the moments is printed; QUARVEL_CLOSE_SEED=<seed> in the
environment repeats a run."""

import os
import random
import time

import numpy as np

import frames as f
import harness as h

TRIES = 50
# A window that has just opened has window events of its own standing in
# SDL's queue (shown, exposed, moved, the focus, the pointer entering, and
# the like); the game takes one window event a pass, as it was made to, so
# a close request made then is taken after them. Twelve is more than SDL
# makes (four were seen before a close made 77 ms after the window showed).
START_UP_EVENTS = 12
# Try kinds and how many of each; the moments within them are random.
PLAN = [("celebration", 4), ("start-up", 12), ("move", 12), ("shuffle burst", 11), ("button held", 11)]
BAR_BUTTONS = ["shuffle", "restart", "random", "sound", "next", "differences", "level"]


def banner_gap(composer):
    """80 by 80 pixels in the middle of the banner of a solve, over the gap
    between the panels, where nothing else changes."""
    x0, y0, x1, y1 = composer.box("banner")
    cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
    return np.s_[cy - 40:cy + 40, cx - 40:cx + 40]


# Passes a move's tiles slide, by the kind of rotation (60 passes a second).
SLIDE = {"quad": 7, "wide": 21, "corner": 34}


def closed(g, what, queued=0):
    """Send the close request; the game must end with 0, showing no frame
    after it (harness.check_closes)."""
    def request():
        # The close box is that of the window the game has when the request
        # goes out (an accelerated renderer can replace the first window SDL
        # made).
        for attempt in range(5):
            ids = h.visible_windows(g.x, g.proc.pid)
            if ids:
                g.window = ids[-1]
            res = g.tool(g.args.send_close, g.window, check_rc=False)
            if res.returncode == 0:
                return
            h.check("BadWindow" in res.stderr, f"send_close failed: {res.stderr.strip()}")
            time.sleep(0.02)  # the window went away under us: ask the one that replaced it
        raise h.Failure(f"{what}: no window of the game took the close request")
    return h.check_closes(g, request, f"the close request ({what})", queued=queued)


def start_up(g, rng):
    # The window is visible; the game is still loading its images and
    # sounds, or has just begun its first passes.
    delay = rng.uniform(0.05, 0.8)
    time.sleep(delay)
    return delay, f"{delay * 1000:.0f} ms after the window appeared"


def move(g, rng, layout):
    c, r = rng.randint(1, 5), rng.randint(1, 5)
    g.move(*layout.pivot_point(c, r))
    time.sleep(0.05)
    g.tool("xdotool", "mousedown", "1")
    # A held button turns again as each move lands; the close comes in the
    # sleeps, in the slide, or at a landing.
    delay = rng.uniform(0.0, 0.2 + SLIDE[f.rotation_kind(c, r)] / 60 + 0.2)
    time.sleep(delay)
    return f"{delay * 1000:.0f} ms after the button went down on pivot ({c}, {r})"


def shuffle_burst(g, rng, layout):
    pressed = g.click(*layout.click_point("shuffle"), hold=0.15)
    # The burst shows 24 images, three passes each: 1.2 s from the press.
    delay = rng.uniform(0.0, 1.2)
    time.sleep(max(0.0, pressed + delay - time.monotonic()))
    return f"{delay * 1000:.0f} ms into the shuffle burst"


def button_held(g, rng, layout):
    name = rng.choice(BAR_BUTTONS)
    g.move(*layout.click_point(name))
    time.sleep(0.05)
    g.tool("xdotool", "mousedown", "1")
    delay = rng.uniform(0.0, 0.6)
    time.sleep(delay)
    return f"{delay * 1000:.0f} ms into a hold of the {name} button"


def read_target(g, composer, number):
    """The target panel, which is never faded: kinds of the picture, negative
    where it shows the grey form (the board differs there). Read until two
    shots agree: a grab can catch a frame half drawn."""
    scene = f.empty_scene(number)
    last = None
    for _ in range(10):
        grid, worst = f.read_grid(g.shot(), composer, scene, "target", grey=True)
        h.check(worst < 8, f"the target's cells match no tile image well (worst mean difference {worst:.1f})")
        if last is not None and np.array_equal(grid, last):
            return grid
        last = grid
        time.sleep(0.1)
    raise h.Failure("the target panel did not hold still over ten shots")


def shown_picture(g, composer):
    """The catalogue number of the picture the target shows in full colour."""
    colours = read_target(g, composer, 1)
    number = next((n for n in range(1, 106) if np.array_equal(composer.a.pictures[n], colours)), None)
    h.check(number is not None, f"the target shows no catalogue picture:\n{colours}")
    return number


def celebration(g, rng, composer):
    """Shuffle at level 1 (one rotation, unless it changed nothing), find
    the pivot from the grey cells of the target, and turn it until the board
    is solved: the celebration runs (hearts, the banner for 761 passes, then
    its fade). Where the grey cells leave the pivot in doubt (a picture with
    many empty or equal cells), the next picture is tried."""
    layout = composer.layout
    number = shown_picture(g, composer)
    for attempt in range(6):
        if attempt:  # a shuffle turns the board from where it stands: take a fresh picture
            g.click(*layout.click_point("next"), hold=0.15)
            deadline = time.monotonic() + 30  # a bound on the wait for the next picture
            while time.monotonic() < deadline:
                time.sleep(0.3)
                if (read_target(g, composer, 1) >= 0).all() and shown_picture(g, composer) != number:
                    break
            number = shown_picture(g, composer)
        picture = composer.a.picture(number)
        g.click(*layout.click_point("shuffle"), hold=0.15)
        # The shuffle acts 14 passes after the press; the grey cells of the
        # target show where the board now differs.
        deadline = time.monotonic() + 30  # a bound on the wait for the grey cells
        while True:
            time.sleep(0.3)
            differs = read_target(g, composer, number) < 0
            if differs.any() or time.monotonic() > deadline:
                break
        # An empty target cell has no grey form: it cannot show a difference.
        pivots = [(c, r) for c in range(1, 6) for r in range(1, 6)
                  if np.array_equal((f.rotate(picture, c, r) != picture) & (picture != 0), differs)]
        if len(pivots) == 1 and differs.any():
            break
        h.log(f"picture {number}, shuffle {attempt + 1}: the grey cells leave the pivot in doubt "
              f"({len(pivots)} would explain them); on to the next picture")
    else:
        raise h.Failure("six shuffles in a row left the pivot in doubt; the celebration was not reached")
    c, r = pivots[0]
    g.move(*layout.pivot_point(c, r))
    time.sleep(0.1)
    # One turn a press. A press that comes while the last move still
    # slides is not taken, so press until the banner shows (the third turn
    # taken lands the solve) rather than count on the timing.
    region = banner_gap(composer)
    gap = lambda: g.shot()[region].astype(np.float32)
    before = gap()
    for press in range(12):
        g.tool("xdotool", "mousedown", "1", "sleep", "0.15", "mouseup", "1")
        deadline = time.monotonic() + 0.2 + 2 * SLIDE[f.rotation_kind(c, r)] / 60 + 0.3
        while time.monotonic() < deadline:
            change = float(np.abs(gap() - before).mean())
            if change > 20:
                break
        else:
            continue
        break
    else:
        raise h.Failure(f"twelve presses on pivot ({c}, {r}) brought no banner")
    delay = rng.uniform(0.0, 2.0)
    time.sleep(delay)
    return f"{delay * 1000:.0f} ms after the banner showed (solved at pivot ({c}, {r}))"


def test(args):
    seed = int(os.environ.get("QUARVEL_CLOSE_SEED", "0")) or random.randrange(1, 2**31)
    h.log(f"seed {seed} (QUARVEL_CLOSE_SEED={seed} repeats these moments)")
    rng = random.Random(seed)
    composer = f.Composer.of(args)
    layout = composer.layout
    kinds = [kind for kind, n in PLAN for _ in range(n)]
    rng.shuffle(kinds)
    assert len(kinds) == TRIES
    x = h.XServer()
    worst = {}
    try:
        # The game takes a close request at the head of a pass; until its
        # first pass it is registering its images and sounds. A close sent
        # before then is taken at the first pass: no frame is shown at all.
        for n, kind in enumerate(kinds, start=1):
            with h.Game(args, x=x, drawn=kind != "start-up", name=f"try-{n:02d}", counted=True) as g:
                if kind == "start-up":
                    delay, moment = start_up(g, rng)
                elif kind == "move":
                    moment = move(g, rng, layout)
                elif kind == "shuffle burst":
                    moment = shuffle_burst(g, rng, layout)
                elif kind == "button held":
                    moment = button_held(g, rng, layout)
                else:
                    moment = celebration(g, rng, composer)
                took = closed(g, f"try {n}: {kind}, {moment}", START_UP_EVENTS if kind == "start-up" else 0)
                g.tool("xdotool", "mouseup", "1", check_rc=False)
            worst[kind] = max(worst.get(kind, 0.0), took)
            h.log(f"try {n:2d}: {kind}, {moment}: status 0 after {took * 1000:.0f} ms")
    finally:
        x.stop()
    h.log(f"{TRIES} closes at random moments, all with status 0; slowest by kind: "
          + ", ".join(f"{k} {v * 1000:.0f} ms" for k, v in worst.items()))


if __name__ == "__main__":
    h.run_main(test)
