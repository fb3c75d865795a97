"""The close button's click (sound 6, which plays whether sound is on or not)
must reach the sound device before the game ends. Whether it does depends on
when the mixer next runs, so the close is tried on three fresh starts and
the click must be there every time."""

import os
import time

import harness as h

RUNS = 3


def test(args):
    music = h.decoded_music(args)
    missing = []
    for run in range(1, RUNS + 1):
        raw = os.path.join(args.out, f"close-{run}.raw")
        if os.path.exists(raw):
            os.remove(raw)
        with h.Game(args, audio="disk", audio_file=raw, name=f"game-{run}") as g:
            time.sleep(0.1)
            pressed = g.click(*h.BUTTONS["close"])
            rc, _ = g.wait_exit(1.0, since=pressed)
            h.check(rc is not None, "the game was still running 1 s after a click on the close button")
            h.check(rc == 0, f"the close button ended the game with status {rc}, expected 0")
        capture = h.read_capture(raw)
        # The close usually comes before the music (pass 36); if the music
        # did start, the click is looked for in what the music leaves over.
        start, gain, residual = h.split_music(capture, music)
        playing = start is not None and 0.43 <= gain <= 0.48
        clicks = h.bursts(residual if playing else capture, 1000)
        heard = [c for c in clicks if c[1] >= len(capture) - int(0.3 * h.RATE)]
        h.log(f"run {run}: {len(capture) / h.RATE:.3f} s captured, music "
              f"{'from %.3f s' % (start / h.RATE) if playing else 'not started'}, "
              f"click {'heard' if heard else 'MISSING'}")
        if not heard:
            missing.append(run)
    h.check(not missing, f"the close button's click is missing from the sound output in run(s) {missing} "
                         f"of {RUNS}: the game ended before the mixer took it up")


if __name__ == "__main__":
    h.run_main(test)
