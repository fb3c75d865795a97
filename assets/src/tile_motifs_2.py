"""The pictures of tile kinds 17 to 32 (tiles.py draws them): each motif paints
the picture window in units 0..60, clipped to it, and registers itself in
tile_paint.MOTIFS under its kind.
"""

import math

import cairo
import numpy as np

from tile_paint import (PI, TAU, blob, circle, ellipse, fill, glow, ground, lg, line, motif, neon, poly, rg,
                        rrect, shade_ball, spikes, src, stars, stroke, text)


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
