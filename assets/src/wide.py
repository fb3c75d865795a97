"""Draws the images that only the wide screen uses (the game's screen on a
phone held sideways, 944 x 480 pixels): its background with the title under
the target, a close button a fingertip can hit, and two control bar panels,
each with two rows of two buttons, that stand one above the other at the
right.

    cd assets/src && /usr/bin/python3 wide.py

The wide screen's arrangement (every position and hit box) is written down
in docs/wide.md. Everything else it shows is the landscape screen's own
images; the target's panel and its half-size tiles are the portrait
screen's.

Same bytes on every run, like ui.py, whose drawing (panels.py, words.py)
this reuses. The control bar panels' sizes and their labels' places are
places.py's.
"""

import os

from paint import save
from panels import make_background, make_close
from words import WORDED_IMAGES, draw_english

WIDTH, HEIGHT = 944, 480
# The title under the target, centred on it: centre x, baseline, letter
# size, tracking, rule length (short: the panels stand close at both sides).
TITLE = (578, 436, 26, 5, 20)
CLOSE = 64           # the close button's side


def main():
    folder = "wide"
    save(os.path.join(folder, "background.png"), make_background(WIDTH, HEIGHT, TITLE), interlace=True)
    save(os.path.join(folder, "close.png"), make_close(CLOSE))
    # the two control bar panels with their labels, in English (words.py
    # lists them with every image that carries words)
    for file, _, interlace, _ in WORDED_IMAGES:
        if file.startswith("images/wide/"):
            save(os.path.relpath(file, "images"), draw_english(file), interlace=interlace)


if __name__ == "__main__":
    main()
