"""The Windows build under Wine, on a desktop with a window manager: its
window (title, client size, its frame centred on the screen, a title bar
with move and close only, the icon of the program's resources), the settled
first frame pixel for pixel against the composition made from the asset
files, a pivot click that rotates the board, the LEVEL button, and the
window's close box ending the game with status 0."""

import os
import time

import numpy as np
from PIL import Image

import wine
from wine import f, h

ICON = os.path.join("icons", "hicolor", "32x32", "apps", "io.github.quarvel.Quarvel.png")


def window_icons(g):
    """The window's icons as Wine hands them to the window manager
    (_NET_WM_ICON): {size: RGBA array}."""
    text = g.tool("xprop", "-id", g.window, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON").stdout
    h.check("=" in text, f"the window has no icon (_NET_WM_ICON): {text.strip()!r}")
    v = [int(x) for x in text.split("=", 1)[1].split(",")]
    icons, i = {}, 0
    while i + 2 <= len(v):
        w, ht = v[i], v[i + 1]
        px = np.array(v[i + 2:i + 2 + w * ht], dtype=np.uint32).reshape(ht, w)
        icons[w] = np.dstack([(px >> 16) & 255, (px >> 8) & 255, px & 255, px >> 24]).astype(np.uint8)
        i += 2 + w * ht
    return icons


CLICK_ORDER = [(2, 2), (4, 4), (3, 3), (1, 1), (5, 5), (3, 1), (1, 3), (4, 2), (2, 4)]


def test(args):
    wine.boot_prefix(args.prefix, args.out)
    composer = f.Composer.of(args)
    layout = composer.layout
    with wine.WineGame(args) as g:
        name = g.tool("xdotool", "getwindowname", g.window).stdout.rstrip("\n")
        h.check(name == h.window_title(args.generated), f"window title is {name!r}, expected {h.window_title(args.generated)!r}")
        size = g.client_size()
        h.check(size == layout.screen, f"client area is {size}, expected {layout.screen}")
        h.log(f"window {g.window}: {name!r}, client {size[0]}x{size[1]}, "
              f"first frame {g.first_frame - g.started:.1f} s after the start")

        # The title bar: move and close, no minimise, maximise or resize
        # (Wine passes the window's style on as Motif hints).
        motif = g.tool("xprop", "-id", g.window, "-notype", "_MOTIF_WM_HINTS").stdout
        functions = int(motif.split("=", 1)[1].split(",")[1], 16)
        h.check(functions == 0x4 | 0x20, f"the window offers the functions {functions:#x} (Motif hints {motif.strip()!r}), "
                                          "expected move and close only (0x24)")
        # Centred: the frame the window manager puts around the client area,
        # title bar included, stands in the middle of the 1280x1024 screen
        # (openbox keeps none of it for panels).
        cx, cy, cw, ch = h.client_place(g.x, g.window)
        left, right, top, bottom = h.frame_extents(g.x, g.window)
        off = (cx - left + (left + cw + right) / 2 - 640, cy - top + (top + ch + bottom) / 2 - 512)
        h.log(f"client area at {cx},{cy}, frame extents {left, right, top, bottom}: the frame's centre is "
              f"{off[0]:+.1f}, {off[1]:+.1f} px from the screen's")
        h.check(abs(off[0]) <= 1 and abs(off[1]) <= 1,
                f"the frame's centre lies {off} px from the screen's centre, more than 1")

        # The icon: the program's own, drawn at 32 pixels (not the game's
        # 215-pixel picture scaled down).
        icons = window_icons(g)
        h.check(32 in icons, f"the window has no 32-pixel icon, only {sorted(icons)}")
        drawn = np.asarray(Image.open(os.path.join(args.assets, ICON)).convert("RGBA"))
        h.check(np.array_equal(icons[32], drawn),
                f"the window's 32-pixel icon is not the one drawn for that size (assets/{ICON})")

        n, picture, scene = f.opening_scene(g, composer)
        f.assert_matches(g.shot(), composer.compose(scene), args.out, "settled")

        # A click on the first pivot whose four cells are not all alike.
        pivot = next(p for p in CLICK_ORDER if (f.rotate(picture, *p) != picture).any())
        point = layout.pivot_point(*pivot)
        h.log(f"clicking pivot {pivot} ({f.rotation_kind(*pivot)} rotation) at {point}")
        g.move(*point)
        time.sleep(0.3)
        g.click(*point)
        rotated = f.rotate(picture, *pivot)
        expected = composer.compose(scene.but(board=rotated, pivot=pivot, pointer=point))
        f.await_match(g, expected, args.out, f"rotated-{pivot[0]}{pivot[1]}", least=1.0)

        # LEVEL: the digit steps from 1 to 2.
        g.click(*layout.click_point("level"))
        expected = composer.compose(scene.but(board=rotated, difficulty=2, pointer=layout.click_point("level")))
        f.await_match(g, expected, args.out, "level")

        # The close box (WM_DELETE_WINDOW, as the window manager sends it).
        h.check_closes(g)


if __name__ == "__main__":
    h.run_main(test, wine.parse_args)
