"""The close button's click (the click sound, which plays whether sound is
on or not) must reach the sound device before the game ends. Whether it does
depends on when the mixer next runs, so the close is tried on three fresh
starts and the click must be there every time: a burst as short as the
click sound, over whatever else plays (nothing, or the music from its pass)."""

import os
import time

import captures as c
import harness as h
from assets import Assets
from layout import Layout, generated_folder

RUNS = 3


def test(args):
    assets = Assets(args.assets)
    close = Layout(generated_folder(args)).click_point("close")
    music = c.decoded_music(assets, args.out)
    click_frames = assets.sound_length("click") * c.RATE
    missing = []
    for run in range(1, RUNS + 1):
        raw = os.path.join(args.out, f"close-{run}.raw")
        if os.path.exists(raw):
            os.remove(raw)
        with h.Game(args, audio="disk", audio_file=raw, name=f"game-{run}") as g:
            time.sleep(0.1)
            h.check_closes(g, lambda: g.click(*close), "a click on the close button")
        capture = c.read_capture(raw)
        # The close usually comes before the music; if the music did start,
        # the click is looked for in what the music leaves over, up to the
        # last sound: the device may write a buffer of silence after the
        # music has stopped, where the music less itself is the music.
        start, gain, residual = c.split_music(capture, music)
        playing = start is not None and 0.43 <= gain <= 0.48
        end = c.last_sound(capture)
        heard = c.bursts((residual if playing else capture)[:(end or 0) + 1], 1000)
        # Nothing else makes a sound here: the click is the one burst, as
        # short as the click sound (joined gaps and the mixer's ramp aside).
        click = len(heard) == 1 and heard[0][1] - heard[0][0] <= click_frames + 0.005 * c.RATE
        h.log(f"run {run}: {len(capture) / c.RATE:.3f} s captured, music "
              f"{'from %.3f s' % (start / c.RATE) if playing else 'not started'}, "
              f"click {'heard' if click else 'MISSING'} (bursts: {heard})")
        if not click:
            missing.append(run)
    h.check(not missing, f"the close button's click is missing from the sound output in run(s) {missing} "
                         f"of {RUNS}: the game ended before the mixer took it up")


if __name__ == "__main__":
    h.run_main(test)
