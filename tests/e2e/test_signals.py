"""SIGTERM and SIGINT end the game through its shut-down with status 0 within
a second, as a close request does; also in the middle of a move. The game is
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
            with h.Game(args, name=f"{sig.name}-{moment}") as g:
                if moment == "move":
                    g.move(*corner)
                    time.sleep(0.05)
                    g.tool("xdotool", "mousedown", "1")
                    time.sleep(0.3)
                sent = time.monotonic()
                g.proc.send_signal(sig)
                rc, took = g.wait_exit(1.0, since=sent)
                g.tool("xdotool", "mouseup", "1", check_rc=False)
                h.check(rc is not None, f"{sig.name} ({moment}): the game was still running after 1 s")
                h.check(rc == 0, f"{sig.name} ({moment}): the game ended with status {rc}, expected 0 "
                                 f"(a negative status is the signal's default action, not the shut-down)")
                h.log(f"{sig.name} ({moment}): status 0 after {took * 1000:.0f} ms")


if __name__ == "__main__":
    h.run_main(test)
