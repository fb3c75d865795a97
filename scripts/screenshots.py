"""Takes the two screenshots that the software-centre data shows, from the
real game in a private Xvfb display, and writes them to docs/:

    /usr/bin/python3 scripts/screenshots.py build/quarvel [--generated build/generated]

docs/screenshot-start.png: a picture as the game opens, not yet shuffled.
docs/screenshot-play.png: a board shuffled at level 4, the pointer on a pivot
with its arrows. The picture at start is chosen at random, so every run
gives other shots; they are taken again only when the game's look changes.

The PNGs are written from the pixels alone (no gamma or colour chunks such
as ImageMagick's import adds), so every viewer shows them as the game does.
"""

import argparse
import os
import sys
import tempfile
import time

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness as h  # noqa: E402
from layout import Layout, generated_folder  # noqa: E402

DOCS = os.path.normpath(os.path.join(HERE, "..", "docs"))


def save(img, name):
    path = os.path.join(DOCS, name)
    Image.fromarray(img).save(path, optimize=True)
    print("wrote", path)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("game", help="the quarvel binary")
    p.add_argument("--generated", help="the build's generated/ folder (default: that of the game's build)")
    options = p.parse_args()
    layout = Layout(generated_folder(options))
    os.makedirs(DOCS, exist_ok=True)
    with tempfile.TemporaryDirectory() as out:
        args = argparse.Namespace(game=os.path.abspath(options.game), out=out, send_close=None)
        with h.Game(args) as g:
            g.move(*layout.park)
            save(g.settled_shot(least=2.0), "screenshot-start.png")
            for _ in range(3):                       # level 1 -> 4: nine turns
                g.click(*layout.click_point("level"))
                time.sleep(0.4)
            g.click(*layout.click_point("shuffle"))
            g.move(*layout.park)
            g.settled_shot(least=4.0, most=15.0)     # the shuffle burst and the fade-in
            g.move(*layout.pivot_point(2, 3))        # a quad turn
            time.sleep(1.2)
            save(g.shot(), "screenshot-play.png")


if __name__ == "__main__":
    main()
