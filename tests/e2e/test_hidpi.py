"""The window on real desktops: twice as large and pixel-sharp on a desktop
scaled by 2 (Xft.dpi 192) where it fits, unchanged where it does not; 1.5
times as large and smoothly resampled on a desktop scaled by 1.5 (Xft.dpi
144); a title bar that can move and close but not minimise, maximise or
resize; and one window from the start, never replaced."""

import subprocess
import time

import numpy as np
from PIL import Image

import frames as f
import harness as h

# _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
MWM_FUNC_RESIZE, MWM_FUNC_MOVE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 2, 4, 8, 16, 32


def client_size(g):
    info = g.tool("xwininfo", "-id", g.window).stdout
    fields = {k.strip(): v.strip() for k, v in (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    return int(fields["Width"]), int(fields["Height"])


def watch_window_ids(args, title, seconds=2.0):
    """Start the game and list every window id titled like the game, as
    xdotool finds them every 0.1 s from the start (visible or not)."""
    x = h.XServer()
    seen = []
    proc = subprocess.Popen([args.game], env=x.env(SDL_AUDIODRIVER="dummy"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            res = subprocess.run(["xdotool", "search", "--name", h.title_pattern(title)], env=x.env(),
                                 capture_output=True, text=True, timeout=10)
            for wid in res.stdout.split():
                if wid not in seen:
                    seen.append(wid)
            time.sleep(0.1)
    finally:
        h.stop(proc)
        x.stop()
    return seen


def scaled_point(point, size, screen):
    """The window pixel whose screen pixel is `point`, on a window of
    `size` showing a screen of `screen`: the middle of that pixel."""
    return tuple(int((2 * p + 1) * w // (2 * s)) for p, w, s in zip(point, size, screen))


def resample(img, size, how):
    return np.asarray(Image.fromarray(img).resize(size, how))


def resample_error(shot, frame, how, box=None):
    """Mean absolute difference between a screenshot and the 1x `frame`
    resampled to its size; within `box` (x0, y0, x1, y1 on the screen)
    when given."""
    h_, w_ = shot.shape[:2]
    d = np.abs(shot.astype(np.float32) - resample(frame, (w_, h_), how).astype(np.float32))
    if box:
        kx, ky = w_ / frame.shape[1], h_ / frame.shape[0]
        d = d[int(box[1] * ky):int(box[3] * ky), int(box[0] * kx):int(box[2] * kx)]
    return float(d.mean())


def test(args):
    composer = f.Composer.of(args)
    layout = composer.layout
    screen = layout.screen
    double = (2 * screen[0], 2 * screen[1])

    # Scaled by 2 where twice the screen fits: every screen pixel a 2x2 square.
    with h.Game(args, name="dpi192", screen="2560x1600", xresources="Xft.dpi: 192\n") as g:
        size = client_size(g)
        h.check(size == double, f"at Xft.dpi 192 on 2560x1600 the client area is {size}, expected {double}")
        g.move(2 * layout.park[0], 2 * layout.park[1])
        shot = g.settled_shot("dpi192.png")
        n = f.identify_picture(shot[::2, ::2], composer)
        picture = composer.a.picture(n)
        scene = f.Scene(number=n, board=picture, target=picture)
        expected = composer.compose(scene)
        f.assert_matches(shot, expected.scaled(2), args.out, "dpi192")

        # The pointer maps back to the screen: the level button's click point
        # doubled in the window is that point on the screen.
        lx, ly = layout.click_point("level")
        g.click(2 * lx, 2 * ly)
        scene = scene.but(difficulty=2, pointer=(lx, ly))
        expected = composer.compose(scene)
        f.await_match(g, expected.scaled(2), args.out, "dpi192-level")

    # Scaled by 1.5: 1536 by 1078 (1078.5 rounded to even), the whole frame
    # resampled smoothly. The screenshot is compared with the 1x frame
    # resampled bilinearly by PIL, and with the same frame resampled
    # nearest-neighbour, which it must not be.
    with h.Game(args, name="dpi144", screen="2560x1600", xresources="Xft.dpi: 144\n") as g:
        size = client_size(g)
        h.check(size == (1536, 1078), f"at Xft.dpi 144 on 2560x1600 the client area is {size}, expected (1536, 1078)")
        g.move(*scaled_point(layout.park, size, screen))
        shot = g.settled_shot("dpi144.png")
        n = f.identify_picture(resample(shot, screen, Image.BILINEAR), composer)
        picture = composer.a.picture(n)
        scene = f.Scene(number=n, board=picture, target=picture)
        smooth_error = resample_error(shot, composer.compose(scene).image, Image.BILINEAR)
        sharp_error = resample_error(shot, composer.compose(scene).image, Image.NEAREST)
        h.log(f"dpi 144: mean difference from a bilinear resample {smooth_error:.2f}, "
              f"from a nearest-neighbour one {sharp_error:.2f}")
        h.check(smooth_error < 0.5, f"the 1.5x frame is no smooth resample of the 1x frame "
                                    f"(mean difference {smooth_error:.2f})")
        h.check(sharp_error > 5 * smooth_error, "the 1.5x frame looks nearest-neighbour, not smooth")

        # The pointer maps back to the screen: a click on the level button's
        # point, 1.5 times as far in the window, steps the level.
        lx, ly = layout.click_point("level")
        g.click(*scaled_point((lx, ly), size, screen))
        g.move(*scaled_point(layout.park, size, screen))  # off the digit
        before = composer.compose(scene).image
        stepped = composer.compose(scene.but(difficulty=2)).image
        button = layout.box("level_digit", composer.a.size(composer.a.sprite("level_digit", 2)))

        def stepped_shown():
            shot = g.shot()
            return resample_error(shot, stepped, Image.BILINEAR, button) < 1.0 < \
                resample_error(shot, before, Image.BILINEAR, button)
        h.wait_until(stepped_shown, 8, "the level button to step at 1.5x")

    # The same desktop scale on a screen too small for 2x: unchanged.
    with h.Game(args, name="dpi192-small", screen="1280x1024", xresources="Xft.dpi: 192\n") as g:
        size = client_size(g)
        h.check(size == screen, f"at Xft.dpi 192 on 1280x1024 the client area is {size}, expected {screen}")

        # Title bar: move and close only, with title, border and menu.
        props = g.tool("xprop", "-id", g.window, "_MOTIF_WM_HINTS").stdout
        h.log(props.strip())
        h.check("=" in props, f"the window has no _MOTIF_WM_HINTS: {props.strip()!r}")
        values = [int(v, 0) for v in props.split("=", 1)[1].split(",")]
        flags, functions = values[0], values[1]
        h.check(flags & 1, "the Motif hints do not set the window's functions")
        h.check(functions & MWM_FUNC_MOVE and functions & MWM_FUNC_CLOSE,
                f"the window cannot be moved and closed (functions {functions:#x})")
        h.check(not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE | MWM_FUNC_RESIZE),
                f"the window can still be minimised, maximised or resized (functions {functions:#x})")

    # One window from the start: the first id found is the one that stays.
    ids = watch_window_ids(args, h.window_title(layout.generated))
    h.log(f"window ids seen in the first 2 s: {ids}")
    h.check(len(ids) == 1, f"the game showed {len(ids)} different windows at start-up ({ids}), expected one")


if __name__ == "__main__":
    h.run_main(test)
