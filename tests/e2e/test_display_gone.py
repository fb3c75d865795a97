"""The display going away under the running game (the X server ends, as at
logout or when a remote display's connection drops): the game ends with a
non-zero status and one line on stderr, and its sound stops with it (the
mixed output, captured through SDL's disk driver, grows no more)."""

import os
import time

import captures as c
import harness as h


def test(args):
    raw = os.path.join(args.out, "display-gone.raw")
    if os.path.exists(raw):
        os.remove(raw)
    with h.Game(args, audio="disk", audio_file=raw) as g:
        c.wait_for_sound(raw, 30, "the music (into the running loop, with sound playing)")
        h.check(g.alive(), "the game ended before its display went away")
        ended = time.monotonic()
        g.x.proc.terminate()  # the X server shuts down
        rc, took = g.wait_exit(h.HUNG, since=ended)
        h.check(rc is not None, f"the game was still running {h.HUNG:g} s after its X server ended")
        h.check(rc != 0, "the game ended with status 0 when its display went away: that hides the fault")
        size = os.path.getsize(raw)
        time.sleep(0.3)
        h.check(os.path.getsize(raw) == size, "sound output went on after the game ended")
    # SDL's disk driver announces itself on stderr with "CRITICAL:" lines;
    # everything else is the game's (and Xlib's) own.
    text = open(g.stderr_path, "rb").read().decode(errors="replace")
    lines = [line for line in text.splitlines() if line.strip() and not line.startswith("CRITICAL:")]
    h.check(len(lines) == 1 and g.x.display in lines[0],
            f"expected one line on stderr naming the display {g.x.display} that went away, got {lines!r}")
    h.log(f"display gone: status {rc} after {took * 1000:.0f} ms; stderr {lines[0]!r}; "
          f"{size / c.FRAME_BYTES / c.RATE:.2f} s of sound captured, none after")


if __name__ == "__main__":
    h.run_main(test)
