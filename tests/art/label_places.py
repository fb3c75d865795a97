#!/usr/bin/env python3
"""Every label of the control bar stands under its own button: the places
the art scripts draw the bars' labels at (assets/src/places.py) against the
places the layout table gives the buttons and bar panels on each screen
(src/layout/layout.cpp, as print_layout writes it into
generated/layout-ARRANGEMENT.json). A button moved in one and not the other
is named here with both places.

    python3 tests/art/label_places.py BUILD/generated
"""

import json
import os
import struct
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ASSETS, "src"))
import places  # noqa: E402

# The button sprites whose names are not the layout's names of the buttons.
SPRITE_OF = {"sound": "sound_on"}
BAR_CONTROLS = {"shuffle", "restart", "random", "sound", "next", "field", "differences", "level"}

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise SystemExit("%s: not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def sprites():
    """The manifest's sprites: id and name, each to its file."""
    by_id, by_name = {}, {}
    with open(os.path.join(ASSETS, "manifest.tsv")) as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if line.startswith("#") or len(cols) < 4 or cols[0] != "sprite":
                continue
            by_id[int(cols[1])] = cols[3]
            by_name[cols[2]] = cols[3]
    return by_id, by_name


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: label_places.py GENERATED_DIR")
    layouts = {}
    for bar in places.BARS:
        if bar.arrangement not in layouts:
            with open(os.path.join(sys.argv[1], "layout-%s.json" % bar.arrangement)) as f:
                layouts[bar.arrangement] = json.load(f)
    by_id, by_name = sprites()

    named = {}
    for bar in places.BARS:
        layout = layouts[bar.arrangement]
        where = "%s (%s, %s)" % (bar.file, bar.arrangement, bar.panel)
        # the panel the layout draws there is this very image, at this size
        check(by_id.get(layout["art"][bar.panel]) == bar.file,
              "%s: the layout draws %s there" % (where, by_id.get(layout["art"][bar.panel])))
        check(png_size(os.path.join(ASSETS, bar.file)) == (bar.width, bar.height),
              "%s: drawn %s, places.py says %s" % (where, png_size(os.path.join(ASSETS, bar.file)),
                                                   (bar.width, bar.height)))
        px, py = layout["images"][bar.panel]
        for (control, x, y), (cx, base) in zip(bar.buttons, places.label_places(bar)):
            named.setdefault(bar.arrangement, []).append(control)
            image = layout["images"]["field"] if control == "field" else layout["buttons"][control]["image"]
            own = (image[0] - px, image[1] - py)
            check((x, y) == own,
                  "%s: %s's label is drawn for a button at %s in the panel; the layout puts the button at %s"
                  % (where, control, (x, y), own))
            width, height = png_size(os.path.join(ASSETS, by_name[SPRITE_OF.get(control, control)]))
            check(width == places.BUTTON_WIDTH,
                  "%s: %s's image is %d wide, places.py centres on %d" % (where, control, width, places.BUTTON_WIDTH))
            # under the button, inside the panel
            check(y + height < base <= bar.height and 0 < cx < bar.width,
                  "%s: %s's label at %s is not under its button inside the panel" % (where, control, (cx, base)))
    for arrangement, controls in named.items():
        check(sorted(controls) == sorted(BAR_CONTROLS),
              "%s: the bars label %s, the layout has %s" % (arrangement, sorted(controls), sorted(BAR_CONTROLS)))

    for f in failures:
        print("FAIL", f)
    print("%d labels on %d bars: %s" % (sum(len(b.buttons) for b in places.BARS), len(places.BARS),
                                        "%d wrong" % len(failures) if failures else "each under its button"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
