"""The pictures of tile kinds 49 to 58, 55 to 58 the plain squares
(tiles.py draws them): each motif paints the picture window in units 0..60,
clipped to it, and registers itself in tile_paint.MOTIFS under its kind.
"""

import math

import numpy as np

from tile_paint import MOTIFS, PI, TAU, circle, ellipse, fill, glow, ground, lg, line, motif, poly, rg, stroke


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


