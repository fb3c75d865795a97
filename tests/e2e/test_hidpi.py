"""The window on real desktops: twice as large and pixel-sharp on a desktop
scaled by 2 (Xft.dpi 192) where it fits, unchanged where it does not; 1.5
times as large and smoothly resampled on a desktop scaled by 1.5 (Xft.dpi
144); a title bar that can move and close but not minimise, maximise or
resize; and one window from the start, never replaced."""

import subprocess
import time
from io import BytesIO

import numpy as np
from PIL import Image

import frames as f
import harness as h
import scaled

# _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
MWM_FUNC_RESIZE, MWM_FUNC_MOVE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 2, 4, 8, 16, 32


def client_size(g):
    info = g.tool("xwininfo", "-id", g.window).stdout
    fields = {k.strip(): v.strip() for k, v in (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    return int(fields["Width"]), int(fields["Height"])


def drawn(x, wid):
    """Whether window `wid` shows a frame of the game (not black)."""
    res = subprocess.run(["import", "-window", wid, "-resize", "64x45", "png:-"], env=x.env(),
                         capture_output=True, timeout=10)
    return res.returncode == 0 and bool(res.stdout) and \
        np.asarray(Image.open(BytesIO(res.stdout)).convert("L")).max() > 40


def watch_window_ids(args, title, after=10):
    """Start the game and list every window id titled like the game, as
    xdotool finds them every 0.1 s from the start (visible or not), until a
    window of the game has shown its first frame (a window replaced as the
    renderer starts is replaced before that), and `after` searches more."""
    x = h.XServer()
    seen = []
    proc = subprocess.Popen([args.game], env=x.env(SDL_AUDIODRIVER="dummy"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=h.die_with_parent)
    try:
        shown, deadline = None, time.monotonic() + 60  # a bound on the wait for the first frame
        while shown is None or shown > 0:
            h.check(time.monotonic() < deadline, "the game showed no frame within 60 s")
            h.check(proc.poll() is None, f"the game ended (status {proc.returncode}) at start-up")
            res = subprocess.run(["xdotool", "search", "--name", h.title_pattern(title)], env=x.env(),
                                 capture_output=True, text=True, timeout=10)
            for wid in res.stdout.split():
                if wid not in seen:
                    seen.append(wid)
            if shown is None and seen and drawn(x, seen[-1]):
                shown = after
            elif shown is not None:
                shown -= 1
            time.sleep(0.1)
    finally:
        h.stop(proc)
        x.stop()
    return seen


def test(args):
    composer = f.Composer.of(args)
    layout = composer.layout
    screen = layout.screen

    # Scaled by 2 where twice the screen fits: every screen pixel a 2x2 square.
    with h.Game(args, name="dpi192", screen="2560x1600", xresources="Xft.dpi: 192\n") as g:
        scaled.check_doubled(g, composer, args.out, "dpi192", client_size(g))

    # Scaled by 1.5: the whole frame resampled smoothly.
    with h.Game(args, name="dpi144", screen="2560x1600", xresources="Xft.dpi: 144\n") as g:
        scaled.check_one_and_a_half(g, composer, "dpi144", client_size(g))

    # The same desktop scale on a screen too small for 2x: unchanged.
    with h.Game(args, name="dpi192-small", screen="1280x1024", xresources="Xft.dpi: 192\n") as g:
        size = client_size(g)
        h.check(size == screen, f"at Xft.dpi 192 on 1280x1024 the client area is {size}, expected {screen}")

        # Title bar: move and close only, with title, border and menu.
        props = g.tool("xprop", "-id", g.window, "_MOTIF_WM_HINTS").stdout
        h.log(props.strip())
        h.check("=" in props, f"the window has no _MOTIF_WM_HINTS: {props.strip()!r}")
        values = [int(v, 0) for v in props.split("=", 1)[1].split(",")]
        flags, functions = values[0], values[1]
        h.check(flags & 1, "the Motif hints do not set the window's functions")
        h.check(functions & MWM_FUNC_MOVE and functions & MWM_FUNC_CLOSE,
                f"the window cannot be moved and closed (functions {functions:#x})")
        h.check(not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE | MWM_FUNC_RESIZE),
                f"the window can still be minimised, maximised or resized (functions {functions:#x})")

    # One window from the start: the first id found is the one that stays.
    ids = watch_window_ids(args, h.window_title(layout.generated))
    h.log(f"window ids seen from the start to the first frame and a second after: {ids}")
    h.check(len(ids) == 1, f"the game showed {len(ids)} different windows at start-up ({ids}), expected one")


if __name__ == "__main__":
    h.run_main(test)
