"""Draws the images that only the portrait screen uses (the game's screen on
a phone or tablet held upright, 470 x 950 pixels): its background with the
title at the top, the smaller target panel, a close button a fingertip can
hit, and two lower control bar panels that stand one above the other.

    cd assets/src && /usr/bin/python3 portrait.py

The portrait screen's arrangement (every position and hit box) is written
down in docs/portrait.md. Everything else it shows (tiles, buttons, markers,
the banner) is the landscape screen's own images; the target's tiles are
those images drawn at half size by the layer's zoom.

Same bytes on every run, like ui.py, whose drawing (panels.py, words.py)
this reuses. The control bar panels' sizes and their labels' places are
places.py's.
"""

import os

from paint import save
from panels import make_background, make_close, make_panel
from words import WORDED_IMAGES, draw_english

WIDTH, HEIGHT = 470, 950
# The title in the band above the board, centred in the room the close
# button leaves: centre x, baseline, letter size, tracking, rule length.
TITLE = (206, 48, 30, 6, 64)
CLOSE = 60           # the close button's side
TARGET_PANEL = 216   # six half-size tiles at a pitch of 34, 5 pixels in


def main():
    folder = "portrait"
    save(os.path.join(folder, "background.png"), make_background(WIDTH, HEIGHT, TITLE), interlace=True)
    save(os.path.join(folder, "target_panel.png"), make_panel(TARGET_PANEL, tray_inset=3, radius=10))
    save(os.path.join(folder, "close.png"), make_close(CLOSE))
    # the two control bar panels with their labels, in English (words.py
    # lists them with every image that carries words)
    for file, _, interlace, _ in WORDED_IMAGES:
        if file.startswith("images/portrait/"):
            save(os.path.relpath(file, "images"), draw_english(file), interlace=interlace)


if __name__ == "__main__":
    main()
