"""Where the control bar's labels stand: each bar panel's size and, for each
of its labels, the place of the button the label names, inside the panel.

A label stands centred under its button, so the places here are the
buttons' own: where the layout table (src/layout/layout.cpp) puts each
button, less where it puts the panel. The test label_places
(tests/art/label_places.py) holds every one of them against the layout
table and names any that differ: a button moved there must be moved here
too, and the bars drawn again (bash assets/make_assets.sh images).

Plain Python, importing nothing, so that the test runs on any Python 3;
words.py draws the bars from it.
"""

import collections

BUTTON_WIDTH = 70    # every button's image is 70 pixels wide (buttons.py)

# A bar panel: its file (relative to assets/), the screen and which of the
# layout's two bar panels it is, its size, how far its labels' baseline
# stands below their button's top, and its buttons, left to right and top to
# bottom: (the layout's name of the button, x, y of its image in the panel).
# "field" is the plate that shows the picture's number.
Bar = collections.namedtuple("Bar", "file arrangement panel width height drop buttons")

# The landscape screen: one row of four under each panel's four buttons,
# 105 pixels apart.
LANDSCAPE_LEFT = Bar("images/bar_left.png", "landscape", "bar_left", 427, 130, 95,
                     (("shuffle", 22, 15), ("restart", 127, 15), ("random", 232, 15), ("sound", 337, 15)))
LANDSCAPE_RIGHT = Bar("images/bar_right.png", "landscape", "bar_right", 427, 130, 95,
                      (("next", 20, 15), ("field", 125, 15), ("differences", 230, 15), ("level", 338, 15)))
# The portrait screen: two lower panels, one above the other, with their
# buttons at the same four places.
PORTRAIT_TOP = Bar("images/portrait/bar_top.png", "portrait", "bar_left", 427, 100, 85,
                   (("shuffle", 22, 8), ("restart", 127, 8), ("random", 232, 8), ("sound", 337, 8)))
PORTRAIT_BOTTOM = Bar("images/portrait/bar_bottom.png", "portrait", "bar_right", 427, 100, 85,
                      (("next", 22, 8), ("field", 127, 8), ("differences", 232, 8), ("level", 337, 8)))
# The wide screen: two narrow panels, one above the other, each with two
# rows of two buttons (20 pixels to spare at the right).
WIDE_TOP = Bar("images/wide/bar_top.png", "wide", "bar_left", 217, 198, 85,
               (("shuffle", 22, 8), ("restart", 127, 8), ("random", 22, 106), ("sound", 127, 106)))
WIDE_BOTTOM = Bar("images/wide/bar_bottom.png", "wide", "bar_right", 217, 198, 85,
                  (("next", 22, 8), ("field", 127, 8), ("differences", 22, 106), ("level", 127, 106)))

BARS = (LANDSCAPE_LEFT, LANDSCAPE_RIGHT, PORTRAIT_TOP, PORTRAIT_BOTTOM, WIDE_TOP, WIDE_BOTTOM)


def label_places(bar):
    """(centre x, baseline) of each label of a bar, in the order of its
    buttons: centred on the button, `drop` below its top."""
    return [(x + BUTTON_WIDTH // 2, y + bar.drop) for _, x, y in bar.buttons]
