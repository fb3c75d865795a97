"""The words the game's images carry, and the images that carry them.

Every image with words on it is listed once, in WORDED_IMAGES: its file
(relative to assets/) and how it is drawn, given tr(text), which gives a text
in the language being drawn. The control bar panels and the banner are drawn
here, on the drawing of paint.py and the bars' places of places.py; ui.py,
portrait.py and wide.py save the English ones with tr giving the text as it
is, and languages.py draws the same images for every language of po/LINGUAS
into assets/lang/CODE/, from the same list. An image added later that
carries words needs only its row here (and its words marked with N_) to be
drawn in every language.

The texts marked with N_ are collected into po/quarvel.pot by
po/update-pot.sh (xgettext); translators write them in po/CODE.po.
"""

import numpy as np
from PIL import ImageFont

import places
from paint import FONT_BOLD, cyan_line, engraved_text, glossy_panel, over, paint, text_mask

# Japanese, Korean and Chinese: Noto Sans CJK (fonts-noto-cjk), one face of
# the collection for each, so that every character takes its own country's
# form.
CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_FACE = {"ja": "Noto Sans CJK JP", "ko": "Noto Sans CJK KR", "zh_CN": "Noto Sans CJK SC"}


def N_(text):
    """Marks a text for translation (xgettext's keyword)."""
    return text


# The control bar's labels, in the order of their buttons in places.py's
# bars: a label is a button's name, short, in capitals where the script has
# them.
LEFT_LABELS = (N_("SHUFFLE"), N_("RESTART"), N_("RANDOM"), N_("SOUND"))
# TRANSLATORS: "NEXT FIELD" shows the next picture; "FIELD" stands over the
# current picture's number (1 to 105); "DIFFERENCES" shows the target in
# full or grey where the board differs; "LEVEL" is the difficulty, 1 to 9.
RIGHT_LABELS = (N_("NEXT FIELD"), N_("FIELD"), N_("DIFFERENCES"), N_("LEVEL"))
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


def make_bar(labels, W, H, lettering):
    """A control bar panel W x H with its labels under its buttons: 130
    high on the landscape screen, lower on the portrait one, where two of
    them stand one above the other; on the wide screen two columns wide and
    two rows high. A label is (text, centre x, baseline). lettering sets a
    label that is too wide for its place smaller or tighter."""
    img = glossy_panel(W, H, (1, 1, 2, 3), 14, "#C6D0DA", "#95A2B0")
    cyan_line(img, 14, W - 15, 4.0)
    for text, cx, base in labels:
        font, tracking = lettering.fit(text, 12, LABEL_WIDTH)
        m = text_mask(W, H, text, 12, cx, base, font=font, tracking=tracking)
        engraved_text(img, m, "#16A2A2", "#0C6E70", base - 10, base, highlight=0.7)
    return img


def make_banner(text, lettering):
    W, H = 427, 92
    img = glossy_panel(W, H, (2, 2, 3, 5), 16, "#E2E9F0", "#A9B7C5", shadow=0.45)
    cyan_line(img, 16, W - 17, 5.5, 2.4)
    font, tracking = lettering.fit(text, 31, BANNER_WIDTH)
    m = text_mask(W, H, text, 31, W // 2, 62, font=font, tracking=tracking)
    ys = np.nonzero(m.max(axis=1) > 0)[0]
    engraved_text(img, m, "#3CC8CA", "#0A6468", ys[0], ys[-1] + 1,
                  outline=("#0A4A50", 0.55), highlight=0.8, shadow=0.35)
    gl = m.copy()
    gl[(ys[0] + ys[-1]) // 2:, :] = 0
    over(img, paint(gl, "#FFFFFF", 0.2))
    # a faint cyan underline glow
    cyan_line(img, 90, W - 90, 76.0, 1.2)
    return img


def _bar(bar, texts):
    """The drawing of one of places.py's bars, with these texts in the
    order of its buttons."""
    def draw(tr, lettering):
        labels = [(tr(text), cx, base) for text, (cx, base) in zip(texts, places.label_places(bar))]
        return make_bar(labels, bar.width, bar.height, lettering)
    return draw


def _banner(tr, lettering):
    return make_banner(tr(BANNER), lettering)


# Every image that carries words: file (relative to assets/), its drawing
# (tr, lettering), whether it is saved interlaced, and the texts it shows.
WORDED_IMAGES = (
    (places.LANDSCAPE_LEFT.file, _bar(places.LANDSCAPE_LEFT, LEFT_LABELS), True, list(LEFT_LABELS)),
    (places.LANDSCAPE_RIGHT.file, _bar(places.LANDSCAPE_RIGHT, RIGHT_LABELS), False, list(RIGHT_LABELS)),
    ("images/banner.png", _banner, True, [BANNER]),
    (places.PORTRAIT_TOP.file, _bar(places.PORTRAIT_TOP, LEFT_LABELS), False, list(LEFT_LABELS)),
    (places.PORTRAIT_BOTTOM.file, _bar(places.PORTRAIT_BOTTOM, RIGHT_LABELS), False, list(RIGHT_LABELS)),
    (places.WIDE_TOP.file, _bar(places.WIDE_TOP, LEFT_LABELS), False, list(LEFT_LABELS)),
    (places.WIDE_BOTTOM.file, _bar(places.WIDE_BOTTOM, RIGHT_LABELS), False, list(RIGHT_LABELS)),
)


def english(text):
    return text


def draw_english(path):
    """The English image of one file of WORDED_IMAGES."""
    for file, draw, _, _ in WORDED_IMAGES:
        if file == path:
            return draw(english, Lettering())
    raise KeyError(path)
