"""Under a Wayland compositor of scale 2 (weston's X11 backend, nested in a
private Xvfb) the compositor alone scales the window: with GDK_SCALE=2 set
as well, which speaks to X11 programs only, the window's logical size stays
1024 by 719 (drawn at 2048 by 1438 pixels), not twice that. Read from the
protocol the game speaks (WAYLAND_DEBUG=client)."""

import os
import re
import subprocess
import time

import harness as h
from layout import Layout, generated_folder

SOCKET = "quarvel-test-wayland"


def test(args):
    width, height = Layout(generated_folder(args)).screen
    runtime = os.path.join(args.out, "runtime")
    os.makedirs(runtime, exist_ok=True)
    os.chmod(runtime, 0o700)
    # An output of 2560 by 1600 logical pixels at scale 2: room for a window
    # of twice the screen, should the game wrongly ask for one.
    x = h.XServer(screen="5200x3300")
    weston = game = None
    weston_log = open(os.path.join(args.out, "weston.log"), "wb")
    protocol = os.path.join(args.out, "wayland-debug.txt")
    try:
        weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--width=2560", "--height=1600", "--scale=2",
             f"--socket={SOCKET}", "--idle-time=0"],
            env=x.env(XDG_RUNTIME_DIR=runtime), stdout=weston_log, stderr=weston_log,
            preexec_fn=h.die_with_parent)
        h.wait_until(lambda: weston.poll() is not None or os.path.exists(os.path.join(runtime, SOCKET)), 20,
                     "weston's socket")
        h.check(weston.poll() is None, f"weston ended at once (status {weston.returncode}); see weston.log")
        # Its shell loaded: the windows' protocol is there.
        h.wait_until(lambda: weston.poll() is not None or b"weston-desktop-shell" in open(weston_log.name, "rb").read(),
                     20, "weston's shell (in weston.log)")
        with open(protocol, "wb") as out:
            game = subprocess.Popen(
                [args.game],
                env=h.clean_env(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=SOCKET, SDL_VIDEODRIVER="wayland",
                                GDK_SCALE="2", SDL_AUDIODRIVER="dummy", WAYLAND_DEBUG="client"),
                stdout=out, stderr=out, preexec_fn=h.die_with_parent)

            def shown():
                text = open(protocol, encoding="utf-8", errors="replace").read()
                return text if "attach(" in text and "set_window_geometry" in text else None
            text = h.wait_until(shown, 20, "the game's first frame on the Wayland output")
            time.sleep(1.0)  # a few frames more
            h.check(game.poll() is None, f"the game ended (status {game.returncode}) under weston; see "
                                         f"wayland-debug.txt")
            game.terminate()
            rc = game.wait(timeout=h.HUNG)
            h.check(rc == 0, f"the game ended with status {rc} on SIGTERM")
        text = open(protocol, encoding="utf-8", errors="replace").read()
        sizes = sorted(set(re.findall(r"set_window_geometry\(0, 0, (\d+), (\d+)\)", text)))
        scales = sorted(set(re.findall(r"set_buffer_scale\((\d+)\)", text)))
        h.log(f"window geometry {sizes}, buffer scale {scales}")
        h.check(sizes == [(str(width), str(height))],
                f"with GDK_SCALE=2 under a compositor of scale 2 the window's logical size is {sizes}, "
                f"expected only {width}x{height}")
        # Drawn at the output's scale 2: SDL 2.26 (Debian 12) says so with a
        # buffer scale of 2; SDL 2.32 (Debian 13) with buffers of twice the
        # size shown through a viewport of the window's logical size.
        buffers = sorted(set(re.findall(r"create_buffer\(new id wl_buffer#\d+, \d+, (\d+), (\d+),", text)))
        viewports = sorted(set(re.findall(r"set_destination\((\d+), (\d+)\)", text)))
        h.log(f"buffers {buffers}, viewport destinations {viewports}")
        double = (str(2 * width), str(2 * height))
        h.check("2" in scales or (double in buffers and (str(width), str(height)) in viewports),
                f"the window does not draw at the output's scale 2 (buffer scales {scales}, buffers {buffers}, "
                f"viewport destinations {viewports})")
    finally:
        h.stop(game)
        h.stop(weston)
        weston_log.close()
        x.stop()


if __name__ == "__main__":
    h.run_main(test)
