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
in colour and in grey. The outline is drawn here; the shapes and colours
are tile_paint.py's, each kind's picture is in tile_motifs_1.py to
tile_motifs_4.py.
"""

import math
import os

import cairo
import numpy as np

import tile_motifs_1
import tile_motifs_2
import tile_motifs_3
import tile_motifs_4
from pngwrite import write_png
from tile_motifs_1 import pale_face
from tile_motifs_4 import PLAIN_GREY, plain_square
from tile_paint import BODY, BODY_R, INNER, INNER_R, MOTIFS, SS, TILE, col, ellipse, lg, rrect, src

HERE = os.path.dirname(os.path.abspath(__file__))
TILE_DIR = os.path.join(HERE, "..", "images", "tiles")
ICON_PATH = os.path.join(HERE, "..", "images", "icon.png")

INTERLACED_KINDS = (55, 56, 57, 58)
# The modules of the kinds' pictures: each registers its kinds in MOTIFS as
# it is imported.
MOTIF_MODULES = (tile_motifs_1, tile_motifs_2, tile_motifs_3, tile_motifs_4)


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
