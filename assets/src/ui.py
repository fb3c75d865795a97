"""Draws every interface image of the game: background, panels, control bar,
buttons, pointer, markers, banner, digits, heart and the shuffle burst.

Run from this directory with Debian's Python (numpy, pycairo, PIL):

    cd assets/src && /usr/bin/python3 ui.py

Everything is drawn from code with fixed seeds, so running it twice writes
byte-identical files. Text uses DejaVu Sans from fonts-dejavu-core.

Internally an image is a float32 array (H, W, 4) of premultiplied RGBA in
0..1; shapes are drawn with cairo, soft effects (shadows, glows, outlines)
are made with numpy, and text masks come from FreeType through PIL.
"""

import math
import os
import random

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from pngwrite import write_png
from words import WORDED_IMAGES, draw_english

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "images"))
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
FONT_BOOK = os.path.join(FONT_DIR, "DejaVuSans.ttf")

# Palette
TEAL = "#128C8C"
TEAL_DARK = "#0B5E62"
CYAN = "#3CD6E6"
CYAN_LIGHT = "#A8F4FC"


def rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    a, b = rgb(a) if isinstance(a, str) else a, rgb(b) if isinstance(b, str) else b
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---------------------------------------------------------------------------
# Image helpers (premultiplied float RGBA)

def new(w, h):
    return np.zeros((h, w, 4), np.float32)


def over(dst, src, x=0, y=0, opacity=1.0):
    """Composites src over dst in place, src's top left corner at (x, y)."""
    H, W = dst.shape[:2]
    h, w = src.shape[:2]
    x0, y0, x1, y1 = max(x, 0), max(y, 0), min(x + w, W), min(y + h, H)
    if x0 >= x1 or y0 >= y1:
        return dst
    s = src[y0 - y:y1 - y, x0 - x:x1 - x] * opacity
    d = dst[y0:y1, x0:x1]
    d *= (1.0 - s[..., 3:4])
    d += s
    return dst


def paint(mask, color, alpha=1.0):
    """A layer of colour (a hex string, an RGB tuple or an (H, W, 3) array)
    through a mask (H, W) in 0..1."""
    h, w = mask.shape
    a = np.clip(mask * alpha, 0.0, 1.0).astype(np.float32)
    if isinstance(color, str):
        color = rgb(color)
    col = np.broadcast_to(np.asarray(color, np.float32), (h, w, 3))
    out = np.empty((h, w, 4), np.float32)
    out[..., :3] = col * a[..., None]
    out[..., 3] = a
    return out


def vgrad(w, h, stops, y0=0.0, y1=None):
    """(H, W, 3) vertical colour gradient; stops are (t, colour) from y0 to y1."""
    if y1 is None:
        y1 = h
    ys = (np.arange(h, dtype=np.float32) + 0.5 - y0) / max(y1 - y0, 1e-6)
    ys = np.clip(ys, 0.0, 1.0)
    ts = [s[0] for s in stops]
    cols = np.array([rgb(s[1]) if isinstance(s[1], str) else s[1] for s in stops], np.float32)
    out = np.empty((h, 3), np.float32)
    for c in range(3):
        out[:, c] = np.interp(ys, ts, cols[:, c])
    return np.broadcast_to(out[:, None, :], (h, w, 3)).copy()


def cairo_surface(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return surf, cairo.Context(surf)


def from_surface(surf):
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    buf = np.frombuffer(surf.get_data(), np.uint8).reshape(h, stride)[:, :w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.float32) / 255.0
    return bgra[..., [2, 1, 0, 3]].copy()  # little-endian BGRA -> RGBA


def draw(w, h, fn, antialias=True):
    """Runs fn(ctx) on a fresh transparent surface; returns the layer."""
    surf, ctx = cairo_surface(w, h)
    if not antialias:
        ctx.set_antialias(cairo.ANTIALIAS_NONE)
    fn(ctx)
    return from_surface(surf)


def mask_of(w, h, fn, antialias=True):
    """Runs fn(ctx) with an opaque white source; returns the coverage mask."""
    def wrapped(ctx):
        ctx.set_source_rgba(1, 1, 1, 1)
        fn(ctx)
    return draw(w, h, wrapped, antialias)[..., 3]


def _kernel(sigma):
    r = max(1, int(math.ceil(sigma * 3)))
    k = np.exp(-0.5 * (np.arange(-r, r + 1, dtype=np.float64) / sigma) ** 2)
    return (k / k.sum()).astype(np.float32)


def blur(a, sigma):
    """Separable gaussian blur of a 2-D array or of every channel of a layer."""
    if sigma <= 0:
        return a.copy()
    k = _kernel(sigma)
    r = len(k) // 2
    if a.ndim == 3:
        return np.stack([blur(a[..., c], sigma) for c in range(a.shape[2])], axis=2)
    p = np.pad(a, ((r, r), (r, r)))
    tmp = np.zeros((p.shape[0], a.shape[1]), np.float32)
    for i, kv in enumerate(k):
        tmp += kv * p[:, i:i + a.shape[1]]
    out = np.zeros(a.shape, np.float32)
    for i, kv in enumerate(k):
        out += kv * tmp[i:i + a.shape[0], :]
    return out


def shift(a, dx, dy):
    """Moves a 2-D array by whole pixels, filling with zeros."""
    out = np.zeros_like(a)
    h, w = a.shape[:2]
    xs0, xs1 = max(0, -dx), min(w, w - dx)
    ys0, ys1 = max(0, -dy), min(h, h - dy)
    if xs0 < xs1 and ys0 < ys1:
        out[ys0 + dy:ys1 + dy, xs0 + dx:xs1 + dx] = a[ys0:ys1, xs0:xs1]
    return out


def dilate(m, r):
    out = m.copy()
    ri = int(math.floor(r))
    for dy in range(-ri, ri + 1):
        for dx in range(-ri, ri + 1):
            if (dx or dy) and dx * dx + dy * dy <= r * r + 1e-6:
                np.maximum(out, shift(m, dx, dy), out=out)
    return out


def erode(m, r):
    """Shrinks a mask; everything outside the image counts as empty."""
    p = int(math.ceil(r)) + 1
    padded = np.pad(m, p)
    return (1.0 - dilate(1.0 - padded, r))[p:-p, p:-p]


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def rr_mask(w, h, x, y, rw, rh, r):
    return mask_of(w, h, lambda c: (rounded_rect(c, x, y, rw, rh, r), c.fill()))


def text_mask(w, h, text, size, cx, baseline, font=FONT_BOLD, tracking=0.0):
    """Coverage mask of a line of text centred on cx with its baseline at
    the given y. With tracking, letters are placed one by one. font is a
    file or a loaded font (whose own size then counts)."""
    f = font if isinstance(font, ImageFont.FreeTypeFont) else ImageFont.truetype(font, size)
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    if tracking == 0:
        d.text((cx, baseline), text, font=f, fill=255, anchor="ms")
    else:
        adv = [f.getlength(ch) for ch in text]
        total = sum(adv) + tracking * (len(text) - 1)
        x = cx - total / 2.0
        for ch, a in zip(text, adv):
            d.text((round(x), baseline), ch, font=f, fill=255, anchor="ls")
            x += a + tracking
    return np.asarray(img, np.float32) / 255.0


def to_rgba8(img):
    a = img[..., 3]
    safe = np.where(a > 1e-6, a, 1.0)
    col = np.clip(img[..., :3] / safe[..., None], 0.0, 1.0)
    out = np.empty(img.shape, np.uint8)
    a8 = np.clip(np.rint(a * 255.0), 0, 255).astype(np.uint8)
    out[..., :3] = np.rint(col * 255.0).astype(np.uint8)
    out[..., 3] = a8
    out[a8 == 0] = 0
    return out


def save(name, img, interlace=False):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, to_rgba8(img), interlace=interlace)


# ---------------------------------------------------------------------------
# Shared pieces

def glossy_panel(w, h, inset, radius, top, bottom, shadow=0.35, rim="#4E5B68",
                 body_alpha=1.0):
    """A rounded blue-grey panel with a soft shadow, dark rim and a light
    inner edge. inset = (left, top, right, bottom) margins of the body."""
    l, t, r, b = inset
    bw, bh = w - l - r, h - t - b
    img = new(w, h)
    sh = blur(rr_mask(w, h, l + 0.5, t + 1.5, bw, bh, radius), 1.6)
    over(img, paint(sh, "#1C2630", shadow))

    def body(ctx):
        rounded_rect(ctx, l, t, bw, bh, radius)
        g = cairo.LinearGradient(0, t, 0, t + bh)
        g.add_color_stop_rgba(0, *rgb(top), body_alpha)
        g.add_color_stop_rgba(1, *rgb(bottom), body_alpha)
        ctx.set_source(g)
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(rim), 0.85)
        ctx.set_line_width(1.0)
        ctx.stroke()
        # light inner edge, strongest along the top
        rounded_rect(ctx, l + 1.5, t + 1.5, bw - 3, bh - 3, radius - 1.5)
        g = cairo.LinearGradient(0, t, 0, t + bh)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.75)
        g.add_color_stop_rgba(0.35, 1, 1, 1, 0.18)
        g.add_color_stop_rgba(1, 1, 1, 1, 0.08)
        ctx.set_source(g)
        ctx.set_line_width(1.0)
        ctx.stroke()
    over(img, draw(w, h, body))
    return img


def cyan_line(img, x0, x1, y, width=2.0):
    """A thin glowing cyan line, fading out at both ends."""
    h, w = img.shape[:2]

    def line(ctx):
        g = cairo.LinearGradient(x0, 0, x1, 0)
        c = rgb(CYAN)
        g.add_color_stop_rgba(0.0, *c, 0.0)
        g.add_color_stop_rgba(0.12, *c, 1.0)
        g.add_color_stop_rgba(0.88, *c, 1.0)
        g.add_color_stop_rgba(1.0, *c, 0.0)
        ctx.set_source(g)
        ctx.rectangle(x0, y - width / 2.0, x1 - x0, width)
        ctx.fill()
    layer = draw(w, h, line)
    over(img, blur(layer, 2.0), opacity=0.8)
    over(img, layer)
    core = draw(w, h, lambda c: (c.set_source_rgba(1, 1, 1, 0.55),
                                 c.rectangle(x0 + (x1 - x0) * 0.2, y - width / 2.0,
                                             (x1 - x0) * 0.6, width / 2.0), c.fill()))
    over(img, core)


def engraved_text(img, mask, top_col, bottom_col, y0, y1, outline=None, highlight=0.6,
                  shadow=0.0):
    """Teal lettering with a light line below (engraved look)."""
    h, w = mask.shape
    if shadow:
        over(img, paint(blur(shift(mask, 1, 2), 1.2), "#10202A", shadow))
    if highlight:
        over(img, paint(shift(mask, 0, 1), "#FFFFFF", highlight))
    if outline:
        over(img, paint(dilate(mask, 1.0), outline[0], outline[1]))
    over(img, paint(mask, vgrad(w, h, [(0, top_col), (1, bottom_col)], y0, y1)))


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


# ---------------------------------------------------------------------------
# 107/108 control bar panels, 125 banner

def make_bar(labels, H=130, baseline=110, lettering=None):
    """A control bar panel with the labels under its four buttons: 130 high
    on the landscape screen, lower on the portrait one, where two of them
    stand one above the other. lettering (words.Lettering) sets a label
    that is too wide for its place smaller or tighter."""
    from words import LABEL_WIDTH, Lettering
    lettering = lettering or Lettering()
    W = 427
    img = glossy_panel(W, H, (1, 1, 2, 3), 14, "#C6D0DA", "#95A2B0")
    cyan_line(img, 14, W - 15, 4.0)
    for text, cx in labels:
        font, tracking = lettering.fit(text, 12, LABEL_WIDTH)
        m = text_mask(W, H, text, 12, cx, baseline, font=font, tracking=tracking)
        engraved_text(img, m, "#16A2A2", "#0C6E70", baseline - 10, baseline, highlight=0.7)
    return img


def make_banner(text="CONGRATULATIONS", lettering=None):
    from words import BANNER_WIDTH, Lettering
    lettering = lettering or Lettering()
    W, H = 427, 92
    img = glossy_panel(W, H, (2, 2, 3, 5), 16, "#E2E9F0", "#A9B7C5", shadow=0.45)
    cyan_line(img, 16, W - 17, 5.5, 2.4)
    font, tracking = lettering.fit(text, 31, BANNER_WIDTH)
    m = text_mask(W, H, text, 31, W // 2, 62, font=font, tracking=tracking)
    ys = np.nonzero(m.max(axis=1) > 0)[0]
    engraved_text(img, m, "#3CC8CA", "#0A6468", ys[0], ys[-1] + 1,
                  outline=("#0A4A50", 0.55), highlight=0.8, shadow=0.35)
    gl = m.copy()
    gl[(ys[0] + ys[-1]) // 2:, :] = 0
    over(img, paint(gl, "#FFFFFF", 0.2))
    # a faint cyan underline glow
    cyan_line(img, 90, W - 90, 76.0, 1.2)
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


# ---------------------------------------------------------------------------

def main():
    save("pointer.png", make_pointer())
    save("hover.png", make_hover())
    save("background.png", make_background(), interlace=True)
    save("panel.png", make_panel())
    save("close.png", make_close())
    # the images with words, drawn in English (words.py lists them; the
    # portrait screen's are portrait.py's)
    for file, _, interlace, _ in WORDED_IMAGES:
        if file.count("/") == 1:
            save(os.path.relpath(file, "images"), draw_english(file), interlace=interlace)
    W = 70
    icons = {
        "random": icon_random(W),
        "shuffle": icon_shuffle(W),
        "next": icon_next(W),
        "restart": icon_restart(W),
    }
    for name, m in icons.items():
        save("button_%s.png" % name, make_button(m, True))
        save("button_%s_pressed.png" % name, make_button(m, False))
    save("button_sound_on.png", make_button(icon_sound(W, True), True))
    save("button_sound_off.png", make_button(icon_sound(W, False), False))
    save("button_differences.png", make_button(icon_bulb(W, True), True))
    save("button_differences_full.png", make_button(icon_bulb(W, False), False))
    save("button_field.png", plate(blank=True))
    save("button_level.png", make_level(True))
    save("button_level_pressed.png", make_level(False))
    save("arrow.png", make_arrow())
    down = make_marker_down()
    save("marker_down.png", down)
    save("marker_up.png", rot90(down, 2))
    save("marker_left.png", rot90(down, -1))
    save("marker_right.png", rot90(down, 1))
    for i, frame in enumerate(make_burst_frames()):
        save(os.path.join("shuffle", "burst_%02d.png" % i), frame)
    for d in range(10):
        save("digit_%d.png" % d, make_digit(d))
    save("heart.png", make_heart())


if __name__ == "__main__":
    main()
