"""Without a usable sound device the game plays on silently. Two cases: an
audio driver that does not exist (no device at all from the start), and a
device lost while playing (SDL's disk driver writing to /dev/full fails its
writes, and SDL reports the device removed). In both the game answers the
player (the level button steps the level) and a close request ends it with
status 0 within a second."""

import time

import numpy as np

import harness as h

LEVEL_DIGIT = np.s_[530:575, 900:945]


def plays_on(g, what):
    before = g.shot()[LEVEL_DIGIT].astype(np.int16)
    g.click(*h.BUTTONS["level"], hold=0.15)
    g.move(*h.PARK)
    after = g.settled_shot(least=0.5)[LEVEL_DIGIT].astype(np.int16)
    change = float(np.abs(after - before).mean())
    h.check(change > 5, f"{what}: the level button changed nothing (mean difference {change:.1f}): "
                        f"the game does not answer")
    h.check(g.alive(), f"{what}: the game ended")
    sent = time.monotonic()
    g.send_close()
    rc, took = g.wait_exit(1.0, since=sent)
    h.check(rc == 0, f"{what}: a close request ended the game with status {rc} (None: still running)")
    return took


def test(args):
    with h.Game(args, audio="no_such_driver", name="no-driver") as g:
        took = plays_on(g, "with an audio driver that does not exist")
    h.log(f"no sound driver: played on, closed with 0 after {took * 1000:.0f} ms")

    with h.Game(args, audio="disk", audio_file="/dev/full", name="lost-device") as g:
        deadline = time.monotonic() + 3
        said = ""
        while time.monotonic() < deadline and "sound device" not in said:
            time.sleep(0.1)
            said = open(g.stderr_path, "rb").read().decode(errors="replace")
        h.check("sound device went away" in said,
                f"no word of the lost sound device on stderr within 3 s: {said!r}")
        took = plays_on(g, "after the sound device was lost")
    h.log(f"sound device lost: played on, closed with 0 after {took * 1000:.0f} ms")


if __name__ == "__main__":
    h.run_main(test)
