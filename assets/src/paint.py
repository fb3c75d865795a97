"""The drawing every interface image is made of: the palette, image helpers
and the pieces several images share (a glossy panel, a cyan line, engraved
lettering), and saving an image into assets/images.

Internally an image is a float32 array (H, W, 4) of premultiplied RGBA in
0..1; shapes are drawn with cairo, soft effects (shadows, glows, outlines)
are made with numpy, and text masks come from FreeType through PIL. Nothing
here draws a whole image: ui.py, portrait.py, wide.py and words.py do.
"""

import math
import os

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont

from pngwrite import write_png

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


