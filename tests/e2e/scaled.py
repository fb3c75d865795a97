"""The game's window on a scaled desktop, seen from outside: by 2, every
screen pixel a sharp 2x2 square; by 1.5, 1536 by 1078 (1078.5 rounded to
even) with the whole frame resampled smoothly. Both check that the pointer
maps back to the screen (a click on the level button, at its place scaled
into the window, steps the level). Shared by the desktop's tests and the
Windows build's under Wine: `g` is a running game (harness.Game)."""

import numpy as np
from PIL import Image

import frames as f
import harness as h

ONE_AND_A_HALF = (1536, 1078)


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


def check_doubled(g, composer, out, name, size):
    """A window of `size` showing the screen twice as large, sharp."""
    layout = composer.layout
    double = (2 * layout.screen[0], 2 * layout.screen[1])
    h.check(size == double, f"{name}: the client area is {size}, expected {double}")
    g.move(2 * layout.park[0], 2 * layout.park[1])
    shot = g.settled_shot(f"{name}.png")
    n = f.identify_picture(shot[::2, ::2], composer)
    picture = composer.a.picture(n)
    scene = f.Scene(number=n, board=picture, target=picture)
    f.assert_matches(shot, composer.compose(scene).scaled(2), out, name)

    # The level button's click point doubled in the window is that point on the screen.
    lx, ly = layout.click_point("level")
    g.click(2 * lx, 2 * ly)
    expected = composer.compose(scene.but(difficulty=2, pointer=(lx, ly)))
    f.await_match(g, expected.scaled(2), out, f"{name}-level")


def check_one_and_a_half(g, composer, name, size):
    """A window of `size` showing the screen 1.5 times as large, smoothly.
    The screenshot is compared with the 1x frame resampled bilinearly by
    PIL, and with the same frame resampled nearest-neighbour, which it must
    not be."""
    layout = composer.layout
    screen = layout.screen
    h.check(size == ONE_AND_A_HALF, f"{name}: the client area is {size}, expected {ONE_AND_A_HALF}")
    g.move(*scaled_point(layout.park, size, screen))
    shot = g.settled_shot(f"{name}.png")
    # Scaled up smoothly and back down, the finest tiles (the spiral, the
    # funnel) come back blurred, up to a mean difference of 18 from their
    # images; the whole frame is compared with the picture's below.
    n = f.identify_picture(resample(shot, screen, Image.BILINEAR), composer, allowed=24)
    picture = composer.a.picture(n)
    scene = f.Scene(number=n, board=picture, target=picture)
    smooth_error = resample_error(shot, composer.compose(scene).image, Image.BILINEAR)
    sharp_error = resample_error(shot, composer.compose(scene).image, Image.NEAREST)
    h.log(f"{name}: mean difference from a bilinear resample {smooth_error:.2f}, "
          f"from a nearest-neighbour one {sharp_error:.2f}")
    h.check(smooth_error < 0.5, f"{name}: the 1.5x frame is no smooth resample of the 1x frame "
                                f"(mean difference {smooth_error:.2f})")
    h.check(sharp_error > 5 * smooth_error, f"{name}: the 1.5x frame looks nearest-neighbour, not smooth")

    # A click on the level button's point, 1.5 times as far in the window, steps the level.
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
    h.wait_until(stepped_shown, 30, f"{name}: the level button to step at 1.5x")
