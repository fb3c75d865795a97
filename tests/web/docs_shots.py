"""The screenshots of the browser version under docs/: a desktop-sized
window (1280 x 800) and a phone held upright (390 x 844, 3 device pixels a
CSS pixel), each with the board shuffled and the pointer on a pivot.

  /usr/bin/python3 -B tests/web/docs_shots.py --site build/web/site \\
      --node-modules build/web-node/node_modules --assets assets --out docs
"""

import os
import time

import web_harness as w
from web_harness import Layout

SHOTS = [("web-desktop.png", (1280, 800), 1, False), ("web-phone.png", (390, 844), 3, True)]


def shoot(args):
    layout = Layout(args.generated)
    width, height = layout.screen
    for name, viewport, scale, touch in SHOTS:
        with w.Browser(args, viewport=viewport, scale=scale, touch=touch, mobile=touch) as b:
            b.wait_for("performance.getEntriesByName('quarvel-first-frame').length > 0", what="the first frame")
            r = b.js("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                     f" return [r.left, r.top, r.width / {width}, r.height / {height}]; }})()")

            def css(x, y):
                return r[0] + x * r[2], r[1] + y * r[3]
            b.move(*css(*layout.click_point("shuffle")))
            b.down()
            time.sleep(0.1)
            b.up()
            time.sleep(5)
            b.move(*css(*layout.pivot_point(3, 2)))
            time.sleep(1)
            b.screenshot(os.path.join(args.out, name))
            w.log(f"{name}: {viewport[0]} x {viewport[1]} at {scale}x")


if __name__ == "__main__":
    shoot(w.parse_args())
