"""The window: its title, client size, place and properties, frames that
keep coming, and the close request."""

import time

import numpy as np

import harness as h


def test(args):
    with h.Game(args) as g:
        name = g.tool("xdotool", "getwindowname", g.window).stdout.rstrip("\n")
        h.check(name == h.TITLE, f"window title is {name!r}, expected {h.TITLE!r}")

        info = g.tool("xwininfo", "-id", g.window).stdout
        size = {k.strip(): v.strip() for k, v in
                (line.split(":", 1) for line in info.splitlines() if ":" in line)}
        h.check((size.get("Width"), size.get("Height")) == ("1024", "719"),
                f"client area is {size.get('Width')}x{size.get('Height')}, expected 1024x719")

        # Centred on the 1280x1024 screen, not resizable, kept on top, with its icon.
        h.check(size.get("Absolute upper-left X") == "128" and size.get("Absolute upper-left Y") in ("152", "153"),
                f"window at ({size.get('Absolute upper-left X')}, {size.get('Absolute upper-left Y')}), "
                f"expected centred at (128, 152) on the 1280x1024 screen")
        props = g.tool("xprop", "-id", g.window).stdout
        for needle, meaning in (("program specified minimum size: 1024 by 719", "a minimum size of 1024x719"),
                                ("program specified maximum size: 1024 by 719", "a maximum size of 1024x719"),
                                ("_NET_WM_STATE_ABOVE", "the always-on-top state"),
                                ("Icon (215 x 215)", "its 215x215 icon")):
            h.check(needle in props, f"the window lacks {meaning} ({needle!r} not in its properties)")

        # Frames keep coming: the pointer image follows the mouse a second later.
        g.move(1000, 300)
        time.sleep(0.6)
        a = g.shot("window-a.png")
        g.move(1000, 400)
        time.sleep(1.0)
        b = g.shot("window-b.png")
        for label, img in (("first", a), ("second", b)):
            h.check(img.mean() > 40, f"the {label} screenshot is (nearly) black: mean {img.mean():.1f}")
        old, new = (slice(300, 324), slice(1000, 1024)), (slice(400, 424), slice(1000, 1024))
        h.check(not np.array_equal(a[old], b[old]) and not np.array_equal(a[new], b[new]),
                "the pointer image did not follow the mouse from (1000, 300) to (1000, 400): "
                "the game stopped presenting frames")
        h.check(g.alive(), "the game ended on its own")

        # The close box: a WM_DELETE_WINDOW request ends the game at once.
        g.send_close()
        rc, waited = g.wait_exit(1.0)
        h.check(rc is not None, "the game was still running 1 s after the close request")
        h.check(rc == 0, f"the game ended with status {rc} after the close request, expected 0")
        h.log(f"closed after {waited:.3f} s with status 0")


if __name__ == "__main__":
    h.run_main(test)
