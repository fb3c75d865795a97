"""What every tile is drawn with: its size and outline, the colours and
gradients, the shapes (circles, blobs, polygons, glows, neon lines, stars)
in the picture window's units 0..60, and MOTIFS, where each tile kind's
picture is registered (tile_motifs_1.py to tile_motifs_4.py) for tiles.py
to draw.
"""

import math

import cairo
import numpy as np

SS = 4                 # supersampling factor
TILE = 72              # tile size in pixels
BODY = (1.0, 1.0, 68.0, 68.0)   # the framed square, in tile pixels
BODY_R = 9.0
INNER = (5.0, 5.0, 60.0, 60.0)  # the picture window (motif units 0..60)
INNER_R = 5.5
PI = math.pi
TAU = 2 * math.pi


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


