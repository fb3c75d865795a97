"""The pictures of tile kinds 33 to 48 (tiles.py draws them): each motif paints
the picture window in units 0..60, clipped to it, and registers itself in
tile_paint.MOTIFS under its kind.
"""

import math

import numpy as np

from tile_paint import (PI, circle, ellipse, fill, glow, ground, lg, line, motif, poly, rg, rrect, spikes,
                        stars, stroke)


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
