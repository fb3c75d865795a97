"""The images that move or come and go over the board: the pointer, the
hover highlight, the arrow between the panels, the pivot markers, the
shuffle burst, the digits and the heart (ui.py saves them).
"""

import math
import random

import cairo
import numpy as np

from paint import (CYAN, CYAN_LIGHT, FONT_BOOK, blur, dilate, draw, erode, mask_of, mix, new, over, paint,
                   rgb, shift, text_mask, vgrad)


# ---------------------------------------------------------------------------
# 101 pointer

def make_pointer():
    W = 32

    def shape(ctx):
        pts = [(-0.6, -0.6), (-0.6, 27.4), (6.2, 21.2), (11.0, 31.4), (16.6, 29.0),
               (12.0, 19.4), (21.4, 19.4)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.fill()
    outer = mask_of(W, W, shape, antialias=False)
    inner = erode(outer, 2.0)
    img = new(W, W)
    shadow = np.clip(shift(outer, 2, 2) - outer, 0, 1)
    over(img, paint(shadow, "#1A1008", 0.33))
    over(img, paint(outer, "#7E1508"))
    fill = vgrad(W, W, [(0, "#FFF07A"), (0.45, "#FFC236"), (1, "#F27A12")], 2, 30)
    over(img, paint(inner, fill))
    # a lighter band along the left edge and the upper diagonal
    band = inner - erode(inner, 1.0)
    band *= (shift(1.0 - inner, 1, 0) + shift(1.0 - inner, 0, 1)).clip(0, 1)
    band[20:, :] = 0
    over(img, paint(band, "#FFFBD8", 0.9))
    return img


# ---------------------------------------------------------------------------
# 102 hover highlight

def make_hover():
    W, c, R = 72, 36.0, 31.0
    img = new(W, W)
    sh = blur(mask_of(W, W, lambda x: (x.arc(c, c + 1.2, R, 0, 2 * math.pi), x.fill())), 1.8)
    over(img, paint(sh, "#1E2A36", 0.35))

    def disc(ctx):
        # translucent body: clear centre, denser towards the rim
        g = cairo.RadialGradient(c - 6, c - 8, 2, c, c, R)
        g.add_color_stop_rgba(0.0, 0.97, 0.98, 1.0, 0.30)
        g.add_color_stop_rgba(0.65, 0.88, 0.91, 0.94, 0.34)
        g.add_color_stop_rgba(1.0, 0.70, 0.75, 0.80, 0.55)
        ctx.set_source(g)
        ctx.arc(c, c, R, 0, 2 * math.pi)
        ctx.fill()
        # bevelled rim: light upper left, dark lower right
        g = cairo.LinearGradient(c - R, c - R, c + R, c + R)
        g.add_color_stop_rgba(0.0, 1.0, 1.0, 1.0, 0.95)
        g.add_color_stop_rgba(0.5, 0.80, 0.84, 0.88, 0.85)
        g.add_color_stop_rgba(1.0, 0.34, 0.40, 0.47, 0.95)
        ctx.set_source(g)
        ctx.set_line_width(4.0)
        ctx.arc(c, c, R - 2.0, 0, 2 * math.pi)
        ctx.stroke()
        ctx.set_source_rgba(0.22, 0.27, 0.33, 0.75)
        ctx.set_line_width(1.0)
        ctx.arc(c, c, R - 0.5, 0, 2 * math.pi)
        ctx.stroke()
        # inner groove
        g = cairo.LinearGradient(c - R, c - R, c + R, c + R)
        g.add_color_stop_rgba(0.0, 0.30, 0.36, 0.42, 0.55)
        g.add_color_stop_rgba(1.0, 1.0, 1.0, 1.0, 0.65)
        ctx.set_source(g)
        ctx.set_line_width(1.0)
        ctx.arc(c, c, R - 4.6, 0, 2 * math.pi)
        ctx.stroke()
        # gloss crescent
        g = cairo.LinearGradient(0, c - R, 0, c)
        g.add_color_stop_rgba(0.0, 1, 1, 1, 0.55)
        g.add_color_stop_rgba(1.0, 1, 1, 1, 0.0)
        ctx.set_source(g)
        ctx.save()
        ctx.translate(c, c - 11)
        ctx.scale(1.0, 0.6)
        ctx.arc(0, 0, R - 7, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()
    over(img, draw(W, W, disc))
    ring = mask_of(W, W, lambda x: (x.set_line_width(2.2), x.arc(c, c, 5.0, 0, 2 * math.pi), x.stroke()))
    over(img, paint(blur(ring, 1.6), CYAN, 0.9))
    over(img, paint(dilate(ring, 1.0), "#0B4B55", 0.6))
    over(img, paint(ring, vgrad(W, W, [(0, "#B8FAFF"), (1, CYAN)], 30, 42)))
    return img




# ---------------------------------------------------------------------------
# 124 arrow between the panels

def make_arrow():
    W, H = 50, 20

    def f(ctx):
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        cy = 10.0
        pts = [(2, cy), (13, cy - 8), (13, cy - 3.2), (37, cy - 3.2), (37, cy - 8), (48, cy),
               (37, cy + 8), (37, cy + 3.2), (13, cy + 3.2), (13, cy + 8)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
    m = mask_of(W, H, lambda c: (f(c), c.fill()))
    img = new(W, H)
    over(img, paint(blur(shift(m, 0, 1), 1.0), "#1A2430", 0.45))
    over(img, paint(dilate(m, 1.0), "#3E4A56", 0.9))
    over(img, paint(m, vgrad(W, H, [(0, "#FFFFFF"), (0.5, "#D8DFE6"), (1, "#A4AFBA")], 2, 18)))
    return img


# ---------------------------------------------------------------------------
# 126..129 pivot markers (one arrow, rotated)

def make_marker_down():
    W = 60

    def f(ctx):
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        pts = [(22.5, 9), (37.5, 9), (37.5, 28), (50, 28), (30, 51), (10, 28), (22.5, 28)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.set_line_width(3.0)
        ctx.fill_preserve()
        ctx.stroke()
    m = mask_of(W, W, f)
    img = new(W, W)
    over(img, paint(blur(dilate(m, 1.0), 2.4), "#0A1420", 0.55))
    over(img, paint(dilate(m, 1.0), "#142C48"))
    xs = np.arange(W, dtype=np.float32) + 0.5
    t = np.clip(np.abs(xs - 30.0) / 20.0, 0, 1)
    # steel-blue tube shading across the arrow
    lo, hi = np.array(rgb("#22508A")), np.array(rgb("#A6D0F6"))
    col = hi[None, :] + (lo - hi)[None, :] * (t ** 0.8)[:, None]
    col = np.broadcast_to(col[None, :, :], (W, W, 3)).copy()
    col *= np.linspace(1.06, 0.82, W, dtype=np.float32)[:, None, None]
    over(img, paint(m, np.clip(col, 0, 1)))
    # specular stripe and a light rim on the upper edges
    spec = np.exp(-((xs - 27.0) / 2.4) ** 2)[None, :] * np.ones((W, 1), np.float32)
    over(img, paint(erode(m, 1.0) * spec, "#FFFFFF", 0.55))
    rim = np.clip(m - shift(m, 0, 1), 0, 1) + np.clip(m - shift(m, 1, 0), 0, 1) * 0.5
    over(img, paint(np.clip(rim, 0, 1) * erode(dilate(m, 1), 1), "#DCEEFF", 0.6))
    return img


def rot90(img, k):
    return np.ascontiguousarray(np.rot90(img, k, axes=(0, 1)))


# ---------------------------------------------------------------------------
# 130..153 shuffle burst

BURST_FRAMES = 24
BURST_FPS = 20.0
BURST_ORIGIN = (366.0, 295.0)


class Shard:
    def __init__(self, rng, big):
        ang = rng.uniform(0, 2 * math.pi)
        off = rng.uniform(0, 22)
        self.x0 = BURST_ORIGIN[0] + off * math.cos(ang)
        self.y0 = BURST_ORIGIN[1] + off * math.sin(ang)
        speed = rng.uniform(60, 420) if big else rng.uniform(140, 500)
        d = ang + rng.uniform(-0.4, 0.4)
        self.vx = speed * math.cos(d)
        self.vy = speed * math.sin(d) - rng.uniform(80, 220)
        self.spin = rng.uniform(2.0, 7.0) * rng.choice((-1, 1))
        self.a0 = rng.uniform(0, 2 * math.pi)
        self.tumble = rng.uniform(2.5, 8.0)
        self.t0 = rng.uniform(0, 2 * math.pi)
        self.life = rng.uniform(1.0, 1.4) if big else rng.uniform(0.55, 1.05)
        size = rng.uniform(12, 32) if big else rng.uniform(3, 8)
        n = rng.choice((3, 4, 4, 5)) if big else 3
        base = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
        # spread the corners round the centre so the shard is not a sliver
        base = [b * 0.5 + (2 * math.pi * i / n) * 0.5 for i, b in enumerate(base)]
        self.pts = [(size * rng.uniform(0.55, 1.0) * math.cos(b),
                     size * rng.uniform(0.55, 1.0) * math.sin(b) * rng.uniform(0.5, 1.0))
                    for b in base]
        self.big = big
        self.tint = rng.uniform(0.0, 1.0)

    def state(self, t):
        k, g = 0.7, 850.0
        e = (1 - math.exp(-k * t)) / k
        x = self.x0 + self.vx * e
        y = self.y0 + (g / k) * t + (self.vy - g / k) * e
        fade = max(0.0, 1.0 - t / self.life)
        return x, y, self.a0 + self.spin * t, math.cos(self.t0 + self.tumble * t), fade ** 1.2


def make_burst_frames():
    rng = random.Random(20240613)
    shards = [Shard(rng, True) for _ in range(64)] + [Shard(rng, False) for _ in range(90)]
    W = H = 600
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    edge = np.minimum(np.minimum(xx, W - 1 - xx), np.minimum(yy, H - 1 - yy))
    edge_fade = np.clip((edge - 6) / 60.0, 0, 1)
    frames = [new(W, H)]
    for f in range(1, BURST_FRAMES):
        t = f / BURST_FPS
        img = new(W, H)
        ox, oy = BURST_ORIGIN
        # the flash and shock ring of the first moments
        flash = max(0.0, 1.0 - t / 0.22)
        if flash > 0:
            r2 = ((xx - ox) ** 2 + (yy - oy) ** 2)
            over(img, paint(np.exp(-r2 / (2 * (26 + 160 * t) ** 2)), "#F4FCFF", 0.8 * flash ** 1.5))
        ring_a = max(0.0, 1.0 - t / 0.3)
        if ring_a > 0:
            rr = 30 + 520 * t

            def shock(ctx):
                ctx.set_source_rgba(0.85, 0.97, 1.0, 1.0)
                ctx.set_line_width(3.0 + 8 * t)
                ctx.arc(ox, oy, rr, 0, 2 * math.pi)
                ctx.stroke()
            sm = blur(mask_of(W, H, shock), 2.0)
            over(img, paint(sm, "#DDF8FF", 0.55 * ring_a ** 1.3))

        def shapes(ctx, pass_):
            for s in shards:
                x, y, rot, flip, fade = s.state(t)
                if fade <= 0.01:
                    continue
                ctx.save()
                ctx.translate(x, y)
                ctx.rotate(rot)
                ctx.scale(1.0, 0.25 + 0.75 * abs(flip))
                ctx.move_to(*s.pts[0])
                for p in s.pts[1:]:
                    ctx.line_to(*p)
                ctx.close_path()
                ctx.restore()
                shine = 0.5 + 0.5 * flip
                if pass_ == "shadow":
                    ctx.set_source_rgba(0.05, 0.10, 0.16, 0.22 * fade)
                    ctx.fill()
                elif s.big:
                    c = mix("#C4D6E4", "#E8FAFF", s.tint)
                    ctx.set_source_rgba(*c, (0.22 + 0.34 * shine) * fade)
                    ctx.fill_preserve()
                    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
                    ctx.set_line_width(1.3)
                    ctx.set_source_rgba(0.97, 0.99, 1.0, (0.7 + 0.3 * shine) * fade)
                    ctx.stroke()
                else:
                    ctx.set_source_rgba(0.94, 0.99, 1.0, (0.5 + 0.5 * shine) * fade)
                    ctx.fill()
        shadow = draw(W, H, lambda c: shapes(c, "shadow"))
        over(img, blur(np.roll(np.roll(shadow, 4, axis=0), 3, axis=1), 1.5))
        glass = draw(W, H, lambda c: shapes(c, "glass"))
        over(img, paint(blur(glass[..., 3], 2.0), "#BFF4FF", 0.35 * min(1.0, 1.5 - t)))
        over(img, glass)
        img *= edge_fade[..., None]
        frames.append(img)
    return frames


# ---------------------------------------------------------------------------
# 154..163 digits

def make_digit(d):
    W, H = 23, 26
    m = text_mask(W, H, str(d), 27, 11.5, 23, font=FONT_BOOK)
    img = new(W, H)
    over(img, paint(blur(shift(m, 1, 1), 0.8), "#000810", 0.6))
    over(img, paint(dilate(m, 1.0), "#06222A", 0.5))
    over(img, paint(m, vgrad(W, H, [(0, "#E4FEFF"), (0.5, CYAN_LIGHT), (1, "#6CE6F2")], 3, 23)))
    return img


# ---------------------------------------------------------------------------
# 5000 heart

def make_heart():
    W = 24

    def path(ctx):
        ctx.move_to(12, 21.5)
        ctx.curve_to(5.5, 16.5, 1.5, 12.5, 1.8, 8.0)
        ctx.curve_to(2.1, 4.2, 5.0, 2.2, 7.6, 2.3)
        ctx.curve_to(9.8, 2.4, 11.2, 3.8, 12, 5.6)
        ctx.curve_to(12.8, 3.8, 14.2, 2.4, 16.4, 2.3)
        ctx.curve_to(19.0, 2.2, 21.9, 4.2, 22.2, 8.0)
        ctx.curve_to(22.5, 12.5, 18.5, 16.5, 12, 21.5)
        ctx.close_path()
    m = mask_of(W, W, lambda c: (path(c), c.fill()))
    img = new(W, W)
    over(img, paint(blur(shift(m, 0, 1), 0.9), "#300806", 0.45))

    def body(ctx):
        path(ctx)
        g = cairo.RadialGradient(8.5, 7.5, 1.0, 11, 11, 14)
        g.add_color_stop_rgb(0.0, *rgb("#FF9A5A"))
        g.add_color_stop_rgb(0.5, *rgb("#F4482A"))
        g.add_color_stop_rgb(1.0, *rgb("#B01814"))
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb("#6E0A08"), 0.9)
        ctx.set_line_width(1.0)
        ctx.stroke()
        ctx.save()
        ctx.translate(7.6, 6.6)
        ctx.rotate(-0.6)
        ctx.scale(1.0, 0.55)
        ctx.arc(0, 0, 3.2, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 0.75)
        ctx.fill()
        ctx.arc(16.8, 6.4, 1.2, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
    over(img, draw(W, W, body))
    return img


