#!/usr/bin/env python3
"""Composes assets/language_sheet.png and assets/language_sheet_portrait.png
for reviewing the images that carry words by eye: for English and every
language of po/LINGUAS, one row with the control bar's two panels and the
banner (the landscape screen's), and for the portrait screen its two bar
panels, each labelled with the language's code.

    cd assets/src && /usr/bin/python3 language_sheet.py

The sheets are for review only and are not part of the game.
"""

import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from contact_sheet import ground
from pngwrite import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(ASSETS, "..", "po"))
from pofile import languages  # noqa: E402

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
GAP, LABEL = 8, 64


def image(lang, file):
    path = os.path.join(ASSETS, file) if lang == "en" else os.path.join(ASSETS, "lang", lang, file)
    if not os.path.exists(path):
        path = os.path.join(ASSETS, file)
    return Image.open(path).convert("RGBA")


def sheet(name, files, langs):
    rows = [[image(lang, f) for f in files] for lang in langs]
    h = max(i.height for i in rows[0]) + GAP
    w = LABEL + sum(i.width + GAP for i in rows[0]) + GAP
    out = ground(w, h * len(langs) + GAP)
    draw = ImageDraw.Draw(out)
    font = ImageFont.truetype(FONT, 16)
    for r, (lang, imgs) in enumerate(zip(langs, rows)):
        y, x = GAP + r * h, LABEL
        draw.text((8, y + 20), lang, font=font, fill=(20, 40, 50, 255))
        for img in imgs:
            out.alpha_composite(img, (x, y))
            x += img.width + GAP
    path = os.path.join(ASSETS, name)
    write_png(path, np.asarray(out))
    print(path)


def main():
    langs = ["en"] + languages(os.path.join(ASSETS, "..", "po"))
    sheet("language_sheet.png", ["images/bar_left.png", "images/bar_right.png", "images/banner.png"], langs)
    sheet("language_sheet_portrait.png", ["images/portrait/bar_top.png", "images/portrait/bar_bottom.png"], langs)


if __name__ == "__main__":
    main()
