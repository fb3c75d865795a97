#!/usr/bin/env python3
"""Composes assets/contact_sheet.png for reviewing the images by eye.

    cd assets/src && /usr/bin/python3 contact_sheet.py

Shows the 58 colour tiles and the 58 grey tiles, each labelled with its kind,
two sample boards laid out as in the game (tiles every 67 pixels, so that
neighbours overlap; the right one shows every other tile in its grey form, as
the target does for cells that differ), the application icon, and whichever
button_*.png images exist, on the game's blue-grey ground.

It also prints, for every pair of kinds, how far apart their pictures are
(mean absolute difference of the picture window, 0..255, in colour and in
grey, at full resolution and blurred to a 6 x 6 glance) and lists the closest
pairs, so that lookalikes stand out. The sheet is for review only and is not
part of the game.
"""

import glob
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from pngwrite import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, ".."))
TILES = os.path.join(ASSETS, "images", "tiles")
OUT = os.path.join(ASSETS, "contact_sheet.png")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

KINDS = range(1, 59)
COLS = 10
CELL_W, CELL_H = 84, 94
MARGIN = 24


def load(path):
    return Image.open(path).convert("RGBA")


def tile_path(form, k):
    return os.path.join(TILES, "%s_%02d.png" % (form, k))


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def ground(w, h):
    top = np.array([0xC8, 0xD2, 0xDC], dtype=np.float64)
    bottom = np.array([0x7C, 0x8A, 0x98], dtype=np.float64)
    t = np.linspace(0, 1, h)[:, None]
    rows = np.round(top * (1 - t) + bottom * t).astype(np.uint8)
    img = np.empty((h, w, 4), dtype=np.uint8)
    img[..., :3] = rows[:, None, :]
    img[..., 3] = 255
    return Image.fromarray(img, "RGBA")


def panel(w, h):
    """A rounded light-to-darker blue-grey panel like the game's board panel."""
    top = np.array([0xB4, 0xC0, 0xCC], dtype=np.float64)
    bottom = np.array([0x8A, 0x98, 0xA6], dtype=np.float64)
    t = np.linspace(0, 1, h)[:, None]
    rows = np.round(top * (1 - t) + bottom * t).astype(np.uint8)
    img = np.empty((h, w, 4), dtype=np.uint8)
    img[..., :3] = rows[:, None, :]
    img[..., 3] = 0
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), radius=18, fill=255)
    img[..., 3] = np.array(mask)
    return Image.fromarray(img, "RGBA")


def grid_section(sheet, draw, y, form, title):
    draw.text((MARGIN, y), title, font=font(16), fill=(20, 60, 70, 255))
    y += 26
    for i, k in enumerate(KINDS):
        path = tile_path(form, k)
        x0 = MARGIN + (i % COLS) * CELL_W
        y0 = y + (i // COLS) * CELL_H
        if os.path.exists(path):
            sheet.alpha_composite(load(path), (x0, y0))
        label = str(k)
        tw = draw.textlength(label, font=font(12))
        draw.text((x0 + 36 - tw / 2, y0 + 74), label, font=font(12), fill=(24, 32, 44, 255))
    return y + ((len(KINDS) + COLS - 1) // COLS) * CELL_H + 10


def board_section(sheet, draw, y):
    draw.text((MARGIN, y), "Sample boards (tiles every 67 px; right: every other tile grey)",
              font=font(16), fill=(20, 60, 70, 255))
    y += 26
    for b, (first, greys) in enumerate(((1, False), (23, True))):
        px = MARGIN + b * 450
        sheet.alpha_composite(panel(430, 430), (px, y))
        for c in range(6):
            for r in range(6):
                k = (first - 1 + r * 6 + c) % 58 + 1
                form = "grey" if greys and (r + c) % 2 else "kind"
                path = tile_path(form, k)
                if os.path.exists(path):
                    sheet.alpha_composite(load(path), (px + (c + 1) * 67 - 61 + 5,
                                                       y + (r + 1) * 67 - 61 + 5))
    return y + 430 + 16


def extras_section(sheet, draw, y, width):
    draw.text((MARGIN, y), "Icon and buttons", font=font(16), fill=(20, 60, 70, 255))
    y += 26
    x = MARGIN
    icon = os.path.join(ASSETS, "images", "icon.png")
    if os.path.exists(icon):
        sheet.alpha_composite(load(icon), (x, y))
        x += 215 + 20
    bx, by = x, y
    for path in sorted(glob.glob(os.path.join(ASSETS, "images", "button_*.png"))):
        im = load(path)
        if bx + im.width > width - MARGIN:
            bx, by = x, by + 100
        sheet.alpha_composite(im, (bx, by))
        name = os.path.basename(path)[7:-4]
        f = font(9)
        tw = draw.textlength(name, font=f)
        draw.text((bx + im.width / 2 - tw / 2, by + im.height + 3), name, font=f,
                  fill=(24, 32, 44, 255))
        bx += max(im.width, 90) + 10
    return max(y + 215, by + 100) + 10


def differences():
    """Mean absolute differences of the picture windows for every pair of kinds."""
    def window(form, k):
        return np.asarray(load(tile_path(form, k)), dtype=np.float64)[6:64, 6:64, :3]

    res = {}
    for form in ("kind", "grey"):
        wins = {k: window(form, k) for k in KINDS if os.path.exists(tile_path(form, k))}
        # 54 x 54 of the window averaged in 9 x 9 blocks
        glances = {k: v[1:-3, 1:-3].reshape(6, 9, 6, 9, 3).mean(axis=(1, 3)) for k, v in wins.items()}
        pairs = []
        ks = sorted(wins)
        for i, a in enumerate(ks):
            for b in ks[i + 1:]:
                if form == "grey" and a >= 55 and b >= 55:
                    continue        # the four plain grey squares are meant to be identical
                full = np.abs(wins[a] - wins[b]).mean()
                coarse = np.abs(glances[a] - glances[b]).mean()
                pairs.append((full, coarse, a, b))
        res[form] = pairs
    return res


def report():
    res = differences()
    for form, name in (("kind", "colour"), ("grey", "grey")):
        pairs = res[form]
        if not pairs:
            continue
        by_full = sorted(pairs)
        by_coarse = sorted(pairs, key=lambda p: p[1])
        print("%s: %d pairs; minimum mean abs difference %.1f (kinds %d and %d), "
              "minimum at a glance (6x6 blur) %.1f (kinds %d and %d)"
              % (name, len(pairs), by_full[0][0], by_full[0][2], by_full[0][3],
                 by_coarse[0][1], by_coarse[0][2], by_coarse[0][3]))
        print("  closest:", ", ".join("%d-%d %.1f" % (p[2], p[3], p[0]) for p in by_full[:8]))
        print("  closest at a glance:",
              ", ".join("%d-%d %.1f" % (p[2], p[3], p[1]) for p in by_coarse[:8]))


def main():
    width = MARGIN * 2 + max(COLS * CELL_W, 900)
    rows = (len(KINDS) + COLS - 1) // COLS
    height = 2 * (26 + rows * CELL_H + 10) + (26 + 430 + 16) + (26 + 215 + 110) + 2 * MARGIN + 120
    sheet = ground(width, height)
    draw = ImageDraw.Draw(sheet)
    y = MARGIN
    y = grid_section(sheet, draw, y, "kind", "Tiles, colour (kind 1 to 58)")
    y = grid_section(sheet, draw, y, "grey", "Tiles, grey form (kind 1 to 58)")
    y = board_section(sheet, draw, y)
    y = extras_section(sheet, draw, y, width)
    sheet = sheet.crop((0, 0, width, min(height, y + MARGIN)))
    write_png(OUT, np.asarray(sheet, dtype=np.uint8))
    print("wrote", os.path.relpath(OUT, os.path.join(ASSETS, "..")))
    report()


if __name__ == "__main__":
    main()
