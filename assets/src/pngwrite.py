"""Deterministic PNG writer for the game's images.

Every image of the game is 8-bit RGBA (colour type 6). Some are stored
interlaced (Adam7) so that the loader's interlaced path is exercised, which
PIL cannot write; this writer does both, with fixed zlib settings so that the
same pixels always give the same bytes.

Use from /usr/bin/python3 (numpy comes from Debian's python3-numpy):

    from pngwrite import write_png
    write_png("out.png", rgba)            # rgba: numpy uint8 array (H, W, 4)
    write_png("out.png", rgba, interlace=True)
"""

import struct
import zlib

import numpy as np

# Adam7 passes: (x start, y start, x step, y step)
_ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4),
          (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _filter_rows(img):
    """Raw scanlines with the Paeth-free 'Sub' filter: small and fast to make."""
    h, w, _ = img.shape
    if h == 0 or w == 0:
        return b""
    a = img.astype(np.int16).reshape(h, w * 4)
    sub = a.copy()
    sub[:, 4:] = (a[:, 4:] - a[:, :-4]) & 0xFF
    rows = np.empty((h, w * 4 + 1), dtype=np.uint8)
    rows[:, 0] = 1  # filter type Sub
    rows[:, 1:] = sub.astype(np.uint8)
    return rows.tobytes()


def png_bytes(rgba, interlace=False):
    img = np.ascontiguousarray(rgba, dtype=np.uint8)
    if img.ndim != 3 or img.shape[2] != 4:
        raise ValueError("expected an (H, W, 4) RGBA array")
    h, w, _ = img.shape
    if interlace:
        raw = b"".join(_filter_rows(img[y0::dy, x0::dx]) for x0, y0, dx, dy in _ADAM7)
    else:
        raw = _filter_rows(img)
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 1 if interlace else 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr)
            + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))


def write_png(path, rgba, interlace=False):
    data = png_bytes(rgba, interlace)
    with open(path, "wb") as f:
        f.write(data)
