"""Draws every interface image of the landscape screen (the desktop's): the
background, panels, control bar, buttons, pointer, markers, banner, digits,
heart and the shuffle burst, into assets/images.

Run from this directory with Debian's Python (numpy, pycairo, PIL):

    cd assets/src && /usr/bin/python3 ui.py

Everything is drawn from code with fixed seeds, so running it twice writes
byte-identical files. Text uses DejaVu Sans from fonts-dejavu-core.

The drawing is in the modules below this one, each used by the screens'
scripts (ui.py, portrait.py, wide.py) alike: paint.py (the helpers every
image is made of), words.py (the images that carry words), panels.py (the
background, panels, close button), buttons.py and effects.py.
"""

import os

from buttons import (icon_bulb, icon_next, icon_random, icon_restart, icon_shuffle, icon_sound, make_button,
                     make_level, plate)
from effects import (make_arrow, make_burst_frames, make_digit, make_heart, make_hover, make_marker_down,
                     make_pointer, rot90)
from paint import save
from panels import make_background, make_close, make_panel
from words import WORDED_IMAGES, draw_english


def main():
    save("pointer.png", make_pointer())
    save("hover.png", make_hover())
    save("background.png", make_background(), interlace=True)
    save("panel.png", make_panel())
    save("close.png", make_close())
    # the images with words, drawn in English (words.py lists them; the
    # portrait and wide screens' are portrait.py's and wide.py's)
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
