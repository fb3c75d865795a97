"""The screenshots of the browser version under docs/: a phone held upright
and sideways and a tablet upright (touch), and a desktop-sized window, each
with the board shuffled; on the desktop the pointer rests on a pivot, on the
touch screens a tap has just turned one (and nothing points once the finger
lifts).

  /usr/bin/python3 -B tests/web/docs_shots.py --site build/web/site \\
      --node-modules build/web-node/node_modules --assets assets \\
      --generated build/generated --out docs
"""

import os
import time

import web_harness as w
from web_harness import Layout

SHOTS = [  # (file, viewport, device pixels per CSS pixel, touch)
    ("web-phone-upright.png", (390, 844), 2, True),
    ("web-phone-sideways.png", (844, 390), 2, True),
    ("web-tablet.png", (820, 1180), 1, True),
    ("web-desktop.png", (1280, 800), 1, False),
]


def shoot(args):
    for name, viewport, scale, touch in SHOTS:
        with w.Browser(args, viewport=viewport, scale=scale, touch=touch, mobile=touch) as b:
            b.first_frame()
            width = b.js("window.__canvases[0].width")
            layout = Layout(args.generated, {470: "portrait", 944: "wide"}.get(width, "landscape"))
            r = b.js("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                     " return [r.left, r.top, r.width / window.__canvases[0].width]; })()")

            def css(point):
                return r[0] + (point[0] + 0.5) * r[2], r[1] + (point[1] + 0.5) * r[2]

            if touch:
                b.tap(*css(layout.click_point("shuffle")))
                time.sleep(8)  # the board fades back in over 253 passes
                b.tap(*css(layout.pivot_point(3, 2)))
            else:
                b.move(*css(layout.click_point("shuffle")))
                b.down()
                time.sleep(0.1)
                b.up()
                time.sleep(8)
                b.move(*css(layout.pivot_point(3, 2)))
            time.sleep(1.5)
            b.screenshot(os.path.join(args.out, name))
            w.log(f"{name}: {viewport[0]} x {viewport[1]} at {scale}x, the {layout.arrangement} screen")


if __name__ == "__main__":
    shoot(w.parse_args())
