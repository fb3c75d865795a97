"""The Windows build on a high-DPI monitor, as Wine presents one (its
LogPixels setting, what a monitor scaled in Windows' display settings gives
a per-monitor aware program), under the same rule as the other desktops: at
200 % (192 DPI) the window is twice as large and every screen pixel a sharp
2x2 square; at 150 % (144 DPI) it is 1.5 times as large, 1536 by 1078, the
whole frame resampled smoothly. At both the pointer still hits the
buttons."""

import wine
from wine import f, h

import scaled  # noqa: E402  (tests/e2e, on the path once wine is imported)

DESKTOP = r"HKCU\Control Panel\Desktop"


def set_dpi(prefix, dpi):
    wine.wine(prefix, "reg", "add", DESKTOP, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")


def test(args):
    wine.boot_prefix(args.prefix, args.out)
    composer = f.Composer.of(args)
    try:
        set_dpi(args.prefix, 192)
        with wine.WineGame(args, name="dpi192", screen="2560x1600") as g:
            scaled.check_doubled(g, composer, args.out, "dpi192", g.client_size())

        set_dpi(args.prefix, 144)
        with wine.WineGame(args, name="dpi144", screen="2560x1600") as g:
            scaled.check_one_and_a_half(g, composer, "dpi144", g.client_size())
    finally:
        wine.wine(args.prefix, "reg", "delete", DESKTOP, "/v", "LogPixels", "/f", check=False)
        wine.stop_wine(args.prefix)


if __name__ == "__main__":
    h.run_main(test, wine.parse_args)
