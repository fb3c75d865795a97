#!/usr/bin/env python3
"""Draws the 58 tile images, their grey forms and the application icon.

    cd assets/src && /usr/bin/python3 tiles.py

Writes assets/images/tiles/kind_NN.png and grey_NN.png (72 x 72) and
assets/images/icon.png (215 x 215). Everything is drawn with cairo at four
times the final size and averaged down, so edges stay crisp at 1:1. No
randomness beyond fixed seeds and no timestamps: every run gives the same
bytes.

All tiles share one outline: a rounded square with a soft, narrow shadow
toward the bottom right, a silver frame and an opaque picture inside with a
glossy sheen over its upper part. Each picture gets its own ground colour and
brightness and one bold motif, so that the kinds can be told apart at a glance
in colour and in grey.
"""

import math
import os

import cairo
import numpy as np

from pngwrite import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
TILE_DIR = os.path.join(HERE, "..", "images", "tiles")
ICON_PATH = os.path.join(HERE, "..", "images", "icon.png")

SS = 4                 # supersampling factor
TILE = 72              # tile size in pixels
BODY = (1.0, 1.0, 68.0, 68.0)   # the framed square, in tile pixels
BODY_R = 9.0
INNER = (5.0, 5.0, 60.0, 60.0)  # the picture window (motif units 0..60)
INNER_R = 5.5
PI = math.pi
TAU = 2 * math.pi

INTERLACED_KINDS = (55, 56, 57, 58)

# ---------------------------------------------------------------- helpers


def col(c, a=1.0):
    """'#rrggbb' (or (hex, alpha)) -> (r, g, b, a) floats."""
    if isinstance(c, tuple):
        c, a = c
    c = c.lstrip("#")
    return (int(c[0:2], 16) / 255.0, int(c[2:4], 16) / 255.0, int(c[4:6], 16) / 255.0, a)


def _stops(pat, stops):
    for off, c in stops:
        pat.add_color_stop_rgba(off, *col(c))
    return pat


def lg(x0, y0, x1, y1, *stops):
    return _stops(cairo.LinearGradient(x0, y0, x1, y1), stops)


def rg(cx, cy, r, *stops, fx=None, fy=None, r0=0.0):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    return _stops(cairo.RadialGradient(fx, fy, r0, cx, cy, r), stops)


def src(cr, c, a=None):
    if isinstance(c, cairo.Pattern):
        cr.set_source(c)
    else:
        r, g, b, aa = col(c)
        cr.set_source_rgba(r, g, b, aa if a is None else a)


def ground(cr, pat):
    cr.rectangle(-2, -2, 64, 64)
    src(cr, pat)
    cr.fill()


def circle(cr, x, y, r):
    cr.new_sub_path()
    cr.arc(x, y, r, 0, TAU)


def ellipse(cr, x, y, rx, ry, ang=0.0):
    cr.save()
    cr.translate(x, y)
    cr.rotate(ang)
    cr.scale(rx, ry)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, TAU)
    cr.restore()


def blob(cr, x, y, rx, ry, seed, n=8, jitter=0.22, ang=0.0):
    """A smooth irregular closed shape around (x, y), the same for the same seed."""
    rs = np.random.RandomState(seed)
    pts = []
    for i in range(n):
        t = i * TAU / n
        f = 1 + jitter * (rs.rand() * 2 - 1)
        px, py = rx * f * math.cos(t), ry * f * math.sin(t)
        pts.append((x + px * math.cos(ang) - py * math.sin(ang),
                    y + px * math.sin(ang) + py * math.cos(ang)))
    cr.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        cr.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                    p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1])
    cr.close_path()


def poly(cr, pts, close=True):
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    if close:
        cr.close_path()


def rrect(cr, x, y, w, h, r):
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -PI / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, PI / 2)
    cr.arc(x + r, y + h - r, r, PI / 2, PI)
    cr.arc(x + r, y + r, r, PI, 3 * PI / 2)
    cr.close_path()


def fill(cr, c):
    src(cr, c)
    cr.fill()


def stroke(cr, c, w, cap=cairo.LINE_CAP_ROUND, join=cairo.LINE_JOIN_ROUND, keep=False):
    src(cr, c)
    cr.set_line_width(w)
    cr.set_line_cap(cap)
    cr.set_line_join(join)
    if keep:
        cr.stroke_preserve()
    else:
        cr.stroke()


def glow(cr, x, y, r, c, a=1.0, mid=0.35):
    """Soft round light: colour c at alpha a in the centre fading to nothing at r."""
    cc = col(c)[:3]
    pat = cairo.RadialGradient(x, y, 0, x, y, r)
    pat.add_color_stop_rgba(0, cc[0], cc[1], cc[2], a)
    pat.add_color_stop_rgba(mid, cc[0], cc[1], cc[2], a * 0.45)
    pat.add_color_stop_rgba(1, cc[0], cc[1], cc[2], 0)
    circle(cr, x, y, r)
    cr.set_source(pat)
    cr.fill()


def line(cr, pts, c, w, cap=cairo.LINE_CAP_ROUND):
    poly(cr, pts, close=False)
    stroke(cr, c, w, cap=cap)


def neon(cr, pts, c, w, close=False, core="#ffffff"):
    """A glowing line: wide faint halo, the colour, a thin light core."""
    for ww, a in ((w * 4.0, 0.12), (w * 2.4, 0.22)):
        poly(cr, pts, close)
        stroke(cr, (c, a), ww)
    poly(cr, pts, close)
    stroke(cr, c, w)
    poly(cr, pts, close)
    stroke(cr, (core, 0.85), w * 0.4)


def stars(cr, seed, n, rmax=0.8, area=(0, 0, 60, 60), c="#ffffff"):
    rs = np.random.RandomState(seed)
    x0, y0, w, h = area
    for _ in range(n):
        x, y = x0 + rs.rand() * w, y0 + rs.rand() * h
        r = 0.3 + rs.rand() * rmax
        a = 0.45 + rs.rand() * 0.55
        circle(cr, x, y, r)
        fill(cr, (c, a))


def spikes(cr, x, y, length, width, c, n=4, ang=0.0, a=1.0):
    """A star glint: n thin diamonds through (x, y)."""
    for i in range(n):
        t = ang + i * PI / n
        dx, dy = math.cos(t), math.sin(t)
        px, py = -dy * width, dx * width
        poly(cr, [(x + dx * length, y + dy * length), (x + px, y + py),
                  (x - dx * length, y - dy * length), (x - px, y - py)])
        pat = cairo.RadialGradient(x, y, 0, x, y, length)
        cc = col(c)
        pat.add_color_stop_rgba(0, cc[0], cc[1], cc[2], a)
        pat.add_color_stop_rgba(1, cc[0], cc[1], cc[2], 0)
        cr.set_source(pat)
        cr.fill()


def shade_ball(cr, x, y, r, light, mid, dark):
    circle(cr, x, y, r)
    src(cr, rg(x, y, r, (0, light), (0.5, mid), (1, dark), fx=x - r * 0.4, fy=y - r * 0.45))
    cr.fill()


def text(cr, s, x, y, size, c, face="DejaVu Sans", slant=cairo.FONT_SLANT_NORMAL,
         weight=cairo.FONT_WEIGHT_BOLD):
    cr.select_font_face(face, slant, weight)
    cr.set_font_size(size)
    cr.move_to(x, y)
    cr.text_path(s)
    fill(cr, c)
    return x + cr.text_extents(s).x_advance


# ---------------------------------------------------------------- motifs
# Each motif paints the picture window in units 0..60 (clipped to it).

MOTIFS = {}


def motif(k):
    def deco(f):
        MOTIFS[k] = f
        return f
    return deco


@motif(1)
def mite_under_microscope(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#2a3a4c"), (1, "#0c131b")))
    circle(cr, 30, 30, 25.5)
    fill(cr, rg(30, 30, 26, (0, "#fffbe8"), (0.62, "#f6e9bc"), (0.9, "#d8c68a"), (1, "#8f8050"),
                fx=25, fy=22))
    # faint cross hair of the eyepiece
    for pts in (((30, 5), (30, 55)), ((5, 30), (55, 30))):
        line(cr, pts, ("#6b5a30", 0.35), 0.8)
    # legs
    for side in (-1, 1):
        for i, (yb, yk, yf, spread) in enumerate(((24, 17, 13, 15), (28, 25, 23, 18),
                                                  (33, 35, 38, 18), (37, 43, 49, 14))):
            xb = 30 + side * 6
            line(cr, [(xb, yb), (30 + side * spread, yk), (30 + side * (spread + 4), yf)],
                 "#4a240e", 2.3)
    ellipse(cr, 30, 33, 9.5, 12.5)
    fill(cr, rg(30, 33, 13, (0, "#c27a40"), (0.6, "#8c4a1e"), (1, "#4f250c"), fx=27, fy=28))
    ellipse(cr, 30, 19, 4.8, 4.2)
    fill(cr, "#5e2e10")
    line(cr, [(28, 16), (26, 12)], "#4a240e", 1.6)
    line(cr, [(32, 16), (34, 12)], "#4a240e", 1.6)
    ellipse(cr, 27, 28, 3, 4.5, -0.4)
    fill(cr, ("#ffffff", 0.35))
    # rim of the field of view
    circle(cr, 30, 30, 25.5)
    stroke(cr, "#070b10", 2.2)


@motif(2)
def glowing_insect(cr):
    ground(cr, rg(30, 38, 44, (0, "#2c2c78"), (1, "#0a0a2a")))
    glow(cr, 30, 40, 27, "#e8ff50", 0.75)
    for side in (-1, 1):
        ellipse(cr, 30 + side * 11, 22, 13, 5.5, side * -0.55)
        fill(cr, ("#d8f0ff", 0.55))
        ellipse(cr, 30 + side * 11, 22, 13, 5.5, side * -0.55)
        stroke(cr, ("#ffffff", 0.8), 0.9)
    ellipse(cr, 30, 40, 7.5, 12)
    fill(cr, rg(30, 42, 12, (0, "#ffffff"), (0.45, "#f4ff70"), (1, "#a8c800")))
    for y in (34, 38):
        line(cr, [(23.5, y), (36.5, y)], ("#6a7a10", 0.6), 1.0)
    ellipse(cr, 30, 25, 6, 5.2)
    fill(cr, "#2a2a18")
    circle(cr, 30, 17.5, 3.8)
    fill(cr, "#3a2a18")
    for side in (-1, 1):
        cr.move_to(30 + side * 1.5, 14.5)
        cr.curve_to(30 + side * 3, 10, 30 + side * 7, 7, 30 + side * 10, 6)
        stroke(cr, "#d8d8a0", 1.2)
        line(cr, [(30 + side * 5, 28), (30 + side * 10, 33), (30 + side * 12, 40)], "#b0b080", 1.2)
    for x, y in ((12, 50), (50, 46), (8, 36), (52, 56)):
        glow(cr, x, y, 3, "#f0ff80", 0.9)


@motif(3)
def atom(cr):
    ground(cr, rg(30, 30, 42, (0, "#2c6cc0"), (1, "#081a40")))
    glow(cr, 30, 30, 16, "#8ff6ff", 0.6)
    for i in range(3):
        a = i * PI / 3
        ellipse(cr, 30, 30, 25, 8.5, a)
        stroke(cr, ("#8ff6ff", 0.25), 5.5)
        ellipse(cr, 30, 30, 25, 8.5, a)
        stroke(cr, "#a8f8ff", 2.2)
    for i, t in enumerate((0.6, 2.4, 4.3)):
        a = i * PI / 3
        ex, ey = 25 * math.cos(t), 8.5 * math.sin(t)
        x = 30 + ex * math.cos(a) - ey * math.sin(a)
        y = 30 + ex * math.sin(a) + ey * math.cos(a)
        glow(cr, x, y, 6, "#ffffff", 0.9)
        circle(cr, x, y, 2.6)
        fill(cr, "#ffffff")
    for dx, dy, c in ((-2, -1.5, "#ff6a3a"), (2, -1, "#ffffff"), (0, 2.2, "#ff6a3a"),
                      (-2.2, 2, "#ffffff"), (2.2, 2.2, "#ff6a3a")):
        shade_ball(cr, 30 + dx, 30 + dy, 3.2, "#ffffff", c, "#7a2a10" if c != "#ffffff" else "#8aa0b0")


@motif(4)
def fiery_meteor(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#100828"), (1, "#3c1656")))
    stars(cr, 4, 14, area=(0, 0, 60, 40))
    hx, hy = 20, 42
    tx, ty = 64, -8
    d = math.hypot(tx - hx, ty - hy)
    ux, uy = (tx - hx) / d, (ty - hy) / d
    px, py = -uy, ux
    for wdt, stops in ((11, ((0, ("#ff9a20", 0.95)), (0.5, ("#e83a10", 0.55)), (1, ("#a01010", 0)))),
                       (6.5, ((0, ("#fff2a0", 1)), (0.45, ("#ffb030", 0.7)), (1, ("#ff6a10", 0)))),
                       (2.8, ((0, ("#ffffff", 1)), (0.35, ("#fff0b0", 0.6)), (1, ("#ffffff", 0))))):
        poly(cr, [(hx + px * wdt, hy + py * wdt), (tx, ty), (hx - px * wdt, hy - py * wdt)])
        src(cr, lg(hx, hy, tx, ty, *stops))
        cr.fill()
    glow(cr, hx, hy, 20, "#ff8a20", 0.7)
    circle(cr, hx, hy, 9)
    fill(cr, rg(hx, hy, 9, (0, "#ffffff"), (0.45, "#ffe060"), (1, "#ff6a10"), fx=hx + 2, fy=hy - 2))


@motif(5)
def red_cells(cr):
    ground(cr, rg(30, 26, 44, (0, "#fff0f2"), (1, "#f0a0b0")))
    cells = ((15, 15, 11, 9, 0.3), (43, 13, 10, 8.5, -0.5), (31, 36, 13, 11, 0.2),
             (11, 46, 9, 8, 0.8), (50, 44, 10, 11, 0.1), (28, 62, 10, 8, 0))
    for i, (x, y, rx, ry, a) in enumerate(cells):
        blob(cr, x, y, rx, ry, 500 + i, n=7, jitter=0.12, ang=a)
        cell = cr.copy_path()
        fill(cr, rg(x, y, max(rx, ry), (0, "#ff8a98"), (0.6, "#e0304a"), (1, "#9a1030"),
                    fx=x - 2, fy=y - 3))
        cr.append_path(cell)
        stroke(cr, "#70081e", 1.3)
        nx, ny = x + rx * 0.2, y + ry * 0.15
        ellipse(cr, nx, ny, rx * 0.42, ry * 0.38, a + 0.6)
        fill(cr, rg(nx, ny, rx * 0.42, (0, "#7a2a8a"), (1, "#3a0a48")))
        circle(cr, x - rx * 0.4, y - ry * 0.45, 1.6)
        fill(cr, ("#ffffff", 0.6))


@motif(6)
def circuit_lines(cr):
    ground(cr, lg(0, 0, 60, 60, (0, "#2ab87a"), (1, "#0c6040")))
    gold = "#f0c860"
    # one side's traces, repeated round the chip
    side = [
        [(24, 19), (24, 11), (17, 4), (8, 4)],
        [(30, 19), (30, 6)],
        [(36, 19), (36, 12), (43, 5), (56, -2)],
    ]
    pads = [(8, 4), (30, 6), None]
    for q in range(4):
        cr.save()
        cr.translate(30, 30)
        cr.rotate(q * PI / 2)
        cr.translate(-30, -30)
        for tr, pad in zip(side, pads):
            line(cr, tr, ("#000000", 0.35), 3.4)
            line(cr, tr, gold, 2.0)
            if pad:
                circle(cr, pad[0], pad[1], 2.8)
                fill(cr, gold)
                circle(cr, pad[0], pad[1], 1.1)
                fill(cr, "#0c5a3c")
        for x in (24, 30, 36):
            cr.rectangle(x - 1.4, 15.5, 2.8, 4)
            fill(cr, "#d8dde2")
        cr.restore()
    rrect(cr, 18, 18, 24, 24, 2.5)
    fill(cr, lg(18, 18, 42, 42, (0, "#3a444c"), (1, "#111518")))
    rrect(cr, 18, 18, 24, 24, 2.5)
    stroke(cr, "#05080a", 1)
    circle(cr, 22.5, 22.5, 1.6)
    fill(cr, ("#ffffff", 0.35))
    glow(cr, 30, 30, 8, "#60ffd0", 0.55)


@motif(7)
def ones_and_zeros(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#010a07"), (1, "#052a1a")))
    rs = np.random.RandomState(7)
    for ci, x in enumerate((7, 19, 31, 43, 55)):
        head = (2, 4, 1, 3, 5)[ci]
        off = (-3, 3, -6, 0, -2)[ci]
        for ri in range(6):
            y = off + ri * 12 + 2
            dist = head - ri
            a = 1.0 if dist == 0 else (0.95 - 0.22 * dist if dist > 0 else 0.2)
            a = max(a, 0.18)
            c = "#e8fff0" if dist == 0 else "#3cff8a"
            bit = rs.rand() < 0.5
            if dist == 0:
                glow(cr, x, y + 4.5, 9, "#3cff8a", 0.55)
            if bit:
                poly(cr, [(x - 2.5, y + 2), (x + 0.6, y - 0.2), (x + 0.6, y + 9.2)], close=False)
                stroke(cr, (c, a), 2.4, cap=cairo.LINE_CAP_BUTT, join=cairo.LINE_JOIN_MITER)
            else:
                ellipse(cr, x, y + 4.5, 3.0, 4.4)
                stroke(cr, (c, a), 2.2)


def pale_face(cr, detail=False, bold=False):
    """The pale face of tile 8 and of the icon. `detail` adds the lashes (for
    the large icon); `bold` is the form for icons of 32 pixels and less, where
    a line under a pixel wide would blur away: the soft shading and thin lines
    go, the eye, brow and lips grow heavier."""
    ground(cr, lg(0, 0, 60, 60, (0, "#1cb0ac"), (1, "#0a5e62")))
    if not bold:
        glow(cr, 8, 52, 26, "#3cd6e6", 0.35)
    # the face, seen close up from the front-left, nose pointing left
    cr.move_to(64, -4)
    cr.line_to(22, -4)
    cr.curve_to(17, 4, 15, 12, 16, 19)
    cr.curve_to(16.5, 23, 14, 27, 12, 31)
    cr.line_to(5.5, 41)
    cr.curve_to(4, 44, 6.5, 46.5, 11, 46)
    cr.curve_to(14, 47, 14.5, 49, 13, 51.5)
    cr.curve_to(12.5, 53, 14, 55, 13.5, 57)
    cr.curve_to(13, 60, 14, 62, 15, 64)
    cr.line_to(64, 64)
    cr.close_path()
    face = cr.copy_path()
    src(cr, rg(40, 30, 40, (0, "#fffaf6"), (0.55, "#f3e6de"), (1, "#c8aaa2"), fx=36, fy=22))
    cr.fill()
    if not bold:
        # cheek blush and the shade under the brow
        glow(cr, 34, 44, 12, "#f0a0a0", 0.3)
        glow(cr, 30, 22, 14, "#a08088", 0.25)
    # hair across the top right
    cr.move_to(18, -4)
    cr.curve_to(24, 5, 40, 8, 64, 3)
    cr.line_to(64, -4)
    cr.close_path()
    fill(cr, lg(20, 0, 60, 6, (0, "#2a1a1a"), (1, "#120a0c")))
    # eyebrow
    cr.move_to(18, 19.5 - bold)
    cr.curve_to(24, 15 - bold, 34, 14.5 - bold, 43, 17 - bold)
    stroke(cr, "#2a1c1c", 4.6 if bold else 2.8)
    # eye
    cr.move_to(19, 28)
    cr.curve_to(25, 20.5, 37, 20.5, 43, 26.5)
    cr.curve_to(37, 33.5, 25, 34, 19, 28)
    cr.close_path()
    eye = cr.copy_path()
    fill(cr, "#f2eeee")
    cr.save()
    cr.append_path(eye)
    cr.clip()
    circle(cr, 30, 27.5, 6.6)
    fill(cr, rg(30, 27.5, 6.6, (0, "#3a3448"), (0.7, "#1a1622"), (1, "#050408")))
    if not bold:
        circle(cr, 30, 27.5, 3.0)
        fill(cr, "#000000")
    cr.restore()
    circle(cr, 28, 25.5, 2.2 if bold else 1.5)
    fill(cr, "#ffffff")
    cr.move_to(19, 28)
    cr.curve_to(25, 20.5, 37, 20.5, 43, 26.5)
    stroke(cr, "#140c0c", 3.2 if bold else 2.0)
    if detail:
        for i in range(6):
            t = 0.15 + i * 0.14
            x = 19 + (43 - 19) * t
            y = 28 - 6.2 * math.sin(PI * t) - 0.5
            line(cr, [(x, y), (x + 1.2 + t, y - 2.2)], "#140c0c", 0.6)
    if bold:
        # the lips, one firm stroke; the outline of the face stays sharp-edged
        cr.move_to(12.5, 51.5)
        cr.curve_to(16, 51, 19, 51.5, 22, 53)
        stroke(cr, "#b05a5a", 3.0)
        return
    cr.move_to(21, 31)
    cr.curve_to(27, 35, 35, 35, 41, 31)
    stroke(cr, ("#a08080", 0.6), 0.8)
    # the nose's shaded side and the lips
    cr.move_to(13, 33)
    cr.curve_to(12, 38, 12, 42, 14, 45)
    stroke(cr, ("#b09088", 0.5), 1.4)
    cr.move_to(12.5, 51.5)
    cr.curve_to(16, 51, 19, 51.5, 21, 52.5)
    stroke(cr, ("#b06a6a", 0.7), 1.4)
    cr.append_path(face)
    stroke(cr, ("#4a6a6a", 0.6), 0.8)


@motif(8)
def pale_face_tile(cr):
    pale_face(cr)


@motif(9)
def grid_of_beams(cr):
    ground(cr, rg(30, 30, 44, (0, "#1048a0"), (1, "#041230")))
    pos = (7.5, 22.5, 37.5, 52.5)
    for p in pos:
        neon(cr, [(p, -2), (p, 62)], "#50e8ff", 1.7)
        neon(cr, [(-2, p), (62, p)], "#50e8ff", 1.7)
    for x in pos:
        for y in pos:
            glow(cr, x, y, 5.5, "#ffffff", 0.95)


@motif(10)
def dna_helix(cr):
    ground(cr, lg(0, 0, 60, 60, (0, "#7a3ac0"), (1, "#241058")))
    cr.save()
    cr.translate(30, 30)
    cr.rotate(-0.45)
    amp, per = 12.5, 34.0
    ys = np.arange(-46, 46.01, 0.5)

    def strand(phase):
        return [(amp * math.sin(TAU * y / per + phase), y) for y in ys]

    a, b = strand(0.0), strand(PI)
    depth_a = [math.cos(TAU * y / per) for y in ys]

    def draw(pts, depth, c_front, c_back, front):
        for i in range(len(pts) - 1):
            d = depth[i]
            if (d >= 0) == front:
                line(cr, [pts[i], pts[i + 1]], c_front if front else c_back, 4.2)

    draw(a, depth_a, "#ff6ab0", "#a03070", False)
    draw(b, [-d for d in depth_a], "#70f4ff", "#2a8aa0", False)
    for i, y in enumerate(np.arange(-44, 45, 4.25)):
        xa = amp * math.sin(TAU * y / per)
        line(cr, [(xa, y), (-xa, y)], "#ffd84a" if i % 2 else "#ffffff", 2.0,
             cap=cairo.LINE_CAP_BUTT)
    draw(a, depth_a, "#ff6ab0", "#a03070", True)
    draw(b, [-d for d in depth_a], "#70f4ff", "#2a8aa0", True)
    cr.restore()


@motif(11)
def orange_nebula(cr):
    ground(cr, rg(30, 30, 44, (0, "#3a1206"), (1, "#120402")))
    rs = np.random.RandomState(11)
    cols = ("#ff8a20", "#ff5a10", "#ffc060", "#d8301a", "#ffa040")
    cr.set_operator(cairo.OPERATOR_ADD)
    for i in range(18):
        t = rs.rand()
        x = 6 + t * 48 + rs.randn() * 6
        y = 50 - t * 40 + rs.randn() * 7
        r = 9 + rs.rand() * 13
        glow(cr, x, y, r, cols[i % len(cols)], 0.30 + rs.rand() * 0.25, mid=0.4)
    cr.set_operator(cairo.OPERATOR_OVER)
    stars(cr, 12, 10, c="#ffe0c0")
    for x, y, s in ((15, 40, 1.0), (31, 22, 1.2), (47, 42, 0.9)):
        glow(cr, x, y, 11 * s, "#fff0d0", 0.85)
        spikes(cr, x, y, 10 * s, 0.9, "#ffffff")
        circle(cr, x, y, 2.3 * s)
        fill(cr, "#ffffff")


@motif(12)
def machine_eye(cr):
    ground(cr, rg(30, 30, 44, (0, "#4a535e"), (1, "#12161b")))
    circle(cr, 30, 30, 26)
    fill(cr, lg(8, 6, 52, 54, (0, "#eef2f6"), (0.5, "#9aa4ae"), (1, "#3a424a")))
    circle(cr, 30, 30, 21.5)
    fill(cr, lg(8, 6, 52, 54, (0, "#1a1e24"), (1, "#4a525a")))
    for i in range(8):
        a = i * PI / 4 + PI / 8
        circle(cr, 30 + 23.8 * math.cos(a), 30 + 23.8 * math.sin(a), 1.1)
        fill(cr, "#2a3038")
    circle(cr, 30, 30, 18)
    fill(cr, rg(30, 30, 18, (0, "#3a0808"), (1, "#0a0204")))
    for i in range(6):
        a = i * PI / 3
        line(cr, [(30 + 9 * math.cos(a), 30 + 9 * math.sin(a)),
                  (30 + 17 * math.cos(a + 0.7), 30 + 17 * math.sin(a + 0.7))], ("#703030", 0.7), 1.0)
    glow(cr, 30, 30, 17, "#ff3a1a", 0.8)
    circle(cr, 30, 30, 7.5)
    fill(cr, rg(30, 30, 7.5, (0, "#fff8d0"), (0.35, "#ffd040"), (0.7, "#ff3a10"), (1, "#a00800")))
    cr.arc(30, 30, 15, PI * 1.05, PI * 1.45)
    stroke(cr, ("#ffffff", 0.55), 2.0)


@motif(13)
def human_eye(cr):
    ground(cr, rg(30, 24, 46, (0, "#f2c2a4"), (1, "#a8664a")))
    cr.move_to(-2, 28)
    cr.curve_to(14, 14, 42, 10, 58, 22)
    stroke(cr, ("#8a4a36", 0.6), 1.6)
    cr.move_to(4, 33)
    cr.curve_to(16, 16, 42, 14, 57, 30)
    cr.curve_to(44, 46, 18, 48, 4, 33)
    cr.close_path()
    eye = cr.copy_path()
    fill(cr, rg(30, 32, 26, (0, "#ffffff"), (0.7, "#f0e8e8"), (1, "#c8a8a8")))
    cr.save()
    cr.append_path(eye)
    cr.clip()
    circle(cr, 30, 31, 12)
    fill(cr, rg(30, 31, 12, (0, "#8ad8ff"), (0.55, "#2a8ae8"), (0.9, "#0a3a8a"), (1, "#061a40")))
    for i in range(16):
        a = i * TAU / 16
        line(cr, [(30 + 5.5 * math.cos(a), 31 + 5.5 * math.sin(a)),
                  (30 + 10.5 * math.cos(a), 31 + 10.5 * math.sin(a))], ("#c8f0ff", 0.35), 0.8)
    circle(cr, 30, 31, 5.2)
    fill(cr, "#05060a")
    glow(cr, 30, 18, 14, "#604040", 0.35)
    cr.restore()
    circle(cr, 26, 27, 2.2)
    fill(cr, "#ffffff")
    cr.move_to(4, 33)
    cr.curve_to(16, 16, 42, 14, 57, 30)
    stroke(cr, "#2a140e", 2.6)
    for i in range(9):
        t = 0.12 + i * 0.095
        x = 4 + 53 * t
        y = 33 - 19 * math.sin(PI * t) * 0.95 + (t - 0.5) * 2
        line(cr, [(x, y), (x + 2.5 * (t - 0.3), y - 4)], "#2a140e", 1.0)
    cr.move_to(6, 34)
    cr.curve_to(18, 46, 44, 45, 55, 31)
    stroke(cr, ("#7a3a2a", 0.7), 1.0)


@motif(14)
def flying_saucer(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#08142e"), (1, "#284a8a")))
    stars(cr, 14, 16, area=(0, 0, 60, 30))
    poly(cr, [(21, 29), (39, 29), (56, 62), (4, 62)])
    fill(cr, lg(0, 29, 0, 62, (0, ("#f8ff90", 0.85)), (1, ("#f8ff90", 0.12))))
    glow(cr, 30, 58, 14, "#f8ff90", 0.5)
    ellipse(cr, 30, 20, 10.5, 10)
    fill(cr, rg(30, 20, 10.5, (0, "#eaffff"), (0.6, "#6ae0f0"), (1, "#1a7a9a"), fx=27, fy=15))
    ellipse(cr, 30, 26, 26, 7.5)
    fill(cr, lg(0, 19, 0, 33, (0, "#ffffff"), (0.45, "#b8c4ce"), (0.55, "#7a8894"), (1, "#3a4550")))
    ellipse(cr, 30, 26, 26, 7.5)
    stroke(cr, "#26303a", 0.9)
    for i, c in enumerate(("#ffd23a", "#ff5a4a", "#5af0ff", "#ff5a4a", "#ffd23a")):
        x = 14 + i * 8
        glow(cr, x, 28, 4, c, 0.9)
        circle(cr, x, 28, 1.5)
        fill(cr, c)


@motif(15)
def blue_planet(cr):
    ground(cr, "#03060e")
    stars(cr, 15, 18)
    glow(cr, 36, 38, 34, "#40a8ff", 0.5, mid=0.7)
    circle(cr, 36, 38, 27)
    fill(cr, rg(36, 38, 27, (0, "#9ad4ff"), (0.45, "#2a7ef0"), (1, "#0a2a80"), fx=27, fy=28))
    cr.save()
    circle(cr, 36, 38, 27)
    cr.clip()
    for i, (x, y, rx, ry, a) in enumerate(((27, 27, 11, 7, -0.5), (45, 41, 9, 8, 0.4),
                                           (23, 48, 7, 5, 0.1))):
        blob(cr, x, y, rx, ry, 150 + i, n=9, jitter=0.35, ang=a)
        fill(cr, rg(x, y, rx, (0, "#8ad860"), (1, "#2a8a3a"), fx=x - 3, fy=y - 3))
    for x, y, rx, a in ((31, 19, 12, -0.3), (44, 31, 12, -0.25), (31, 41, 11, 0.15),
                        (47, 52, 9, 0)):
        cr.move_to(x - rx, y + 1)
        cr.curve_to(x - rx / 2, y - 2.5, x + rx / 2, y + 2, x + rx, y - 1.5)
        stroke(cr, ("#ffffff", 0.8), 1.8)
    circle(cr, 36, 38, 27)
    fill(cr, rg(36, 38, 30, (0, ("#000010", 0)), (0.6, ("#000010", 0)), (1, ("#000010", 0.75)),
                fx=24, fy=26))
    cr.restore()
    cr.arc(36, 38, 27.3, PI * 0.9, PI * 1.7)
    stroke(cr, ("#a8f0ff", 0.9), 1.4)


@motif(16)
def biohazard(cr):
    bgp = rg(30, 26, 44, (0, "#ffe84a"), (1, "#e8a800"))
    ground(cr, bgp)
    ink = "#141210"
    cx, cy = 30, 32
    dirs = [-PI / 2 + i * TAU / 3 for i in range(3)]
    for d in dirs:
        circle(cr, cx + 10.5 * math.cos(d), cy + 10.5 * math.sin(d), 12.5)
        fill(cr, ink)
    for d in dirs:
        circle(cr, cx + 14.5 * math.cos(d), cy + 14.5 * math.sin(d), 9.0)
        fill(cr, bgp)
    circle(cr, cx, cy, 5.0)
    fill(cr, bgp)
    circle(cr, cx, cy, 9.0)
    stroke(cr, ink, 2.6)
    for d in dirs:
        line(cr, [(cx + 2 * math.cos(d), cy + 2 * math.sin(d)),
                  (cx + 7.2 * math.cos(d), cy + 7.2 * math.sin(d))], bgp, 1.8,
             cap=cairo.LINE_CAP_BUTT)


@motif(17)
def microscope(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#ffffff"), (1, "#bccbd6")))
    ink = lg(8, 8, 52, 56, (0, "#1a7a84"), (1, "#06343c"))
    rrect(cr, 10, 49, 36, 8, 3)
    fill(cr, ink)
    cr.move_to(41, 50)
    cr.curve_to(48, 40, 47, 24, 36, 16)
    stroke(cr, ink, 6.5)
    cr.save()
    cr.translate(25, 22)
    cr.rotate(-0.52)
    rrect(cr, -4.2, -15, 8.4, 26, 1.5)
    fill(cr, ink)
    rrect(cr, -5.5, -19, 11, 5.5, 1.5)
    fill(cr, ink)
    rrect(cr, -2.6, 10, 5.2, 6, 1)
    fill(cr, ink)
    rrect(cr, -1.8, -14, 2, 22, 1)
    fill(cr, ("#ffffff", 0.35))
    cr.restore()
    rrect(cr, 14, 38, 30, 4, 1.5)
    fill(cr, ink)
    circle(cr, 42, 30, 4.2)
    fill(cr, "#0a3a42")
    circle(cr, 42, 30, 1.8)
    fill(cr, "#9af0f0")
    circle(cr, 26, 45, 3)
    fill(cr, "#3cd6e6")


@motif(18)
def robot_head_lamps(cr):
    ground(cr, rg(30, 24, 44, (0, "#ff8a66"), (1, "#a8321e")))
    metal = lg(0, 14, 0, 48, (0, "#f4f7fa"), (0.5, "#b8c2cc"), (1, "#6a7480"))
    rrect(cr, 8, 48, 44, 16, 5)
    fill(cr, metal)
    rrect(cr, 24, 42, 12, 8, 1)
    fill(cr, "#4a545e")
    line(cr, [(30, 15), (30, 7)], "#3a424a", 2)
    glow(cr, 30, 6, 6, "#ff3a3a", 0.9)
    circle(cr, 30, 6, 2.5)
    fill(cr, "#ff6a5a")
    rrect(cr, 5, 24, 6, 12, 2)
    fill(cr, "#5a646e")
    rrect(cr, 49, 24, 6, 12, 2)
    fill(cr, "#5a646e")
    rrect(cr, 10, 14, 40, 30, 6)
    fill(cr, metal)
    rrect(cr, 10, 14, 40, 30, 6)
    stroke(cr, "#2e363e", 1.2)
    for x in (21, 39):
        circle(cr, x, 27, 7.2)
        fill(cr, "#2a3038")
        glow(cr, x, 27, 12, "#fff27a", 0.65)
        circle(cr, x, 27, 5.2)
        fill(cr, rg(x, 27, 5.2, (0, "#ffffff"), (0.5, "#fff27a"), (1, "#e8b010")))
    rrect(cr, 19, 36, 22, 5, 1.5)
    fill(cr, "#2a3038")
    for x in range(22, 40, 3):
        line(cr, [(x, 37), (x, 40)], "#8a949e", 0.8)


@motif(19)
def jellyfish(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#0c5aa0"), (1, "#03183a")))
    for x in (10, 24, 40):
        poly(cr, [(x, -2), (x + 8, -2), (x + 16, 62), (x + 4, 62)])
        fill(cr, lg(0, 0, 0, 60, (0, ("#bfeaff", 0.18)), (1, ("#bfeaff", 0))))
    glow(cr, 30, 24, 26, "#ff70d0", 0.45)
    for i, x in enumerate((17, 22, 27, 33, 38, 43)):
        cr.move_to(x, 28)
        ph = i * 1.3
        for y in range(30, 62, 2):
            cr.line_to(x + 2.2 * math.sin(y * 0.35 + ph) + (x - 30) * (y - 28) * 0.012, y)
        stroke(cr, ("#ffa0e8", 0.8), 1.3)
    for i, x in enumerate((26, 34)):
        cr.move_to(x, 28)
        for y in range(30, 56, 2):
            cr.line_to(x + 3 * math.sin(y * 0.3 + i * 2), y)
        stroke(cr, ("#ff60c8", 0.9), 3.4)
    cr.move_to(11, 30)
    cr.curve_to(10, 8, 50, 8, 49, 30)
    for i in range(6):
        x0 = 49 - i * 38 / 6
        cr.curve_to(x0 - 2, 33, x0 - 4.5, 33, x0 - 38 / 6, 30)
    cr.close_path()
    fill(cr, rg(30, 20, 22, (0, "#fff0fc"), (0.5, "#ff9ae0"), (1, "#c03aa8"), fx=26, fy=14))
    for x, y, r in ((24, 22, 3.5), (36, 22, 3.5), (30, 18, 3.0)):
        circle(cr, x, y, r)
        stroke(cr, ("#ffffff", 0.5), 1.0)


@motif(20)
def rotary_gun(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#fbf2d0"), (1, "#d2b46a")))
    cr.save()
    cr.translate(28, 35)
    cr.rotate(-0.3)
    cr.scale(0.86, 0.86)
    steel = lg(0, -10, 0, 10, (0, "#9aa4ae"), (0.35, "#e8eef4"), (0.6, "#5a646e"), (1, "#20262c"))
    # barrels
    for off in (-6.2, 6.2, 0):
        cr.rectangle(-6, off - 2.6, 38, 5.2)
        src(cr, lg(0, off - 2.6, 0, off + 2.6, (0, "#5a646e"), (0.4, "#dfe6ec"), (1, "#22282e")))
        cr.fill()
    for x in (8, 20):
        rrect(cr, x, -10.5, 4.5, 21, 1)
        fill(cr, steel)
    # muzzle face
    ellipse(cr, 32, 0, 3.6, 10.5)
    fill(cr, "#30363c")
    for off in (-6.2, 0, 6.2):
        ellipse(cr, 32.3, off, 1.4, 2.2)
        fill(cr, "#050607")
    # housing, handle
    rrect(cr, -26, -11, 22, 22, 4)
    fill(cr, lg(0, -11, 0, 11, (0, "#6a747e"), (0.3, "#b8c2cc"), (1, "#1e2328")))
    rrect(cr, -26, -11, 22, 22, 4)
    stroke(cr, "#101418", 1.0)
    for x, y in ((-21, -6), (-9, -6), (-21, 6), (-9, 6)):
        circle(cr, x, y, 1.3)
        fill(cr, "#2a3038")
    rrect(cr, -22, 10, 7, 13, 2)
    fill(cr, "#2a2e34")
    cr.restore()


@motif(21)
def figure_in_scanner(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#04161c"), (1, "#0a3436")))
    for x in range(0, 61, 6):
        line(cr, [(x, 0), (x, 60)], ("#2aa0a0", 0.15), 0.6)
    # scanner arch
    cr.move_to(7, 62)
    cr.line_to(7, 14)
    cr.curve_to(7, 2, 53, 2, 53, 14)
    cr.line_to(53, 62)
    stroke(cr, "#3a4650", 6.5, cap=cairo.LINE_CAP_BUTT)
    cr.move_to(7, 62)
    cr.line_to(7, 14)
    cr.curve_to(7, 2, 53, 2, 53, 14)
    cr.line_to(53, 62)
    stroke(cr, lg(0, 0, 60, 0, (0, "#e8eef2"), (0.5, "#8a96a0"), (1, "#cfd8de")), 4.0,
           cap=cairo.LINE_CAP_BUTT)
    # the figure
    body = "#d8fff4"
    glow(cr, 30, 32, 22, "#3cffb0", 0.35)
    circle(cr, 30, 16, 4.8)
    fill(cr, body)
    for pts in (((30, 22), (30, 38)),
                ((24, 24), (20, 33), (19, 40)), ((36, 24), (40, 33), (41, 40)),
                ((27, 38), (25.5, 49), (25, 58)), ((33, 38), (34.5, 49), (35, 58))):
        line(cr, pts, body, 5.0)
    line(cr, [(24, 24), (36, 24)], body, 5.0)
    line(cr, [(27, 36), (33, 36)], body, 7.0)
    # scan band
    cr.rectangle(10, 30, 40, 8)
    fill(cr, lg(0, 30, 0, 38, (0, ("#40ff80", 0)), (0.5, ("#40ff80", 0.55)), (1, ("#40ff80", 0))))
    line(cr, [(10, 34), (50, 34)], "#d8ffe0", 1.2, cap=cairo.LINE_CAP_BUTT)


@motif(22)
def cyborg_head(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#5a6ae0"), (1, "#1a1e6a")))
    glow(cr, 30, 28, 30, "#8ef0f8", 0.45)
    rrect(cr, 23, 44, 14, 18, 3)
    fill(cr, lg(23, 0, 37, 0, (0, "#d8a890"), (0.5, "#d8a890"), (0.5, "#8a96a2"), (1, "#4a5560")))
    ellipse(cr, 30, 28, 16.5, 21)
    head = cr.copy_path()
    fill(cr, rg(28, 24, 22, (0, "#fbe0cc"), (1, "#c8967a")))
    cr.save()
    cr.append_path(head)
    cr.clip()
    cr.move_to(30, 2)
    cr.line_to(31, 12)
    cr.line_to(28, 22)
    cr.line_to(31, 34)
    cr.line_to(29, 50)
    cr.line_to(62, 50)
    cr.line_to(62, 2)
    cr.close_path()
    fill(cr, lg(30, 8, 50, 48, (0, "#eef2f6"), (0.5, "#98a4b0"), (1, "#4a5560")))
    cr.move_to(30, 2)
    cr.line_to(31, 12)
    cr.line_to(28, 22)
    cr.line_to(31, 34)
    cr.line_to(29, 50)
    stroke(cr, "#2a323a", 1.3)
    for pts in (((33, 14), (46, 14)), ((34, 40), (46, 38)), ((40, 14), (40, 20))):
        line(cr, pts, ("#2a323a", 0.8), 0.9)
    for x, y in ((36, 10), (44, 18), (37, 44), (44, 36)):
        circle(cr, x, y, 1.0)
        fill(cr, "#2a323a")
    cr.restore()
    ellipse(cr, 30, 28, 16.5, 21)
    stroke(cr, ("#3a2a22", 0.8), 1.0)
    # eyes: human on the left, red lens on the right
    ellipse(cr, 22.5, 27, 3.8, 2.3)
    fill(cr, "#ffffff")
    circle(cr, 22.8, 27, 2.0)
    fill(cr, "#1a1210")
    line(cr, [(18.5, 22.5), (26, 22)], "#4a2a1a", 1.5)
    circle(cr, 37.5, 27, 4.6)
    fill(cr, "#1a1e24")
    glow(cr, 37.5, 27, 9, "#ff2a1a", 0.8)
    circle(cr, 37.5, 27, 2.6)
    fill(cr, rg(37.5, 27, 2.6, (0, "#fff0c0"), (1, "#ff2a1a")))
    line(cr, [(26, 40), (34, 40)], ("#6a3a30", 0.8), 1.3)


@motif(23)
def formulas(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#fffdea"), (1, "#ecdcaa")))
    for v in range(0, 61, 6):
        line(cr, [(v, 0), (v, 60)], ("#4a8ad8", 0.25), 0.5)
        line(cr, [(0, v), (60, v)], ("#4a8ad8", 0.25), 0.5)
    ink = "#12307a"
    line(cr, [(6, 54), (56, 54)], ink, 1.5)
    line(cr, [(9, 57), (9, 28)], ink, 1.5)
    poly(cr, [(57, 54), (52, 51.5), (52, 56.5)])
    fill(cr, ink)
    poly(cr, [(9, 26), (6.5, 31), (11.5, 31)])
    fill(cr, ink)
    pts = [(9 + t, 43 - 10 * math.sin(t / 46 * TAU * 1.2)) for t in np.arange(0, 46.1, 1.0)]
    line(cr, pts, "#e02a3a", 2.6)
    circle(cr, 48, 23, 8)
    stroke(cr, ink, 1.8)
    poly(cr, [(48, 15), (41.1, 27), (54.9, 27)])
    stroke(cr, ink, 1.4)
    end = text(cr, "E=mc", 3, 16, 11, ink, face="DejaVu Serif", slant=cairo.FONT_SLANT_ITALIC)
    text(cr, "2", end + 0.3, 10, 6.5, ink, face="DejaVu Serif", slant=cairo.FONT_SLANT_ITALIC)


@motif(24)
def falling_meteors(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#1a2a62"), (0.55, "#7a3c8a"), (1, "#ffa060")))
    stars(cr, 24, 10, area=(0, 0, 60, 22))
    for x0, y0, ln, wd in ((2, 4, 24, 2.6), (22, 0, 28, 3.4), (8, 22, 20, 2.4), (34, 18, 22, 2.8)):
        ang = 0.62
        hx, hy = x0 + ln * math.cos(ang), y0 + ln * math.sin(ang)
        px, py = -math.sin(ang), math.cos(ang)
        poly(cr, [(x0, y0), (hx + px * wd, hy + py * wd), (hx - px * wd, hy - py * wd)])
        fill(cr, lg(x0, y0, hx, hy, (0, ("#ffffff", 0)), (1, ("#fff4d0", 0.95))))
        glow(cr, hx, hy, wd * 3.2, "#ffe0a0", 0.8)
        circle(cr, hx, hy, wd * 0.9)
        fill(cr, "#ffffff")
    cr.move_to(-2, 50)
    cr.curve_to(10, 42, 18, 46, 26, 49)
    cr.curve_to(34, 44, 46, 40, 62, 47)
    cr.line_to(62, 62)
    cr.line_to(-2, 62)
    cr.close_path()
    fill(cr, "#1e1028")


@motif(25)
def dark_membrane(cr):
    """A cell membrane seen edge-on: a lipid bilayer with a channel protein."""
    ground(cr, lg(0, 0, 0, 60, (0, "#0c0608"), (1, "#2e1226")))
    half = 10.5                          # centre line to head centres

    def mid(x):
        return 30 + 6 * math.sin(x * TAU / 64 + 0.6)

    def at(x, off):
        """The point off units along the normal from the centre line at x."""
        d = 6 * TAU / 64 * math.cos(x * TAU / 64 + 0.6)
        n = math.hypot(1, d)
        return x - d / n * off, mid(x) + off / n

    xs_band = np.arange(-4, 64.1, 1)
    poly(cr, [at(x, -half) for x in xs_band] + [at(x, half) for x in xs_band[::-1]])
    fill(cr, ("#5a2a1a", 0.55))
    heads = np.arange(-2, 66, 5.6)
    for side in (-1, 1):
        for x in heads:
            hx, hy = at(x, half * side)
            ex, ey = at(x, 1.5 * side)
            for dx in (-1.1, 1.1):
                line(cr, [(hx + dx, hy), (ex + dx, ey)], "#c88a4a", 1.0)
        for x in heads:
            shade_ball(cr, *at(x, half * side), 2.9, "#fff0c0", "#e8a040", "#7a4010")
    # channel protein through the membrane
    px, py = at(38, 0)
    blob(cr, px, py, 8, 16.5, 2525, n=8, jitter=0.12, ang=0.35)
    fill(cr, rg(px, py, 16, (0, "#7af0e0"), (0.6, "#1a9a9a"), (1, "#0a4a50"),
                fx=px - 3, fy=py - 8))
    line(cr, [(px - 12 * math.sin(0.35) * t, py + 12 * math.cos(0.35) * t) for t in (-1, 1)],
         ("#04282c", 0.8), 1.6)


@motif(26)
def ball_and_stick(cr):
    ground(cr, rg(28, 24, 44, (0, "#ffffff"), (1, "#b6c8dc")))
    atoms = {"c1": (23, 31), "c2": (40, 23), "o": (48, 38), "h1": (11, 20), "h2": (13, 44),
             "h3": (30, 50), "n": (40, 8)}
    for a, b in (("c1", "c2"), ("c2", "o"), ("c1", "h1"), ("c1", "h2"), ("c1", "h3"),
                 ("c2", "n")):
        line(cr, [atoms[a], atoms[b]], "#50585f", 4.6)
        line(cr, [atoms[a], atoms[b]], "#c8d0d8", 2.2)
    for name, r, cols in (("h1", 5.5, ("#ffffff", "#e4e8ec", "#8a949e")),
                          ("h2", 5.5, ("#ffffff", "#e4e8ec", "#8a949e")),
                          ("h3", 5.5, ("#ffffff", "#e4e8ec", "#8a949e")),
                          ("n", 6.5, ("#a8c8ff", "#3a6ae0", "#10287a")),
                          ("c1", 8.5, ("#8a949e", "#2e343a", "#050607")),
                          ("c2", 8.0, ("#8a949e", "#2e343a", "#050607")),
                          ("o", 8.0, ("#ffb0a8", "#e0281e", "#700a06"))):
        x, y = atoms[name]
        shade_ball(cr, x, y, r, *cols)


@motif(27)
def molecule_symbol(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#17969a"), (1, "#094650")))
    cx, cy, r = 26, 33, 14.5
    hexpts = [(cx + r * math.cos(PI / 6 + i * PI / 3), cy + r * math.sin(PI / 6 + i * PI / 3))
              for i in range(6)]
    glow(cr, cx, cy, 24, "#3cd6e6", 0.4)
    subs = [((hexpts[4]), (cx, 4)), ((hexpts[0]), (46, 43)), ((hexpts[2]), (9, 43))]
    for a, b in subs:
        line(cr, [a, b], "#ffffff", 2.8)
    poly(cr, hexpts)
    stroke(cr, "#ffffff", 3.2)
    circle(cr, cx, cy, 8.5)
    stroke(cr, "#aaffff", 2.2)
    text(cr, "OH", 42, 54, 11, "#ffe45a")


@motif(28)
def capsule_pill(cr):
    ground(cr, rg(30, 24, 44, (0, "#eee6fc"), (1, "#9a86d0")))
    cr.save()
    cr.translate(31.5, 33.5)
    cr.rotate(-0.75)
    rrect(cr, -24, -9.5, 48, 19, 9.5)
    fill(cr, ("#2a1a50", 0.25))
    cr.restore()
    cr.save()
    cr.translate(30, 30)
    cr.rotate(-0.75)
    cr.save()
    cr.rectangle(-30, -12, 30, 24)
    cr.clip()
    rrect(cr, -24, -9.5, 48, 19, 9.5)
    fill(cr, lg(0, -9.5, 0, 9.5, (0, "#ff8a8a"), (0.4, "#e8202e"), (1, "#7a0810")))
    cr.restore()
    cr.save()
    cr.rectangle(0, -12, 30, 24)
    cr.clip()
    rrect(cr, -24, -9.5, 48, 19, 9.5)
    fill(cr, lg(0, -9.5, 0, 9.5, (0, "#ffffff"), (0.45, "#eef0f4"), (1, "#98a2b0")))
    cr.restore()
    line(cr, [(0, -9.3), (0, 9.3)], ("#5a2a30", 0.6), 1.0, cap=cairo.LINE_CAP_BUTT)
    rrect(cr, -24, -9.5, 48, 19, 9.5)
    stroke(cr, ("#301018", 0.6), 0.9)
    rrect(cr, -19, -7, 38, 4, 2)
    fill(cr, ("#ffffff", 0.6))
    cr.restore()


@motif(29)
def planet_light_burst(cr):
    ground(cr, "#020309")
    stars(cr, 29, 12)
    pcx, pcy, pr = 24, 38, 24
    bx, by = pcx + pr * math.cos(-0.8), pcy + pr * math.sin(-0.8)
    glow(cr, bx, by, 40, "#b8e4ff", 0.9, mid=0.25)
    for i in range(14):
        a = i * TAU / 14 + 0.1
        ln = 30 if i % 2 == 0 else 18
        poly(cr, [(bx, by), (bx + ln * math.cos(a - 0.05), by + ln * math.sin(a - 0.05)),
                  (bx + ln * math.cos(a + 0.05), by + ln * math.sin(a + 0.05))])
        fill(cr, lg(bx, by, bx + ln * math.cos(a), by + ln * math.sin(a),
                    (0, ("#ffffff", 0.75)), (1, ("#ffffff", 0))))
    circle(cr, pcx, pcy, pr)
    fill(cr, rg(pcx, pcy, pr, (0, "#1a1438"), (0.8, "#0c0a1e"), (1, "#2a2050"), fx=bx, fy=by))
    cr.arc(pcx, pcy, pr, -0.8 - 1.1, -0.8 + 1.1)
    stroke(cr, ("#e8f8ff", 0.95), 1.5)
    glow(cr, bx, by, 9, "#ffffff", 1.0)
    spikes(cr, bx, by, 14, 1.0, "#ffffff", n=2, ang=0.3)


@motif(30)
def star_flare(cr):
    ground(cr, rg(22, 22, 50, (0, "#4a3a8a"), (1, "#08061a")))
    stars(cr, 30, 16)
    x, y = 22, 22
    glow(cr, x, y, 34, "#ffb84a", 0.85, mid=0.3)
    circle(cr, x, y, 17)
    stroke(cr, ("#ffe8c0", 0.45), 1.4)
    spikes(cr, x, y, 40, 3.2, "#ffffff", n=2, ang=0.15, a=1.0)
    spikes(cr, x, y, 20, 1.9, "#fff0c8", n=2, ang=0.15 + PI / 4, a=0.95)
    glow(cr, x, y, 12, "#ffffff", 1.0, mid=0.55)
    for t, rr, c in ((0.9, 3.0, "#ffd080"), (1.35, 5.0, "#a0c0ff"), (1.6, 2.2, "#ff9ad0")):
        circle(cr, x + (36 - x) * t * 1.2, y + (36 - y) * t * 1.2, rr)
        fill(cr, (c, 0.35))


@motif(31)
def glowing_virus(cr):
    ground(cr, rg(30, 30, 44, (0, "#0c4030"), (1, "#020e0a")))
    glow(cr, 30, 30, 30, "#60ff60", 0.5)
    n = 14
    for i in range(n):
        a = i * TAU / n
        line(cr, [(30 + 13 * math.cos(a), 30 + 13 * math.sin(a)),
                  (30 + 21 * math.cos(a), 30 + 21 * math.sin(a))], "#8aff6a", 2.2)
        circle(cr, 30 + 22 * math.cos(a), 30 + 22 * math.sin(a), 2.8)
        fill(cr, rg(30 + 22 * math.cos(a), 30 + 22 * math.sin(a), 2.8, (0, "#f0ffc0"),
                    (1, "#60d030")))
    circle(cr, 30, 30, 15)
    fill(cr, rg(30, 30, 15, (0, "#eaffb8"), (0.55, "#70d840"), (1, "#1e7a20"), fx=26, fy=25))
    for x, y, r in ((25, 27, 2.4), (34, 25, 2.0), (33, 35, 2.6), (24, 36, 1.8), (39, 31, 1.5)):
        circle(cr, x, y, r)
        fill(cr, ("#2a8a20", 0.7))


@motif(32)
def energy_sparks(cr):
    ground(cr, rg(30, 30, 44, (0, "#9a30b8"), (1, "#2a0838")))
    rs = np.random.RandomState(32)
    glow(cr, 30, 30, 24, "#a0e8ff", 0.6)
    for i in range(6):
        a = i * TAU / 6 + rs.randn() * 0.2 + 0.3
        pts = [(30.0, 30.0)]
        for s in range(1, 6):
            rr = s * 6.2
            j = rs.randn() * 0.28
            pts.append((30 + rr * math.cos(a + j), 30 + rr * math.sin(a + j)))
        neon(cr, pts, "#7ae8ff", 1.7)
        mid = pts[2]
        b = a + (0.9 if i % 2 else -0.9)
        neon(cr, [mid, (mid[0] + 7 * math.cos(b), mid[1] + 7 * math.sin(b))], "#7ae8ff", 1.0)
    glow(cr, 30, 30, 9, "#ffffff", 1.0, mid=0.5)
    for _ in range(10):
        x, y = rs.rand() * 60, rs.rand() * 60
        glow(cr, x, y, 2.5, "#e0f8ff", 0.9)


@motif(33)
def radio_telescope(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#2a64b8"), (0.8, "#8ccaf0"), (1, "#c8e8ff")))
    cr.rectangle(-2, 52, 64, 10)
    fill(cr, lg(0, 52, 0, 60, (0, "#4a8a3a"), (1, "#20481a")))
    poly(cr, [(19, 53), (30, 33), (41, 53)], close=False)
    stroke(cr, "#2a323a", 3.2)
    line(cr, [(24, 45), (36, 45)], "#2a323a", 2)
    cr.save()
    cr.translate(29, 26)
    cr.rotate(-0.6)
    ellipse(cr, 0, 0, 21, 9.5)
    fill(cr, lg(0, -10, 0, 10, (0, "#ffffff"), (0.6, "#d0dae2"), (1, "#7a8a98")))
    ellipse(cr, 0, -0.8, 17.5, 7)
    fill(cr, lg(0, -8, 0, 7, (0, "#8a98a6"), (1, "#f4f8fa")))
    ellipse(cr, 0, 0, 21, 9.5)
    stroke(cr, "#3a4652", 1.2)
    for x, y in ((-17, 3), (17, 3), (0, 8)):
        line(cr, [(x, y - 3), (0, -16)], "#3a4652", 1.1)
    rrect(cr, -2.5, -20, 5, 5, 1)
    fill(cr, "#3a4652")
    cr.restore()
    glow(cr, 14, 8, 5, "#ff5a4a", 0.0)


@motif(34)
def tap(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#ffffff"), (1, "#d2d6d0")))
    for v in (14, 29, 44, 59):
        line(cr, [(-2, v), (62, v)], ("#8a9490", 0.6), 1.0)
    for row, y0 in enumerate((-1, 14, 29, 44)):
        for v in (7, 22, 37, 52):
            x = v + (7.5 if row % 2 else 0)
            line(cr, [(x, y0), (x, y0 + 15)], ("#8a9490", 0.6), 1.0)

    def chrome(path_fn, w):
        path_fn()
        stroke(cr, "#2a343e", w + 1.6)
        path_fn()
        stroke(cr, "#a8b4c0", w)
        cr.save()
        cr.translate(-0.7, -0.9)
        path_fn()
        stroke(cr, ("#ffffff", 0.9), w * 0.32)
        cr.restore()

    def spout():
        cr.move_to(20, 22)
        cr.line_to(34, 22)
        cr.curve_to(42, 22, 45, 26, 45, 34)

    def pipe():
        cr.move_to(-2, 22)
        cr.line_to(20, 22)

    chrome(pipe, 7)
    chrome(spout, 6.5)
    rrect(cr, 13, 11, 14, 17, 3)
    fill(cr, lg(13, 0, 27, 0, (0, "#5a6672"), (0.35, "#f4f8fb"), (1, "#6a7682")))
    rrect(cr, 13, 11, 14, 17, 3)
    stroke(cr, "#2a343e", 1.0)
    line(cr, [(10, 7), (30, 7)], "#2a343e", 4.6)
    line(cr, [(10, 7), (30, 7)], "#c8d2dc", 3.0)
    line(cr, [(20, 7), (20, 12)], "#2a343e", 3.0)
    circle(cr, 20, 7, 3.2)
    fill(cr, rg(20, 7, 3.2, (0, "#a8d8ff"), (1, "#1a5ad8")))
    rrect(cr, 41.5, 33, 7, 3.5, 1)
    fill(cr, "#3a4652")
    cr.rectangle(43.2, 36.5, 3.6, 12)
    fill(cr, lg(0, 36, 0, 50, (0, ("#e0f6ff", 0.95)), (1, ("#7ad0ff", 0.6))))
    cr.move_to(45, 48)
    cr.curve_to(48.5, 53, 49, 55.5, 47.5, 57.2)
    cr.curve_to(46.2, 58.6, 43.8, 58.6, 42.5, 57.2)
    cr.curve_to(41, 55.5, 41.5, 53, 45, 48)
    fill(cr, rg(45, 55, 5, (0, "#ffffff"), (0.5, "#8adaff"), (1, "#1a7ad8"), fx=44, fy=54))


@motif(35)
def laser_rifle(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#ffc24a"), (0.55, "#f06a22"), (1, "#8a1e10")))
    ink = "#14161c"
    cr.save()
    cr.translate(30, 31)
    cr.rotate(-0.18)
    # laser beam from the muzzle
    line(cr, [(29, -1.5), (40, -1.5)], ("#5af0ff", 0.4), 5)
    line(cr, [(29, -1.5), (40, -1.5)], "#e8ffff", 1.6)
    poly(cr, [(-30, -5), (-16, -8), (-12, -8), (-12, 4), (-17, 4), (-30, 9)])
    fill(cr, ink)
    rrect(cr, -14, -9, 32, 13, 2.5)
    fill(cr, ink)
    poly(cr, [(18, -6), (30, -4), (30, 1), (18, 2)])
    fill(cr, ink)
    rrect(cr, -6, -16, 16, 5, 2)
    fill(cr, ink)
    line(cr, [(-2, -12), (-2, -9)], ink, 2)
    line(cr, [(6, -12), (6, -9)], ink, 2)
    poly(cr, [(-6, 3), (0, 3), (-3, 14), (-9, 14)])
    fill(cr, ink)
    poly(cr, [(4, 3), (11, 3), (11, 11), (6, 11)])
    fill(cr, ink)
    for x in (-8, -2, 4, 10):
        line(cr, [(x, -5.5), (x + 3, -5.5)], "#5af0ff", 1.3)
    circle(cr, 9.8, -13.5, 1.4)
    fill(cr, "#5af0ff")
    glow(cr, 30, -1.5, 7, "#aaffff", 0.95)
    cr.restore()


@motif(36)
def robot_arm(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#5a606a"), (1, "#1c1e24")))
    cr.save()
    cr.rectangle(-2, 53, 64, 9)
    cr.clip()
    cr.rectangle(-2, 53, 64, 9)
    fill(cr, "#f6c21e")
    for x in range(-10, 70, 8):
        poly(cr, [(x, 62), (x + 4, 62), (x + 13, 53), (x + 9, 53)])
        fill(cr, "#141414")
    cr.restore()
    poly(cr, [(5, 60), (9, 50), (27, 50), (31, 60)])
    fill(cr, lg(0, 50, 0, 60, (0, "#5a646e"), (1, "#20262c")))
    yellow = "#f6b41e"
    A, B, C = (18, 47), (24, 20), (46, 28)
    for p, q, w in ((A, B, 8.5), (B, C, 7.5)):
        line(cr, [p, q], "#3a2a08", w + 2)
        line(cr, [p, q], yellow, w)
        line(cr, [(p[0] - 1.6, p[1] - 1.2), (q[0] - 1.6, q[1] - 1.2)], ("#fff0b0", 0.7), w * 0.25)
    cr.save()
    cr.translate(*C)
    cr.rotate(0.35)
    for s in (-1, 1):
        poly(cr, [(2, s * 2), (9, s * 6.5), (15, s * 3.5), (14, s * 1.6), (9, s * 3.8), (3, s * 0.5)])
        fill(cr, lg(0, 0, 0, s * 7, (0, "#eef2f6"), (1, "#8a949e")))
        poly(cr, [(2, s * 2), (9, s * 6.5), (15, s * 3.5), (14, s * 1.6), (9, s * 3.8), (3, s * 0.5)])
        stroke(cr, "#2a3038", 0.7)
    rrect(cr, -3, -5.5, 8, 11, 1.5)
    fill(cr, lg(0, -5.5, 0, 5.5, (0, "#d8e0e8"), (1, "#5a646e")))
    cr.restore()
    for p, r in ((A, 5.5), (B, 5.0), (C, 4.3)):
        circle(cr, p[0], p[1], r)
        fill(cr, "#2a3038")
        circle(cr, p[0], p[1], r * 0.45)
        fill(cr, "#b8c2cc")


def _runner(cr, ox, oy, s, c, flip=False):
    # joints of a runner leaning forward (to the right)
    j = dict(head=(8, -20), neck=(6, -14), hip=(0, 0), ka=(9, 6), fa=(7, 16), kb=(-6, 7),
             fb=(-14, 9), ea=(12, -9), ha=(17, -14), eb=(-3, -9), hb=(-8, -4))
    if flip:
        j.update(ka=(-3, 8), fa=(-10, 15), kb=(8, 5), fb=(13, 14), ea=(-1, -9), ha=(-6, -5),
                 eb=(10, -10), hb=(15, -15))

    def p(n):
        return (ox + j[n][0] * s, oy + j[n][1] * s)

    w = 4.4 * s
    for chain in (("neck", "hip"), ("hip", "ka", "fa"), ("hip", "kb", "fb"),
                  ("neck", "ea", "ha"), ("neck", "eb", "hb")):
        line(cr, [p(n) for n in chain], c, w if chain[0] == "hip" else w * 0.85)
    line(cr, [p("neck"), p("hip")], c, w * 1.3)
    circle(cr, *p("head"), 4.2 * s)
    fill(cr, c)


@motif(37)
def running_figures(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#e6fa7a"), (1, "#86c236")))
    for y, x0, x1 in ((22, 1, 9), (30, 0, 7), (38, 2, 8)):
        line(cr, [(x0, y), (x1, y)], ("#4a6a18", 0.6), 1.6)
    _runner(cr, 19, 34, 1.05, "#1a2410")
    _runner(cr, 43, 35, 0.95, "#1a2410", flip=True)
    line(cr, [(2, 54), (58, 54)], ("#4a6a18", 0.5), 1.2)


@motif(38)
def globe_of_lights(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#2aa4b0"), (1, "#06303a")))
    cx, cy, r = 30, 31, 23
    glow(cr, cx, cy, 30, "#ffc850", 0.35, mid=0.75)
    circle(cr, cx, cy, r)
    fill(cr, rg(cx, cy, r, (0, "#1a1e3a"), (0.85, "#0a0c1a"), (1, "#3a2a20"), fx=cx - 6, fy=cy - 8))
    circle(cr, cx, cy, r)
    stroke(cr, ("#ffd070", 0.7), 1.0)
    tilt = 0.35
    for lat in range(-75, 76, 15):
        for lon in range(0, 360, 18):
            la, lo = math.radians(lat), math.radians(lon + 9)
            x = math.cos(la) * math.sin(lo)
            y0 = math.sin(la)
            z0 = math.cos(la) * math.cos(lo)
            y = y0 * math.cos(tilt) - z0 * math.sin(tilt)
            z = y0 * math.sin(tilt) + z0 * math.cos(tilt)
            if z < -0.15:
                continue
            size = 0.7 + 1.1 * max(z, 0)
            glow(cr, cx + r * x, cy - r * y, size * 2.6, "#ffc040", 0.55 * (0.5 + 0.5 * z))
            circle(cr, cx + r * x, cy - r * y, size)
            fill(cr, ("#fff4c8", 0.5 + 0.5 * max(z, 0)))


@motif(39)
def spaceship_scene(cr):
    cr.translate(60, 0)
    cr.scale(-1, 1)           # drawn flying right, shown flying left
    ground(cr, lg(0, 0, 60, 60, (0, "#241248"), (1, "#0a0618")))
    stars(cr, 39, 22)
    glow(cr, 6, 58, 34, "#ff8a3a", 0.45)
    circle(cr, 6, 58, 22)
    fill(cr, rg(6, 58, 22, (0, "#ffc080"), (0.6, "#e0602a"), (1, "#7a2010"), fx=14, fy=44))
    cr.save()
    cr.translate(31, 28)
    cr.rotate(-0.62)
    for ln, w, c, a in ((26, 6, "#3ab8ff", 0.6), (18, 3.4, "#aaf0ff", 0.9), (10, 1.6, "#ffffff", 1)):
        poly(cr, [(-14, -w), (-14 - ln, 0), (-14, w)])
        fill(cr, lg(-14, 0, -14 - ln, 0, (0, (c, a)), (1, (c, 0))))
    for s in (-1, 1):
        poly(cr, [(2, s * 4), (-10, s * 15), (-15, s * 15), (-10, s * 4)])
        fill(cr, lg(0, 0, 0, s * 15, (0, "#dfe6ee"), (1, "#6a7888")))
    poly(cr, [(22, 0), (8, -5), (-14, -5.5), (-14, 5.5), (8, 5)])
    fill(cr, lg(0, -5.5, 0, 5.5, (0, "#ffffff"), (0.5, "#c8d2dc"), (1, "#5a6878")))
    poly(cr, [(22, 0), (8, -5), (-14, -5.5), (-14, 5.5), (8, 5)])
    stroke(cr, ("#1a2030", 0.8), 0.8)
    ellipse(cr, 9, -0.5, 5, 2.4)
    fill(cr, rg(9, -0.5, 5, (0, "#eaffff"), (1, "#2a9ad8")))
    cr.restore()


@motif(40)
def machine_interior(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#5e3e26"), (1, "#1e120a")))
    for x in range(-10, 70, 10):
        line(cr, [(x, 0), (x + 20, 60)], ("#000000", 0.15), 2.5)

    def pipe_h(y, h, x0, x1):
        cr.rectangle(x0, y, x1 - x0, h)
        fill(cr, lg(0, y, 0, y + h, (0, "#8a4a22"), (0.3, "#ffc89a"), (0.55, "#d07a40"),
                    (1, "#4a200a")))

    def pipe_v(x, w, y0, y1):
        cr.rectangle(x, y0, w, y1 - y0)
        fill(cr, lg(x, 0, x + w, 0, (0, "#8a4a22"), (0.3, "#ffc89a"), (0.55, "#d07a40"),
                    (1, "#4a200a")))

    pipe_v(40, 11, 8, 62)
    pipe_h(9, 11, -2, 46)
    rrect(cr, 38, 6, 15, 16, 4)
    fill(cr, lg(38, 0, 53, 0, (0, "#6a3a18"), (0.3, "#f0b07a"), (1, "#3a1806")))
    for y in (30, 48):
        rrect(cr, 38, y, 15, 4, 1)
        fill(cr, lg(38, 0, 53, 0, (0, "#5a646e"), (0.3, "#e8eef4"), (1, "#2a3038")))
    rrect(cr, 12, 7.5, 4, 14, 1)
    fill(cr, lg(0, 7, 0, 22, (0, "#5a646e"), (0.3, "#e8eef4"), (1, "#2a3038")))
    # pressure gauge
    circle(cr, 18, 42, 13)
    fill(cr, lg(6, 30, 30, 54, (0, "#f4f7fa"), (1, "#4a545e")))
    circle(cr, 18, 42, 10.5)
    fill(cr, rg(18, 42, 10.5, (0, "#ffffff"), (1, "#d8dde2")))
    for i in range(9):
        a = PI * 0.75 + i * PI * 1.5 / 8
        line(cr, [(18 + 7.5 * math.cos(a), 42 + 7.5 * math.sin(a)),
                  (18 + 9.5 * math.cos(a), 42 + 9.5 * math.sin(a))], "#2a3038", 1.0)
    line(cr, [(18, 42), (18 + 8 * math.cos(-0.5), 42 + 8 * math.sin(-0.5))], "#e0201a", 1.6)
    circle(cr, 18, 42, 1.8)
    fill(cr, "#2a3038")


@motif(41)
def two_rocket_flames(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#0a1430"), (1, "#000000")))
    for x in (17, 43):
        glow(cr, x, 34, 24, "#ff7a20", 0.4)
    for x in (17, 43):
        for w, ln, stops in ((9.5, 56, ((0, ("#ffe070", 1)), (0.35, ("#ff7a20", 0.9)),
                                        (1, ("#c02010", 0)))),
                             (5.5, 44, ((0, ("#ffffff", 1)), (0.5, ("#ffe070", 0.9)),
                                        (1, ("#ffb040", 0)))),
                             (2.5, 26, ((0, ("#e8f8ff", 1)), (1, ("#a8e0ff", 0))))):
            y0 = 13
            cr.move_to(x - w, y0)
            cr.curve_to(x - w, y0 + ln * 0.4, x - 1, y0 + ln * 0.8, x, y0 + ln)
            cr.curve_to(x + 1, y0 + ln * 0.8, x + w, y0 + ln * 0.4, x + w, y0)
            cr.close_path()
            fill(cr, lg(0, y0, 0, y0 + ln, *stops))
        poly(cr, [(x - 6, -2), (x + 6, -2), (x + 10, 13), (x - 10, 13)])
        fill(cr, lg(x - 10, 0, x + 10, 0, (0, "#3a424a"), (0.35, "#d8e0e8"), (1, "#2a3038")))
        rrect(cr, x - 10.5, 11.5, 21, 3, 1)
        fill(cr, "#5a646e")


@motif(42)
def planet_sun_flare(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#02102a"), (1, "#0e3e70")))
    stars(cr, 42, 10, area=(0, 0, 60, 30))
    cx, cy, r = 28, 96, 58
    glow(cr, cx, cy, r + 10, "#60fff0", 0.5, mid=0.85)
    circle(cr, cx, cy, r)
    fill(cr, rg(cx, cy, r, (0, "#062a2a"), (0.8, "#0e7a6e"), (0.95, "#3ad0b0"), (1, "#b0fff0")))
    sx, sy = 46, 16
    glow(cr, sx, sy, 24, "#ffe080", 0.8)
    ellipse(cr, sx, sy, 30, 1.3)
    fill(cr, rg(sx, sy, 30, (0, ("#ffffff", 1)), (1, ("#ffffff", 0))))
    spikes(cr, sx, sy, 12, 1.2, "#fff8d0", n=3, ang=0.4)
    circle(cr, sx, sy, 5.5)
    fill(cr, rg(sx, sy, 5.5, (0, "#ffffff"), (0.7, "#fffbe0"), (1, "#ffe080")))
    for t, rr, c in ((0.55, 3.5, "#80ffe0"), (0.85, 2.2, "#ffd080"), (1.2, 5, "#a0c0ff")):
        x, y = sx + (30 - sx) * t * 1.2, sy + (36 - sy) * t * 1.2
        circle(cr, x, y, rr)
        fill(cr, (c, 0.3))


@motif(43)
def stacked_rings(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#30103e"), (1, "#0c0414")))
    cr.rectangle(27, -2, 6, 64)
    fill(cr, lg(27, 0, 33, 0, (0, ("#ff9ae0", 0)), (0.5, ("#ff9ae0", 0.35)), (1, ("#ff9ae0", 0))))
    cols = ("#ffe070", "#ffb060", "#ff7a90", "#ff50c0", "#d050ff")
    for i, y in enumerate((11, 21, 31, 41, 51)):
        c = cols[i]
        rx = 22 - abs(i - 2) * 1.5
        ellipse(cr, 30, y, rx, 5)
        stroke(cr, (c, 0.25), 8)
        ellipse(cr, 30, y, rx, 5)
        stroke(cr, c, 3.2)
        ellipse(cr, 30, y, rx, 5)
        stroke(cr, ("#ffffff", 0.7), 1.0)


@motif(44)
def laboratory_flask(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#ffe88a"), (1, "#f0a838")))
    cr.move_to(24, 6)
    cr.line_to(24, 22)
    cr.line_to(9, 50)
    cr.curve_to(7.5, 53, 9, 56, 12.5, 56)
    cr.line_to(47.5, 56)
    cr.curve_to(51, 56, 52.5, 53, 51, 50)
    cr.line_to(36, 22)
    cr.line_to(36, 6)
    cr.close_path()
    flask = cr.copy_path()
    fill(cr, ("#ffffff", 0.55))
    cr.save()
    cr.append_path(flask)
    cr.clip()
    cr.rectangle(0, 34, 60, 30)
    fill(cr, lg(0, 34, 0, 56, (0, "#7af0a0"), (1, "#0e8a3e")))
    ellipse(cr, 30, 34, 16, 1.6)
    fill(cr, "#b8ffd0")
    for x, y, r in ((24, 46, 2.2), (33, 42, 1.6), (37, 50, 2.6), (28, 52, 1.3), (30, 29, 1.5),
                    (32, 22, 1.2)):
        circle(cr, x, y, r)
        stroke(cr, ("#ffffff", 0.85), 0.9)
    line(cr, [(25.5, 9), (25.5, 22), (13, 47)], ("#ffffff", 0.9), 1.6)
    cr.restore()
    cr.append_path(flask)
    stroke(cr, "#28485a", 2.0)
    rrect(cr, 21.5, 3.5, 17, 4, 1.5)
    fill(cr, "#28485a")


@motif(45)
def ringed_orbit(cr):
    ground(cr, rg(30, 30, 44, (0, "#2e2e78"), (1, "#08081e")))
    stars(cr, 45, 16)
    ang = -0.35

    def ring():
        ellipse(cr, 30, 31, 27, 7.5, ang)
        stroke(cr, ("#c89a50", 0.9), 4.5)
        ellipse(cr, 30, 31, 27, 7.5, ang)
        stroke(cr, "#fff0c0", 1.8)

    ring()
    circle(cr, 30, 31, 14)
    fill(cr, rg(30, 31, 14, (0, "#fff0c0"), (0.55, "#f0b050"), (1, "#8a4a10"), fx=25, fy=25))
    cr.save()
    circle(cr, 30, 31, 14)
    cr.clip()
    for dy in (-5, 1, 6):
        ellipse(cr, 30, 31 + dy, 16, 1.3, ang)
        fill(cr, ("#a0601a", 0.45))
    cr.restore()
    # the front half of the ring passes over the planet
    cr.save()
    cr.translate(30, 31)
    cr.rotate(ang)
    cr.rectangle(-30, 0, 60, 12)
    cr.restore()
    cr.clip()
    ring()
    cr.reset_clip()
    circle(cr, 52, 50, 3)
    fill(cr, rg(52, 50, 3, (0, "#ffffff"), (1, "#7a8494"), fx=51, fy=49))


@motif(46)
def golden_arch(cr):
    ground(cr, rg(30, 36, 44, (0, "#7a2012"), (1, "#1a0402")))
    glow(cr, 30, 36, 30, "#ffe8a0", 0.9, mid=0.3)
    spikes(cr, 30, 36, 26, 1.6, "#ffffff", n=4, ang=PI / 8)
    glow(cr, 30, 36, 8, "#ffffff", 1.0, mid=0.6)
    cr.move_to(6, 62)
    cr.line_to(6, 28)
    cr.arc(30, 28, 24, PI, 2 * PI)
    cr.line_to(54, 62)
    cr.line_to(43, 62)
    cr.line_to(43, 28)
    cr.arc_negative(30, 28, 13, 2 * PI, PI)
    cr.line_to(17, 62)
    cr.close_path()
    arch = cr.copy_path()
    fill(cr, lg(6, 0, 54, 0, (0, "#7a4a08"), (0.18, "#ffe88a"), (0.3, "#e0a020"),
                (0.5, "#fff0a0"), (0.7, "#c88a18"), (0.85, "#ffe070"), (1, "#6a3a06")))
    cr.append_path(arch)
    stroke(cr, "#3a1a02", 1.0)
    cr.arc(30, 28, 18.5, PI * 1.1, PI * 1.5)
    stroke(cr, ("#ffffff", 0.6), 1.2)


@motif(47)
def glowing_disc(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#42cccc"), (1, "#0e7a80")))
    glow(cr, 30, 30, 30, "#c0feff", 0.75, mid=0.45)
    circle(cr, 30, 30, 22)
    stroke(cr, ("#e0ffff", 0.6), 1.2)
    circle(cr, 30, 30, 16)
    fill(cr, rg(30, 30, 16, (0, "#ffffff"), (0.6, "#d0ffff"), (0.9, "#50e0f0"), (1, "#20a8c0")))
    circle(cr, 30, 30, 16)
    stroke(cr, "#ffffff", 1.3)
    circle(cr, 30, 30, 9)
    stroke(cr, ("#3cd6e6", 0.55), 1.4)


@motif(48)
def face_on_grid(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#eafaf0"), (1, "#9ad4b4")))
    for v in np.arange(0, 61, 7.5):
        line(cr, [(v, -2), (v, 62)], ("#2a8a60", 0.45), 0.8)
        line(cr, [(-2, v), (62, v)], ("#2a8a60", 0.45), 0.8)
    dark = "#0e3e46"
    cr.move_to(4, 62)
    cr.curve_to(6, 50, 14, 48, 23, 46)
    cr.line_to(37, 46)
    cr.curve_to(46, 48, 54, 50, 56, 62)
    cr.close_path()
    fill(cr, dark)
    cr.rectangle(24, 38, 12, 10)
    fill(cr, dark)
    ellipse(cr, 30, 25, 14, 18)
    fill(cr, rg(30, 22, 18, (0, "#1e6a70"), (1, dark)))
    c = "#5af8ff"
    pts = {"le": (24, 22), "re": (36, 22), "n": (30, 30), "ml": (25, 36), "mr": (35, 36),
           "f": (30, 12), "cl": (18, 28), "cr": (42, 28), "ch": (30, 41)}
    for a, b in (("le", "re"), ("le", "n"), ("re", "n"), ("n", "ml"), ("n", "mr"), ("ml", "mr"),
                 ("f", "le"), ("f", "re"), ("cl", "le"), ("cr", "re"), ("cl", "ml"),
                 ("cr", "mr"), ("ml", "ch"), ("mr", "ch")):
        line(cr, [pts[a], pts[b]], (c, 0.7), 0.8)
    for p in pts.values():
        glow(cr, p[0], p[1], 3.5, c, 0.8)
        circle(cr, p[0], p[1], 1.2)
        fill(cr, "#ffffff")


@motif(49)
def neon_head(cr):
    ground(cr, rg(30, 30, 44, (0, "#2a0c3a"), (1, "#04020a")))
    pts = []
    cr.move_to(42, 62)
    cr.curve_to(42, 54, 46, 50, 50, 42)
    cr.curve_to(56, 28, 52, 8, 34, 5)
    cr.curve_to(22, 3, 14, 10, 13, 20)
    cr.curve_to(12.5, 24, 12, 26, 8, 32)
    cr.curve_to(6, 35, 8, 36.5, 11, 37)
    cr.curve_to(10, 39, 11, 40, 12, 40.5)
    cr.curve_to(11, 42, 12, 44, 13, 45)
    cr.curve_to(12, 49, 16, 51, 22, 50)
    cr.curve_to(25, 50, 26, 54, 26, 62)
    path = cr.copy_path()
    for w, a in ((9, 0.12), (5, 0.25), (2.4, 1.0)):
        cr.append_path(path)
        stroke(cr, ("#ff3ad0", a), w)
    cr.append_path(path)
    stroke(cr, ("#ffe0f8", 0.9), 0.8)
    del pts
    for x, y, r in ((26, 24, 2.2),):
        glow(cr, x, y, 6, "#40e8ff", 0.9)
        circle(cr, x, y, r)
        fill(cr, "#c0faff")
    cr.move_to(34, 18)
    cr.curve_to(40, 20, 42, 28, 38, 34)
    stroke(cr, ("#40e8ff", 0.7), 1.2)


@motif(50)
def blue_green_cells(cr):
    ground(cr, "#0e5a48")
    rs = np.random.RandomState(50)
    for j in range(5):
        for i in range(5):
            x = i * 14 + (j % 2) * 7 - 3 + rs.randn() * 1.2
            y = j * 13 - 1 + rs.randn() * 1.2
            ellipse(cr, x, y, 7.4, 7.0, rs.rand() * PI)
            fill(cr, rg(x, y, 7.4, (0, "#eaffd8"), (0.55, "#7ae0a0"), (1, "#2a9a8a"),
                        fx=x - 2, fy=y - 2))
            nx, ny = x + rs.randn() * 1.2, y + rs.randn() * 1.2
            circle(cr, nx, ny, 2.4)
            fill(cr, "#14306e")
            circle(cr, nx - 0.7, ny - 0.7, 0.7)
            fill(cr, ("#ffffff", 0.7))


@motif(51)
def red_blood_cells(cr):
    ground(cr, rg(30, 30, 44, (0, "#6a0c16"), (1, "#220206")))
    for x, y, r, sq, a in ((44, 46, 15, 0.85, 0.4), (18, 20, 14, 0.8, -0.5), (47, 13, 9.5, 0.6, 0.9),
                           (14, 50, 10, 0.7, 0.2)):
        cr.save()
        cr.translate(x, y)
        cr.rotate(a)
        cr.scale(1, sq)
        circle(cr, 0, 0, r)
        fill(cr, rg(0, 0, r, (0, "#a8101e"), (0.35, "#c41828"), (0.75, "#ff5a64"), (1, "#b0101e")))
        circle(cr, 0, 0, r)
        stroke(cr, ("#4a0208", 0.8), 1.0)
        cr.arc(0, 0, r * 0.82, PI * 1.05, PI * 1.55)
        stroke(cr, ("#ffb0b0", 0.7), 1.4)
        cr.restore()


@motif(52)
def spiral_tunnel(cr):
    ground(cr, "#000000")
    cx, cy = 30, 30
    arms = 5
    b = 0.2
    for k in range(arms):
        ph = k * TAU / arms
        pts = []
        ts = np.arange(-10.0, 18.01, 0.1)
        for t in ts:
            r = 1.0 * math.exp(b * t)
            pts.append((cx + r * math.cos(t + ph), cy + r * math.sin(t + ph)))
        for t in ts[::-1]:
            r = 1.0 * math.exp(b * t)
            pts.append((cx + r * math.cos(t + ph + PI / arms), cy + r * math.sin(t + ph + PI / arms)))
        poly(cr, pts)
        fill(cr, rg(cx, cy, 42, (0, "#ffffff"), (0.25, "#6ae8f4"), (1, "#2a8ad8")))
    circle(cr, cx, cy, 44)
    fill(cr, rg(cx, cy, 44, (0, ("#000000", 1)), (0.08, ("#000000", 0.85)), (0.22, ("#000000", 0)),
                (1, ("#000000", 0))))


def _gear(cr, x, y, r, teeth, rot, light, dark):
    rin = r - 3.6
    pts = []
    for i in range(teeth):
        a = rot + i * TAU / teeth
        da = TAU / teeth
        for f, rr in ((-0.27, rin), (-0.17, r), (0.17, r), (0.27, rin)):
            pts.append((x + rr * math.cos(a + f * da), y + rr * math.sin(a + f * da)))
    poly(cr, pts)
    cr.new_sub_path()
    cr.arc_negative(x, y, r * 0.28, TAU, 0)
    fill(cr, lg(x - r, y - r, x + r, y + r, (0, light), (1, dark)))
    poly(cr, pts)
    stroke(cr, "#0a0e14", 0.9)
    circle(cr, x, y, r * 0.58)
    stroke(cr, ("#1e2834", 0.35), 1.4)
    circle(cr, x, y, r * 0.28)
    stroke(cr, "#1e2834", 0.9)


@motif(53)
def gears(cr):
    ground(cr, lg(0, 0, 0, 60, (0, "#24407a"), (1, "#0a1430")))
    _gear(cr, 23, 37, 19, 11, 0.0, "#ffffff", "#6a7886")
    _gear(cr, 44, 17, 13, 8, 0.2, "#fff0a0", "#b07a10")


@motif(54)
def wireframe_funnel(cr):
    ground(cr, rg(30, 24, 44, (0, "#0a2a3c"), (1, "#000408")))
    c = "#5af0ff"
    n = 9
    rings = []
    for i in range(n):
        t = i / (n - 1)
        y = 8 + t * 46
        rx = 2.5 + 25.5 * (1 - t) ** 2.2
        rings.append((y, rx, rx * 0.28))
    glow(cr, 30, 54, 12, c, 0.6)
    for m in range(14):
        a = m * TAU / 14
        pts = [(30 + rx * math.cos(a), y + ry * math.sin(a)) for y, rx, ry in rings]
        line(cr, pts, (c, 0.55), 0.8)
    for i, (y, rx, ry) in enumerate(rings):
        ellipse(cr, 30, y, rx, ry)
        stroke(cr, (c, 0.25), 3.0)
        ellipse(cr, 30, y, rx, ry)
        stroke(cr, "#b0faff", 1.1)


# ---------------------------------------------------------------- plain squares

PLAIN = {
    55: ("#ff5a60", "#d0182a", "#6a0810"),   # red
    56: ("#f0b878", "#c07838", "#5a300e"),   # orange-brown
    57: ("#7ae07a", "#2e9a3a", "#0e4a16"),   # green
    58: ("#9a8cff", "#5a4ac8", "#24186a"),   # blue-violet
}
PLAIN_GREY = ("#c4c4c4", "#8c8c8c", "#3e3e3e")


def plain_square(cr, light, mid, dark):
    ground(cr, lg(0, 0, 0, 60, (0, light), (0.45, mid), (1, dark)))
    glow(cr, 30, 64, 30, light, 0.45, mid=0.5)


for _k, _c in PLAIN.items():
    MOTIFS[_k] = (lambda c: (lambda cr: plain_square(cr, *c)))(_c)


# ---------------------------------------------------------------- rendering


def _to_array(surface):
    surface.flush()
    h, w = surface.get_height(), surface.get_width()
    buf = np.ndarray(shape=(h, surface.get_stride() // 4, 4), dtype=np.uint8,
                     buffer=surface.get_data())
    bgra = buf[:, :w, :].astype(np.float64)
    return bgra[..., [2, 1, 0, 3]] / 255.0        # premultiplied RGBA, 0..1


def _blur(a, sigma):
    r = int(math.ceil(sigma * 3))
    xs = np.arange(-r, r + 1, dtype=np.float64)
    k = np.exp(-xs * xs / (2 * sigma * sigma))
    k /= k.sum()
    p = np.pad(a, r)
    out = np.zeros_like(p)
    for i, kv in enumerate(k):
        out[:, r:-r] += kv * p[:, i:i + p.shape[1] - 2 * r]
    p2 = out[:, r:-r]
    p2 = np.pad(p2, ((r, r), (0, 0)))
    out = np.zeros((a.shape[0], a.shape[1]))
    for i, kv in enumerate(k):
        out += kv * p2[i:i + a.shape[0], :]
    return out


def render(paint, size=TILE):
    """Draws one framed tile (or the icon) and returns straight RGBA uint8."""
    hi = size * SS
    unit = hi / TILE                 # hi-res pixels per tile pixel
    bx, by, bw, bh = BODY
    ix, iy, iw, ih = INNER

    # the soft shadow: the body's outline, moved down-right and blurred
    mask = cairo.ImageSurface(cairo.FORMAT_ARGB32, hi, hi)
    m = cairo.Context(mask)
    m.scale(unit, unit)
    rrect(m, bx + 0.9, by + 1.4, bw, bh, BODY_R)
    m.set_source_rgba(0, 0, 0, 1)
    m.fill()
    a = _to_array(mask)[..., 3]
    shadow = 0.62 * _blur(a, 0.95 * unit)

    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, hi, hi)
    cr = cairo.Context(surf)
    cr.set_antialias(cairo.ANTIALIAS_GOOD)
    cr.scale(unit, unit)

    # silver frame
    rrect(cr, bx, by, bw, bh, BODY_R)
    src(cr, lg(bx, by, bx + bw, by + bh, (0, "#fbfcfd"), (0.3, "#dfe4e9"), (0.5, "#b4bcc4"),
               (0.68, "#d3d9df"), (1, "#7e8892")))
    cr.fill()
    rrect(cr, bx + 0.9, by + 0.9, bw - 1.8, bh - 1.8, BODY_R - 0.9)
    src(cr, lg(bx, by, bx + bw * 0.6, by + bh * 0.6, (0, ("#ffffff", 0.95)), (1, ("#ffffff", 0))))
    cr.set_line_width(0.9)
    cr.stroke()
    rrect(cr, bx + 0.4, by + 0.4, bw - 0.8, bh - 0.8, BODY_R - 0.4)
    src(cr, ("#46505a", 0.75))
    cr.set_line_width(0.8)
    cr.stroke()
    # light lip just outside the picture window, bottom right
    rrect(cr, ix - 0.8, iy - 0.8, iw + 1.6, ih + 1.6, INNER_R + 0.8)
    src(cr, lg(ix, iy, ix + iw, iy + ih, (0, ("#5a646e", 0.9)), (0.55, ("#8a949e", 0.5)),
               (1, ("#ffffff", 0.9))))
    cr.fill()

    # the picture
    cr.save()
    rrect(cr, ix, iy, iw, ih, INNER_R)
    cr.clip()
    cr.save()
    cr.translate(ix, iy)
    paint(cr)
    cr.restore()
    # glossy sheen over the upper part
    ellipse(cr, ix + iw * 0.5, iy - ih * 0.12, iw * 0.78, ih * 0.58)
    src(cr, lg(0, iy, 0, iy + ih * 0.46, (0, ("#ffffff", 0.42)), (0.6, ("#ffffff", 0.16)),
               (1, ("#ffffff", 0.07))))
    cr.fill()
    # a touch of inner shade along the top and left edges
    rrect(cr, ix, iy, iw, ih, INNER_R)
    src(cr, lg(ix, iy, ix + iw, iy + ih, (0, ("#000000", 0.45)), (0.5, ("#000000", 0.1)),
               (1, ("#000000", 0.2))))
    cr.set_line_width(1.6)
    cr.stroke()
    cr.restore()
    rrect(cr, ix, iy, iw, ih, INNER_R)
    src(cr, ("#2a323a", 0.85))
    cr.set_line_width(0.6)
    cr.stroke()

    fg = _to_array(surf)
    out = fg.copy()
    out[..., 3] = fg[..., 3] + shadow * (1 - fg[..., 3])
    sh = np.array(col("#0e1620")[:3])
    for c in range(3):
        out[..., c] = fg[..., c] + sh[c] * shadow * (1 - fg[..., 3])
    return downsample(out, size)


def downsample(hi, size, ss=SS):
    """A premultiplied picture drawn `ss` times larger, averaged down to
    size x size and returned as straight RGBA uint8."""
    out = hi.reshape(size, ss, size, ss, 4).mean(axis=(1, 3))
    alpha = out[..., 3]
    rgb = np.zeros_like(out[..., :3])
    nz = alpha > 1e-6
    rgb[nz] = out[..., :3][nz] / alpha[nz][:, None]
    res = np.zeros((size, size, 4), dtype=np.uint8)
    res[..., :3] = np.clip(np.round(rgb * 255), 0, 255).astype(np.uint8)
    res[..., 3] = np.clip(np.round(alpha * 255), 0, 255).astype(np.uint8)
    res[res[..., 3] == 0, :3] = 0
    return res


def to_grey(rgba):
    """Luminance of the picture, alpha kept."""
    f = rgba[..., :3].astype(np.float64)
    y = np.round(0.299 * f[..., 0] + 0.587 * f[..., 1] + 0.114 * f[..., 2])
    out = rgba.copy()
    out[..., 0] = out[..., 1] = out[..., 2] = np.clip(y, 0, 255).astype(np.uint8)
    return out


def main():
    os.makedirs(TILE_DIR, exist_ok=True)
    grey_plain = to_grey(render(lambda cr: plain_square(cr, *PLAIN_GREY)))
    for k in range(1, 59):
        img = render(MOTIFS[k])
        inter = k in INTERLACED_KINDS
        write_png(os.path.join(TILE_DIR, "kind_%02d.png" % k), img, interlace=inter)
        if k >= 55:
            # one plain grey square for all four; the first one is stored interlaced
            write_png(os.path.join(TILE_DIR, "grey_%02d.png" % k), grey_plain, interlace=(k == 55))
        else:
            write_png(os.path.join(TILE_DIR, "grey_%02d.png" % k), to_grey(img))
    icon = render(lambda cr: pale_face(cr, detail=True), size=215)
    write_png(ICON_PATH, icon)


if __name__ == "__main__":
    main()
