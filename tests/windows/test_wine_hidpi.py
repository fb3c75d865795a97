"""The Windows build on a high-DPI monitor, as Wine presents one (its
LogPixels setting, what a monitor scaled in Windows' display settings gives
a per-monitor aware program): at 200 % (192 DPI) the window is twice as
large and every screen pixel a sharp 2x2 square, and the pointer still hits
the buttons; at 150 % (144 DPI) the screen is not scaled by a fraction and
the window keeps 1024 by 719."""

import time

import wine
from wine import f, h

DESKTOP = r"HKCU\Control Panel\Desktop"


def set_dpi(prefix, dpi):
    wine.wine(prefix, "reg", "add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")


def test(args):
    wine.boot_prefix(args.prefix, args.out)
    composer = f.Composer.of(args)
    layout = composer.layout
    try:
        set_dpi(args.prefix, 192)
        with wine.WineGame(args, name="dpi192", screen="2560x1600") as g:
            size, double = g.client_size(), (2 * layout.screen[0], 2 * layout.screen[1])
            h.check(size == double, f"at 192 DPI on 2560x1600 the client area is {size}, expected {double}")
            g.move(2 * layout.park[0], 2 * layout.park[1])
            shot = g.settled_shot("dpi192.png")
            n = f.identify_picture(shot[::2, ::2], composer)
            picture = composer.a.picture(n)
            scene = f.Scene(number=n, board=picture, target=picture)
            f.assert_matches(shot, composer.compose(scene).scaled(2), args.out, "dpi192")

            # The level button's point of the screen, at twice its place in the window.
            lx, ly = layout.click_point("level")
            g.click(2 * lx, 2 * ly)
            expected = composer.compose(scene.but(difficulty=2, pointer=(lx, ly)))
            f.await_match(g, expected.scaled(2), args.out, "dpi192-level")

        set_dpi(args.prefix, 144)
        with wine.WineGame(args, name="dpi144", screen="2560x1600") as g:
            size = g.client_size()
            h.check(size == layout.screen, f"at 144 DPI the client area is {size}, expected {layout.screen} "
                                           "(no scale by a fraction)")
            time.sleep(0.5)
    finally:
        wine.wine(args.prefix, "reg", "delete", DESKTOP, "/v", "LogPixels", "/f", check=False)
        wine.stop_wine(args.prefix)


if __name__ == "__main__":
    h.run_main(test, wine.parse_args)
