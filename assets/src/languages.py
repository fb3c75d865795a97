"""Draws every image that carries words (words.WORDED_IMAGES) in every
language of po/LINGUAS, with the translations of po/CODE.po, into
assets/lang/CODE/ under the same path as the English image (for instance
assets/lang/de/images/bar_left.png for images/bar_left.png).

    cd assets/src && /usr/bin/python3 languages.py

A text that a language lacks is drawn in English; an image none of whose
texts that language has is not drawn at all (the game then shows the
English one). Japanese, Korean and Chinese are set in Noto Sans CJK
(fonts-noto-cjk), the others in DejaVu Sans like English. A label too wide
for its place is set tighter or smaller (words.Lettering.fit), never cut.
Same bytes on every run, like ui.py.
"""

import os
import shutil
import sys

from paint import to_rgba8
from pngwrite import write_png
from words import WORDED_IMAGES, Lettering

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, ".."))
PO = os.path.normpath(os.path.join(ASSETS, "..", "po"))
sys.path.insert(0, PO)
from pofile import languages, read_po  # noqa: E402

OUT = os.path.join(ASSETS, "lang")


def main():
    shutil.rmtree(OUT, ignore_errors=True)
    for lang in languages(PO):
        done, _ = read_po(os.path.join(PO, lang + ".po"))
        lettering = Lettering(lang)
        drawn = 0
        for file, draw, interlace, texts in WORDED_IMAGES:
            if not any(t in done for t in texts):
                continue
            img = draw(lambda t: done.get(t, t), lettering)
            path = os.path.join(OUT, lang, file)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            write_png(path, to_rgba8(img), interlace=interlace)
            drawn += 1
        print("%s: %d images" % (lang, drawn))


if __name__ == "__main__":
    main()
