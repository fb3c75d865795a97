"""SIGTERM and SIGINT end the game through its shut-down with status 0 at the
next pass, as a close request does, showing no frame after; also in the
middle of a move. Runs the counting build (--counted: the game with its
passes counted, which says when it showed its last frames). The game is
started with SIGINT at its default disposition (see harness.die_with_parent):
a background job of a non-interactive shell would inherit it ignored."""

import signal
import time

import harness as h
from layout import Layout, generated_folder


def test(args):
    corner = Layout(generated_folder(args)).pivot_point(3, 3)  # the corner rotation: the longest slide
    for sig in (signal.SIGTERM, signal.SIGINT):
        for moment in ("idle", "move"):
            with h.Game(args, name=f"{sig.name}-{moment}", counted=True) as g:
                if moment == "move":
                    g.move(*corner)
                    time.sleep(0.05)
                    g.tool("xdotool", "mousedown", "1")
                    time.sleep(0.3)
                # A negative status would be the signal's default action, not the shut-down.
                h.check_closes(g, lambda: g.proc.send_signal(sig), f"{sig.name} ({moment})")
                g.tool("xdotool", "mouseup", "1", check_rc=False)


if __name__ == "__main__":
    h.run_main(test)
