"""The Windows build on a high-DPI monitor, as Wine presents one (its
LogPixels setting, what a monitor scaled in Windows' display settings gives
a per-monitor aware program): at 200 % (192 DPI) the window is twice as
large and every screen pixel a sharp 2x2 square, and the pointer still hits
the buttons; at 150 % (144 DPI) the screen is not scaled by a fraction and
the window keeps 1024 by 719."""

import time

import wine
from wine import h

DESKTOP = r"HKCU\Control Panel\Desktop"


def set_dpi(prefix, dpi):
    wine.wine(prefix, "reg", "add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")


def test(args):
    wine.boot_prefix(args.prefix, args.out)
    composer = h.Composer(h.Assets(args.assets))
    try:
        set_dpi(args.prefix, 192)
        with wine.WineGame(args, name="dpi192", screen="2560x1600") as g:
            size = g.client_size()
            h.check(size == (2048, 1438), f"at 192 DPI on 2560x1600 the client area is {size}, expected 2048x1438")
            g.move(2 * h.PARK[0], 2 * h.PARK[1])
            shot = g.settled_shot("dpi192.png")
            n = h.identify_picture(shot[::2, ::2], composer)
            picture = composer.a.picture(n)
            scene = h.Scene(number=n, board=picture, target=picture)
            h.assert_matches(shot, composer.compose(scene).scaled(2), args.out, "dpi192")

            # The level button at window pixel (1840, 1100) is screen pixel (920, 550).
            lx, ly = h.BUTTONS["level"]
            g.click(2 * lx, 2 * ly)
            expected = composer.compose(scene.but(difficulty=2, pointer=(lx, ly)))
            h.await_match(g, expected.scaled(2), args.out, "dpi192-level")

        set_dpi(args.prefix, 144)
        with wine.WineGame(args, name="dpi144", screen="2560x1600") as g:
            size = g.client_size()
            h.check(size == (1024, 719), f"at 144 DPI the client area is {size}, expected 1024x719 (no fractional scale)")
            time.sleep(0.5)
    finally:
        wine.wine(args.prefix, "reg", "delete", DESKTOP, "/v", "LogPixels", "/f", check=False)
        wine.stop_wine(args.prefix)


if __name__ == "__main__":
    h.run_main(test, wine.parse_args)
