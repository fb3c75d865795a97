"""The words the game's images carry, and the images that carry them.

Every image with words on it is listed once, in WORDED_IMAGES: its file
(relative to assets/) and how it is drawn, given tr(text), which gives a text
in the language being drawn. ui.py and portrait.py draw the English ones
with tr giving the text as it is; languages.py draws the same images for
every language of po/LINGUAS into assets/lang/CODE/, from the same list. An
image added later that carries words needs only its row here (and its words
marked with N_) to be drawn in every language.

The texts marked with N_ are collected into po/quarvel.pot by
po/update-pot.sh (xgettext); translators write them in po/CODE.po.
"""

import os

from PIL import ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
# Japanese, Korean and Chinese: Noto Sans CJK (fonts-noto-cjk), one face of
# the collection for each, so that every character takes its own country's
# form.
CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_FACE = {"ja": "Noto Sans CJK JP", "ko": "Noto Sans CJK KR", "zh_CN": "Noto Sans CJK SC"}


def N_(text):
    """Marks a text for translation (xgettext's keyword)."""
    return text


# The control bar's labels, left to right, under the buttons at these
# centres of their panel. A label is a button's name: short, in capitals
# where the script has them.
LEFT_LABELS = ((N_("SHUFFLE"), 57), (N_("RESTART"), 162), (N_("RANDOM"), 267), (N_("SOUND"), 372))
# TRANSLATORS: "NEXT FIELD" shows the next picture; "FIELD" stands over the
# current picture's number (1 to 105); "DIFFERENCES" shows the target in
# full or grey where the board differs; "LEVEL" is the difficulty, 1 to 9.
RIGHT_LABELS = ((N_("NEXT FIELD"), 55), (N_("FIELD"), 160), (N_("DIFFERENCES"), 265), (N_("LEVEL"), 373))
# The banner shown when a picture is solved.
BANNER = N_("CONGRATULATIONS")


class Lettering:
    """The font of one language at a given size: DejaVu Sans Bold, or the
    CJK face for Japanese, Korean and Chinese."""

    def __init__(self, language="en"):
        self.language = language

    def font(self, size):
        if self.language in CJK_FACE:
            for index in range(16):
                f = ImageFont.truetype(CJK_BOLD, size, index=index)
                if f.getname()[0] == CJK_FACE[self.language]:
                    return f
            raise SystemExit("%s: no face %s" % (CJK_BOLD, CJK_FACE[self.language]))
        return ImageFont.truetype(FONT_BOLD, size)

    def fit(self, text, size, width):
        """(font, tracking) that sets text at most width pixels wide: the
        given size as it is when it fits (every English text does), else a
        little tighter, else smaller and tighter, down to 8 pixels. A text
        that does not fit even then stops the drawing: it must be made
        shorter, never cut."""
        def length(f, tracking):
            return f.getlength(text) + tracking * (len(text) - 1)
        f = self.font(size)
        if length(f, 0) <= width:
            return f, 0.0
        for s in range(size, 7, -1):
            f = self.font(s)
            for tracking in (0.0, -0.4, -0.8):
                if (s, tracking) != (size, 0.0) and length(f, tracking) <= width:
                    return f, tracking
        raise SystemExit("%r (%s) is too wide for its place of %d pixels: shorten it"
                         % (text, self.language, width))


# Room for a label: the buttons stand 105 pixels apart.
LABEL_WIDTH = 98
# Room for the banner's word inside its panel.
BANNER_WIDTH = 380


def _bar(labels, *args):
    def draw(tr, lettering):
        from ui import make_bar
        return make_bar([(tr(text), cx) for text, cx in labels], *args, lettering=lettering)
    return draw


def _portrait_bar(texts):
    def draw(tr, lettering):
        from portrait import BAR_BASELINE, BAR_HEIGHT, CENTRES
        from ui import make_bar
        return make_bar([(tr(text), cx) for text, cx in zip(texts, CENTRES)], BAR_HEIGHT, BAR_BASELINE,
                        lettering=lettering)
    return draw


def _banner(tr, lettering):
    from ui import make_banner
    return make_banner(tr(BANNER), lettering=lettering)


# Every image that carries words: file (relative to assets/), its drawing
# (tr, lettering), whether it is saved interlaced, and the texts it shows.
WORDED_IMAGES = (
    ("images/bar_left.png", _bar(LEFT_LABELS), True, [t for t, _ in LEFT_LABELS]),
    ("images/bar_right.png", _bar(RIGHT_LABELS), False, [t for t, _ in RIGHT_LABELS]),
    ("images/banner.png", _banner, True, [BANNER]),
    ("images/portrait/bar_top.png", _portrait_bar([t for t, _ in LEFT_LABELS]), False,
     [t for t, _ in LEFT_LABELS]),
    ("images/portrait/bar_bottom.png", _portrait_bar([t for t, _ in RIGHT_LABELS]), False,
     [t for t, _ in RIGHT_LABELS]),
)


def english(text):
    return text


def draw_english(path):
    """The English image of one file of WORDED_IMAGES."""
    for file, draw, _, _ in WORDED_IMAGES:
        if file == path:
            return draw(english, Lettering())
    raise KeyError(path)
