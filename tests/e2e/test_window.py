"""The window: its title, client size, place and properties, frames that
keep coming, and the close request."""

import numpy as np

import harness as h
from assets import Assets
from layout import Layout, generated_folder


def test(args):
    generated = generated_folder(args)
    layout = Layout(generated)
    width, height = layout.screen
    title = h.window_title(generated)
    with h.Game(args) as g:
        name = g.title()
        h.check(name == title, f"window title is {name!r}, expected {title!r}")

        info = g.tool("xwininfo", "-id", g.window).stdout
        size = {k.strip(): v.strip() for k, v in
                (line.split(":", 1) for line in info.splitlines() if ":" in line)}
        h.check((size.get("Width"), size.get("Height")) == (str(width), str(height)),
                f"client area is {size.get('Width')}x{size.get('Height')}, expected {width}x{height}")

        # Centred on the 1280x1024 screen, not resizable, kept on top, with its icon.
        left, top = (1280 - width) // 2, (1024 - height) // 2
        h.check(size.get("Absolute upper-left X") == str(left)
                and size.get("Absolute upper-left Y") in (str(top), str(top + 1)),
                f"window at ({size.get('Absolute upper-left X')}, {size.get('Absolute upper-left Y')}), "
                f"expected centred at ({left}, {top}) on the 1280x1024 screen")
        props = g.tool("xprop", "-id", g.window).stdout
        for needle, meaning in ((f"program specified minimum size: {width} by {height}",
                                 f"a minimum size of {width}x{height}"),
                                (f"program specified maximum size: {width} by {height}",
                                 f"a maximum size of {width}x{height}"),
                                ("_NET_WM_STATE_ABOVE", "the always-on-top state"),
                                ("Icon (215 x 215)", "its 215x215 icon")):
            h.check(needle in props, f"the window lacks {meaning} ({needle!r} not in its properties)")

        # Frames keep coming: the pointer image follows the mouse, first to
        # the park point, then 100 pixels below it.
        assets = Assets(args.assets)
        pw, ph = assets.size(assets.sprite("pointer"))
        px, py = layout.park
        low = layout.check_rest((px, py + 100), "the second rest point")
        old, new = np.s_[py:py + ph, px:px + pw], np.s_[low[1]:low[1] + ph, low[0]:low[0] + pw]
        start = g.shot("window-start.png")
        h.check(start.mean() > 40, f"the opening screenshot is (nearly) black: mean {start.mean():.1f}")
        g.move(px, py)
        a = g.shot_when(lambda s: not np.array_equal(s[old], start[old]),
                        f"the pointer image to show at the park point {layout.park}", save_as="window-a.png")
        g.move(*low)
        b = g.shot_when(lambda s: not np.array_equal(s[old], a[old]) and not np.array_equal(s[new], a[new]),
                        f"the pointer image to follow the mouse from {layout.park} to {low}: "
                        f"the game stopped presenting frames", save_as="window-b.png")
        for label, img in (("first", a), ("second", b)):
            h.check(img.mean() > 40, f"the {label} screenshot is (nearly) black: mean {img.mean():.1f}")
        h.check(g.alive(), "the game ended on its own")

        # The close box: a WM_DELETE_WINDOW request ends the game.
        h.check_closes(g)


if __name__ == "__main__":
    h.run_main(test)
