"""The pictures of tile kinds 1 to 16 (tiles.py draws them): each motif paints
the picture window in units 0..60, clipped to it, and registers itself in
tile_paint.MOTIFS under its kind.
"""

import math

import cairo
import numpy as np

from tile_paint import (PI, TAU, blob, circle, ellipse, fill, glow, ground, lg, line, motif, neon, poly, rg,
                        rrect, shade_ball, spikes, src, stars, stroke)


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
