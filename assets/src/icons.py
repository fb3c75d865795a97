#!/usr/bin/env python3
"""Draws the application icon for the desktop's icon theme, once for each
size the hicolor theme lists: 16, 24, 32, 48, 64, 128 and 256 pixels, and
the icons of the browser version, which a phone puts on its home screen.

    cd assets/src && /usr/bin/python3 icons.py

Writes assets/icons/hicolor/NxN/apps/io.github.quarvel.Quarvel.png, and the
same seven pictures in one Windows icon file, assets/icons/quarvel.ico, that
the Windows build compiles into quarvel.exe. Each size is drawn from the same
pale face as the window's icon (tiles.py), at that size, not scaled down from
another picture:

- 48 pixels and up: the framed tile of the window's icon, its lashes from
  128 up (below that they would be a grey smear);
- 32 pixels and less: the frame snapped to whole pixels with no drop shadow
  (a blurred shadow a pixel wide only muddies the edge), and the face in its
  bold form (tiles.pale_face with bold=True): no soft shading, heavier eye,
  brow and lips, so that the eye still reads at 16 pixels.

The browser version's icons go to assets/icons/web/:
- icon-192.png and icon-512.png: the framed tile, as on the desktop;
- icon-maskable-512.png and apple-touch-icon.png (180): the face alone,
  filling the whole square with no transparent pixel, because the phone cuts
  its own shape out of it (a circle, a rounded square); everything that
  matters (the eye and the brow) lies inside the middle circle of 80 % of
  the side that every such shape keeps.

Same bytes on every run: no randomness, no timestamps.
"""

import os
import struct

import cairo
import numpy as np

from pngwrite import png_bytes, write_png
from tile_motifs_1 import pale_face
from tile_paint import TILE, lg, rrect, src
from tiles import _to_array, downsample, render

HERE = os.path.dirname(os.path.abspath(__file__))
ICON_DIR = os.path.normpath(os.path.join(HERE, "..", "icons", "hicolor"))
ICO_PATH = os.path.normpath(os.path.join(HERE, "..", "icons", "quarvel.ico"))
WEB_DIR = os.path.normpath(os.path.join(HERE, "..", "icons", "web"))
APP_ID = "io.github.quarvel.Quarvel"
SIZES = (16, 24, 32, 48, 64, 128, 256)
SMALL = 32      # this size and below use the bold, pixel-snapped form
SS = 8          # supersampling of the small forms
# The part of the face's 60-unit square shown at the small sizes (x, y,
# side): closer in as the icon shrinks, so that the eye keeps a few pixels.
VIEW = {16: (2.0, 8.0, 48.0), 24: (1.0, 5.0, 54.0), 32: (0.0, 0.0, 60.0)}


def small_icon(size):
    """The icon for `size` <= 32: a silver frame of whole pixels around the
    bold face, filling the square. Returns straight RGBA uint8."""
    hi = size * SS
    px = SS                                   # one output pixel in hi-res units
    frame = 1 if size < 24 else 2             # frame width in output pixels
    radius = size * 0.16
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, hi, hi)
    cr = cairo.Context(surf)
    cr.set_antialias(cairo.ANTIALIAS_GOOD)
    cr.scale(px, px)

    # silver frame: light at the top left, darker at the bottom right
    rrect(cr, 0, 0, size, size, radius)
    src(cr, lg(0, 0, size, size, (0, "#f4f6f8"), (0.5, "#b8c0c8"), (1, "#6e7882")))
    cr.fill()

    # the picture: the face's view fitted to the window
    w = size - 2 * frame
    vx, vy, side = VIEW[size]
    cr.save()
    rrect(cr, frame, frame, w, w, max(radius - frame, 0.5))
    cr.clip()
    cr.translate(frame, frame)
    cr.scale(w / side, w / side)
    cr.translate(-vx, -vy)
    pale_face(cr, bold=True)
    cr.restore()

    # a dark hairline round the whole icon, so it stands on light panels too
    rrect(cr, 0.25, 0.25, size - 0.5, size - 0.5, radius - 0.25)
    src(cr, ("#2a323a", 0.8))
    cr.set_line_width(0.5)
    cr.stroke()

    return downsample(_to_array(surf), size, SS)


def icon(size):
    if size <= SMALL:
        return small_icon(size)
    return render(lambda cr: pale_face(cr, detail=size >= 128), size=size)


def ico_bytes(images):
    """A Windows .ico holding each (RGBA uint8) square picture of `images`:
    the 256-pixel one as PNG (as Windows stores that size), the smaller ones
    as 32-bit bitmaps with alpha, which every Windows version and every
    resource tool reads, each with its 1-bit mask (set where alpha is 0)."""
    entries = []
    for rgba in images:
        size = rgba.shape[0]
        if size >= 256:
            data = png_bytes(rgba)
        else:
            bgra = rgba[::-1, :, [2, 1, 0, 3]]                 # bottom-up rows, BGRA
            mask = np.packbits(bgra[:, :, 3] == 0, axis=1)     # 1 bit a pixel, MSB first
            stride = (size + 31) // 32 * 4                     # rows padded to 32 bits
            mask = np.pad(mask, ((0, 0), (0, stride - mask.shape[1])))
            header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                                 size * size * 4 + mask.size, 0, 0, 0, 0)
            data = header + bgra.tobytes() + mask.tobytes()
        entries.append((size, data))
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, data in entries:
        side = size % 256                                      # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in entries)


def full_bleed_icon(size):
    """The face filling the square edge to edge, opaque everywhere."""
    hi = size * SS
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, hi, hi)
    cr = cairo.Context(surf)
    cr.set_antialias(cairo.ANTIALIAS_GOOD)
    cr.scale(hi / 60.0, hi / 60.0)
    cr.rectangle(0, 0, 60, 60)
    cr.clip()
    pale_face(cr, detail=True)
    out = downsample(_to_array(surf), size, SS)
    assert (out[..., 3] == 255).all(), "a maskable icon must be opaque"
    return out


def main():
    images = []
    os.makedirs(WEB_DIR, exist_ok=True)
    for size in (192, 512):
        write_png(os.path.join(WEB_DIR, "icon-%d.png" % size), icon(size))
    write_png(os.path.join(WEB_DIR, "icon-maskable-512.png"), full_bleed_icon(512))
    write_png(os.path.join(WEB_DIR, "apple-touch-icon.png"), full_bleed_icon(180))
    for size in SIZES:
        folder = os.path.join(ICON_DIR, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        images.append(icon(size))
        write_png(os.path.join(folder, APP_ID + ".png"), images[-1])
    with open(ICO_PATH, "wb") as f:
        f.write(ico_bytes(images))


if __name__ == "__main__":
    assert TILE == 72
    main()
