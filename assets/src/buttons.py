"""The control bar's buttons: their plates, their icons (random, shuffle,
next, restart, sound, differences) and the level button, lit and pressed.
Every screen shows the same buttons (ui.py saves them).
"""

import math

import cairo
import numpy as np

from paint import (CYAN, FONT_BOLD, blur, dilate, draw, mask_of, new, over, paint, rgb, rounded_rect, rr_mask,
                   shift, text_mask, vgrad)


# ---------------------------------------------------------------------------
# Button plates and icons

def plate(pressed=False, blank=False):
    W = 70
    img = new(W, W)
    sh = blur(rr_mask(W, W, 2.5, 4.5, 65, 64, 13), 1.6)
    over(img, paint(sh, "#0E1822", 0.55))
    dull = 0.86 if pressed else 1.0

    def body(ctx):
        x, y, w, h, r = 2.0, 2.0, 66.0, 64.0, 13.0
        rounded_rect(ctx, x, y, w, h, r)
        ctx.set_source_rgb(*rgb("#2E3842"))
        ctx.fill()
        # bevel
        rounded_rect(ctx, x + 1, y + 1, w - 2, h - 2, r - 1)
        g = cairo.LinearGradient(0, y, 0, y + h)
        g.add_color_stop_rgb(0.0, *[v * dull for v in rgb("#E6ECF2")])
        g.add_color_stop_rgb(0.5, *[v * dull for v in rgb("#8E9AA6")])
        g.add_color_stop_rgb(1.0, *[v * dull for v in rgb("#3E4954")])
        ctx.set_source(g)
        ctx.fill()
        # face
        rounded_rect(ctx, x + 4, y + 4, w - 8, h - 8, r - 4)
        g = cairo.LinearGradient(0, y + 4, 0, y + h - 4)
        g.add_color_stop_rgb(0.0, *[v * dull for v in rgb("#8794A1")])
        g.add_color_stop_rgb(1.0, *[v * dull for v in rgb("#56626E")])
        ctx.set_source(g)
        ctx.fill()
        # gloss over the upper half of the face
        ctx.save()
        rounded_rect(ctx, x + 4, y + 4, w - 8, h - 8, r - 4)
        ctx.clip()
        g = cairo.LinearGradient(0, y + 4, 0, y + 30)
        g.add_color_stop_rgba(0.0, 1, 1, 1, 0.42 if not pressed else 0.22)
        g.add_color_stop_rgba(1.0, 1, 1, 1, 0.04)
        ctx.set_source(g)
        ctx.save()
        ctx.translate(35, 10)
        ctx.scale(1.0, 0.42)
        ctx.arc(0, 0, 42, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()
        ctx.restore()
        # thin dark line round the face
        rounded_rect(ctx, x + 4.5, y + 4.5, w - 9, h - 9, r - 4.5)
        ctx.set_source_rgba(0.1, 0.14, 0.18, 0.35)
        ctx.set_line_width(1.0)
        ctx.stroke()
    over(img, draw(W, W, body))
    if blank:
        # recessed window for the puzzle number (digits at y 19..45)
        win = rr_mask(W, W, 4.5, 15, 61, 36, 6)
        over(img, paint(win, vgrad(W, W, [(0, "#26313C"), (1, "#3C4854")], 15, 51), 0.72))
        ish = blur(np.clip(shift(1.0 - win, 1, 2), 0, 1), 1.5) * win
        over(img, paint(ish, "#000000", 0.55))
        lip = np.clip(shift(win, 0, 1) - win, 0, 1)
        over(img, paint(lip, "#FFFFFF", 0.35))
    return img


def icon_style(img, m, lit, dy=0):
    W = m.shape[1]
    if dy:
        m = shift(m, 0, dy)
    if lit:
        over(img, paint(blur(dilate(m, 1.0), 2.6), CYAN, 0.75))
        over(img, paint(dilate(m, 1.0), "#083A44", 0.85))
        over(img, paint(m, vgrad(W, W, [(0, "#C6FBFF"), (0.45, "#5CE4F2"), (1, "#1FB6CC")], 14, 54)))
    else:
        over(img, paint(dilate(m, 1.0), "#2A333C", 0.7))
        over(img, paint(m, vgrad(W, W, [(0, "#C8D0D8"), (1, "#98A2AC")], 14, 54)))
    return img


def glyph_mask(W, ch, size, cx, baseline, font=FONT_BOLD):
    return text_mask(W, W, ch, size, cx, baseline, font)


def icon_random(W):
    def f(ctx):
        ctx.set_line_width(3.2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.move_to(35, 13.5)
        ctx.line_to(55.5, 50)
        ctx.line_to(14.5, 50)
        ctx.close_path()
        ctx.stroke()
    return np.maximum(mask_of(W, W, f), glyph_mask(W, "?", 24, 35, 47))


def icon_shuffle(W):
    def f(ctx):
        cx, cy = 35.0, 34.0
        radii = [17.5, 12.8, 8.6, 4.8]
        ang = -110.0
        ctx.set_line_width(2.5)
        for i, r in enumerate(radii):
            ctx.new_sub_path()
            ctx.arc(cx, cy, r, 0, 2 * math.pi)
            if i + 1 < len(radii):
                d = r - radii[i + 1] - 0.6
                cx += d * math.cos(math.radians(ang))
                cy += d * math.sin(math.radians(ang))
                ang += 105.0
        ctx.stroke()
        ctx.arc(cx, cy, 1.9, 0, 2 * math.pi)
        ctx.fill()
    return mask_of(W, W, f)


def ring(ctx, r=17.5, w=3.0):
    ctx.set_line_width(w)
    ctx.new_sub_path()
    ctx.arc(35, 34, r, 0, 2 * math.pi)
    ctx.stroke()


def icon_next(W):
    def f(ctx):
        ring(ctx)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_width(1.4)
        pts = [(24, 31.5), (35.5, 31.5), (35.5, 25), (46, 34), (35.5, 43), (35.5, 36.5), (24, 36.5)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.fill_preserve()
        ctx.stroke()
    return mask_of(W, W, f)


def icon_restart(W):
    def f(ctx):
        ring(ctx)
        ctx.translate(35, 34)
        ctx.rotate(-math.pi / 4)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_width(1.2)
        L, s, hw, hl = 12.0, 2.2, 6.5, 7.0
        pts = [(-L, 0), (-L + hl, -hw), (-L + hl, -s), (L - hl, -s), (L - hl, -hw), (L, 0),
               (L - hl, hw), (L - hl, s), (-L + hl, s), (-L + hl, hw)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.fill_preserve()
        ctx.stroke()
    return mask_of(W, W, f)


def speaker(ctx):
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(1.6)
    pts = [(17, 28), (24, 28), (33, 19.5), (33, 48.5), (24, 40), (17, 40)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.fill_preserve()
    ctx.stroke()


def icon_sound(W, on):
    def f(ctx):
        speaker(ctx)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(2.8)
        if on:
            for r in (7.0, 12.0, 17.0):
                ctx.new_sub_path()
                ctx.arc(34, 34, r, -math.radians(42), math.radians(42))
                ctx.stroke()
        else:
            ctx.move_to(40, 28)
            ctx.line_to(51, 40)
            ctx.move_to(51, 28)
            ctx.line_to(40, 40)
            ctx.stroke()
    return mask_of(W, W, f)


def icon_bulb(W, lit):
    def f(ctx):
        cx, cy, r = 35.0, 29.0, 11.0
        ctx.set_line_width(3.0)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        a0 = math.radians(125)
        a1 = math.radians(55)
        ctx.arc(cx, cy, r, a0, a1 + 2 * math.pi)
        ctx.line_to(cx + 5.0, cy + 13.5)
        ctx.line_to(cx - 5.0, cy + 13.5)
        ctx.close_path()
        ctx.stroke()
        # screw base
        ctx.set_line_width(2.6)
        for k, hw in enumerate((5.5, 5.0)):
            y = cy + 17.5 + 3.6 * k
            ctx.move_to(cx - hw, y)
            ctx.line_to(cx + hw, y)
            ctx.stroke()
        ctx.move_to(cx - 2.2, cy + 25.0)
        ctx.line_to(cx + 2.2, cy + 25.0)
        ctx.stroke()
        # filament
        ctx.set_line_width(1.6)
        ctx.move_to(cx - 3.0, cy + 12)
        ctx.line_to(cx - 3.0, cy + 2)
        ctx.line_to(cx - 1.5, cy - 1)
        ctx.line_to(cx, cy + 2)
        ctx.line_to(cx + 1.5, cy - 1)
        ctx.line_to(cx + 3.0, cy + 2)
        ctx.line_to(cx + 3.0, cy + 12)
        ctx.stroke()
        if lit:
            ctx.set_line_width(2.2)
            for deg in (-160, -125, -90, -55, -20):
                a = math.radians(deg)
                ctx.move_to(cx + 15.0 * math.cos(a), cy + 15.0 * math.sin(a))
                ctx.line_to(cx + 19.0 * math.cos(a), cy + 19.0 * math.sin(a))
                ctx.stroke()
    return mask_of(W, W, f)


def make_button(icon_mask, lit):
    img = plate(pressed=not lit)
    return icon_style(img, icon_mask, lit)


def make_level(lit):
    W, c, R = 70, (35.0, 34.0), 31.0
    img = new(W, W)
    sh = blur(mask_of(W, W, lambda x: (x.arc(c[0] + 0.5, c[1] + 2.0, R, 0, 2 * math.pi), x.fill())), 1.6)
    over(img, paint(sh, "#0E1822", 0.55))
    dull = 1.0 if lit else 0.86

    def disc(ctx):
        cx, cy = c
        ctx.arc(cx, cy, R, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("#2E3842"))
        ctx.fill()
        g = cairo.LinearGradient(cx - R, cy - R, cx + R * 0.6, cy + R)
        g.add_color_stop_rgb(0.0, *[v * dull for v in rgb("#EEF2F6")])
        g.add_color_stop_rgb(0.5, *[v * dull for v in rgb("#8E9AA6")])
        g.add_color_stop_rgb(1.0, *[v * dull for v in rgb("#3A4550")])
        ctx.set_source(g)
        ctx.arc(cx, cy, R - 1, 0, 2 * math.pi)
        ctx.fill()
        g = cairo.LinearGradient(0, cy - R, 0, cy + R)
        g.add_color_stop_rgb(0.0, *[v * dull for v in rgb("#7E8B98")])
        g.add_color_stop_rgb(1.0, *[v * dull for v in rgb("#4E5A66")])
        ctx.set_source(g)
        ctx.arc(cx, cy, R - 4.5, 0, 2 * math.pi)
        ctx.fill()
        # gloss crescent along the top, clear of the digit
        ctx.save()
        ctx.arc(cx, cy, R - 4.5, 0, 2 * math.pi)
        ctx.clip()
        g = cairo.LinearGradient(0, cy - R, 0, cy - 12)
        g.add_color_stop_rgba(0.0, 1, 1, 1, 0.45 if lit else 0.25)
        g.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
        ctx.set_source(g)
        ctx.save()
        ctx.translate(cx, cy - 17)
        ctx.scale(1.0, 0.5)
        ctx.arc(0, 0, 22, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()
        ctx.restore()
        # plain dark centre for the digit
        g = cairo.RadialGradient(cx, cy - 4, 2, cx, cy, 19)
        g.add_color_stop_rgb(0.0, *[v * dull for v in rgb("#4A5662")])
        g.add_color_stop_rgb(1.0, *[v * dull for v in rgb("#36414C")])
        ctx.set_source(g)
        ctx.arc(cx, cy, 19.0, 0, 2 * math.pi)
        ctx.fill()
    over(img, draw(W, W, disc))
    ringm = mask_of(W, W, lambda x: (x.set_line_width(3.2), x.arc(c[0], c[1], 21.5, 0, 2 * math.pi), x.stroke()))
    if lit:
        over(img, paint(blur(ringm, 2.2), CYAN, 0.9))
        over(img, paint(ringm, vgrad(W, W, [(0, "#C6FBFF"), (0.5, "#5CE4F2"), (1, "#1FB6CC")], 12, 56)))
    else:
        over(img, paint(ringm, vgrad(W, W, [(0, "#C2CAD2"), (1, "#8C96A0")], 12, 56)))
    inner_edge = mask_of(W, W, lambda x: (x.set_line_width(1.0), x.arc(c[0], c[1], 19.3, 0, 2 * math.pi), x.stroke()))
    over(img, paint(inner_edge, "#10181F", 0.55))
    return img


