"""The pieces every screen's frame is made of: its background with the title,
the square panels with their tray for the tiles, and the close button. The
landscape screen draws them at its sizes (ui.py), the portrait and wide
screens at theirs (portrait.py, wide.py).
"""

import math

import cairo
import numpy as np

from paint import (CYAN, TEAL, blur, dilate, draw, erode, glossy_panel, mask_of, new, over, paint, rgb,
                   rounded_rect, rr_mask, shift, text_mask, vgrad)


# ---------------------------------------------------------------------------
# 103 background

# Where the title of a background goes: its centre x, baseline, letter size,
# tracking and the length of the rules at its sides.
LANDSCAPE_TITLE = (512, 697, 46, 9, 190)


def make_background(W=1024, H=719, title=LANDSCAPE_TITLE):
    """The background of a screen W x H: light from the top centre, a faint
    hexagonal lattice fading downwards, a vignette at the sides and the
    bottom, and the title with its rules. The landscape screen's background
    is the default; the portrait screen's passes its own size and title."""
    cx = W / 2
    img = paint(np.ones((H, W), np.float32),
                vgrad(W, H, [(0, "#C8D2DC"), (0.55, "#A6B2BE"), (1, "#7C8A98")]))
    # soft light from the top centre
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    glow = np.exp(-(((xx - cx) / (W * 520 / 1024)) ** 2 + ((yy + 80) / 330) ** 2))
    over(img, paint(glow, "#F4F8FC", 0.12))

    # faint hexagonal lattice, stronger towards the top
    def hexes(ctx):
        s = 26.0
        dx, dy = s * math.sqrt(3), s * 1.5
        ctx.set_line_width(1.0)
        ctx.set_source_rgba(1, 1, 1, 1)
        for row in range(-1, int(H / dy) + 2):
            for col in range(-1, int(W / dx) + 2):
                cx = col * dx + (dx / 2 if row % 2 else 0)
                cy = row * dy
                for k in range(6):
                    a = math.radians(60 * k - 30)
                    x, y = cx + s * math.cos(a), cy + s * math.sin(a)
                    if k == 0:
                        ctx.move_to(x, y)
                    else:
                        ctx.line_to(x, y)
                ctx.close_path()
        ctx.stroke()
    lattice = draw(W, H, hexes)[..., 3]
    fade = np.clip(1.0 - yy / (H - 19.0), 0.0, 1.0) ** 1.4
    over(img, paint(lattice * fade, "#FFFFFF", 0.10))
    # vignette at the sides and the bottom
    vig = np.clip(((xx - cx) / cx) ** 2 * 0.6 + np.clip((yy - (H - 159)) / 160, 0, 1) ** 2 * 0.5, 0, 1)
    over(img, paint(vig, "#3A4654", 0.12))

    title_x, base, size, tracking, rule = title
    m = text_mask(W, H, "QUARVEL", size, title_x, base, tracking=tracking)
    ys = np.nonzero(m.max(axis=1) > 0)[0]
    xs = np.nonzero(m.max(axis=0) > 0)[0]
    top, bot, left, right = ys[0], ys[-1], xs[0], xs[-1]
    over(img, paint(blur(shift(m, 0, 2), 2.0), "#0E1C26", 0.45))
    over(img, paint(shift(m, 0, 1), "#E8F4F8", 0.55))
    over(img, paint(dilate(m, 1.0), "#0A4E54", 0.9))
    over(img, paint(m, vgrad(W, H, [(0, "#38C6C8"), (0.5, TEAL), (1, "#0C6E72")], top, bot + 1)))
    # gloss on the upper half of the letters
    gl = m.copy()
    gl[int((top + bot) / 2):, :] = 0
    over(img, paint(gl, "#FFFFFF", 0.22))
    # side rules with molecule dots
    cy = (top + bot) / 2.0 + 0.5

    def rules(ctx):
        for sgn in (-1, 1):
            xa = (left - 26) if sgn < 0 else (right + 26)
            xb = xa + sgn * rule
            g = cairo.LinearGradient(xa, 0, xb, 0)
            g.add_color_stop_rgba(0, *rgb(TEAL), 0.95)
            g.add_color_stop_rgba(1, *rgb(TEAL), 0.0)
            ctx.set_source(g)
            ctx.set_line_width(2.0)
            ctx.move_to(xa, cy)
            ctx.line_to(xb, cy)
            ctx.stroke()
            ctx.set_source_rgba(*rgb(TEAL), 1.0)
            ctx.arc(xa + sgn * 2, cy, 5.0, 0, 2 * math.pi)
            ctx.fill()
            ctx.set_source_rgba(*rgb(CYAN), 1.0)
            ctx.arc(xa + sgn * 2, cy, 2.4, 0, 2 * math.pi)
            ctx.fill()
            for k, (off, r) in enumerate(((60 * rule / 190, 3.2), (120 * rule / 190, 2.4))):
                ctx.set_source_rgba(*rgb(TEAL), 0.8 - 0.25 * k)
                ctx.arc(xa + sgn * off, cy, r, 0, 2 * math.pi)
                ctx.fill()
    rl = draw(W, H, rules)
    over(img, paint(blur(shift(rl[..., 3], 0, 1), 1.0), "#FFFFFF", 0.4))
    over(img, rl)
    assert base - size < top and bot < base + size / 2, (top, bot)
    img[..., 3] = 1.0
    return img


# ---------------------------------------------------------------------------
# 104/105 panel

def make_panel(W=430, tray_inset=7, radius=16):
    """A square panel with a tray for six by six tiles. The board's panel is
    430 pixels (its tiles cover offsets 11..418); the portrait screen's
    smaller target panel is 216 (its tiles, drawn at half size, cover 5..211)."""
    img = glossy_panel(W, W, (1, 1, 2, 3), radius, "#BECAD6", "#8896A4")
    # tray under the tiles
    t = tray_inset
    tray = rr_mask(W, W, t, t, W - 2 * t - 1, W - 2 * t - 1, radius - 5)
    over(img, paint(tray, vgrad(W, W, [(0, "#7E8C9A"), (1, "#6A7886")]), 0.55))
    edge = tray - erode(tray, 1.0)
    inner_shadow = blur(np.clip(shift(1.0 - tray, 1, 2), 0, 1), 2.2) * tray
    over(img, paint(inner_shadow, "#1E2A36", 0.5))
    over(img, paint(edge, "#3E4B58", 0.45))
    lip = np.clip(shift(tray, 0, 1) - tray, 0, 1)
    lip[:W * 20 // 43] *= 0.3
    over(img, paint(lip, "#FFFFFF", 0.7))
    return img




def make_close(W=30):
    """The close button, drawn at 30 pixels for the landscape screen and
    larger for the portrait one (a fingertip's size there), from the same
    30-unit design."""
    k = W / 30
    img = new(W, W)
    sh = blur(rr_mask(W, W, 1.5 * k, 2.5 * k, 27 * k, 27 * k, 6 * k), 1.0 * k)
    over(img, paint(sh, "#0E1822", 0.5))

    def body(ctx):
        ctx.scale(k, k)
        rounded_rect(ctx, 1, 1, 27, 27, 6)
        ctx.set_source_rgb(*rgb("#2E3842"))
        ctx.fill()
        rounded_rect(ctx, 2, 2, 25, 25, 5)
        g = cairo.LinearGradient(0, 2, 0, 27)
        g.add_color_stop_rgb(0.0, *rgb("#E2E8EE"))
        g.add_color_stop_rgb(1.0, *rgb("#46515C"))
        ctx.set_source(g)
        ctx.fill()
        rounded_rect(ctx, 3.5, 3.5, 22, 22, 4)
        g = cairo.LinearGradient(0, 3.5, 0, 25.5)
        g.add_color_stop_rgb(0.0, *rgb("#8794A1"))
        g.add_color_stop_rgb(1.0, *rgb("#56626E"))
        ctx.set_source(g)
        ctx.fill()
        rounded_rect(ctx, 3.5, 3.5, 22, 10, 4)
        g = cairo.LinearGradient(0, 3.5, 0, 13.5)
        g.add_color_stop_rgba(0.0, 1, 1, 1, 0.4)
        g.add_color_stop_rgba(1.0, 1, 1, 1, 0.03)
        ctx.set_source(g)
        ctx.fill()
    over(img, draw(W, W, body))

    def sym(ctx):
        ctx.scale(k, k)
        ctx.set_line_width(2.2)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.arc(14.5, 15.5, 6.6, math.radians(-55), math.radians(235))
        ctx.stroke()
        ctx.move_to(14.5, 7.5)
        ctx.line_to(14.5, 14.5)
        ctx.stroke()
    m = mask_of(W, W, sym)
    over(img, paint(blur(m, 1.6 * k), CYAN, 0.7))
    over(img, paint(dilate(m, 1.0 * k), "#083A44", 0.7))
    over(img, paint(m, vgrad(W, W, [(0, "#C6FBFF"), (1, "#28C2D6")], 8 * k, 23 * k)))
    return img


