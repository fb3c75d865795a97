"""What the game sends to the sound device, captured with SDL's disk audio
driver: silence at first, the music from the 36th pass at its volume, and
the sound button's click, after which the music stops for good."""

import os
import time

import numpy as np

import harness as h


def seconds(frames):
    return frames / h.RATE


def test(args):
    raw = os.path.join(args.out, "sound.raw")
    if os.path.exists(raw):
        os.remove(raw)
    music = h.decoded_music(args)
    with h.Game(args, audio="disk", audio_file=raw) as g:
        g.move(*h.PARK)
        time.sleep(max(0.0, g.first_frame + 2.0 - time.monotonic()))
        pressed = g.click(*h.BUTTONS["sound"])
        time.sleep(0.8)
        h.check(g.alive(), "the game ended after the sound button")
        g.send_close()
        rc, _ = g.wait_exit(2.0)
        ran = time.monotonic() - g.started
        h.check(rc == 0, f"the game ended with status {rc}, expected 0")

    capture = h.read_capture(raw)
    length = seconds(len(capture))
    h.log(f"captured {length:.3f} s of sound in a run of {ran:.3f} s")
    # A rough pace check: a stream of another rate or width would be far off.
    h.check(0.6 * ran < length < 1.3 * ran,
            f"{length:.2f} s of 44100 Hz stereo 16-bit sound for a run of {ran:.2f} s: not that format?")

    start, gain, residual = h.split_music(capture, music)
    h.check(start is not None, "the whole capture is silent: no music")
    h.log(f"music starts {seconds(start):.3f} s into the stream at gain {gain:.4f}")
    # Silence before the music: it waits for the 36th pass (35 passes of
    # 1/60 s after the first), and the stream began before the first pass.
    h.check(seconds(start) >= 0.5, f"sound starts {seconds(start):.3f} s into the stream: "
                                   f"expected silence for at least the first 0.5 s")
    # The music at volume 45 of 100 (the mixer's 58/128 = 0.453).
    h.check(0.43 <= gain <= 0.48, f"the music plays at gain {gain:.3f}, expected about 0.45 (volume 45)")

    clicks = h.bursts(residual[start:], 1000)
    h.check(clicks, "nothing but the music was heard: no click of the sound button")
    click = start + clicks[0][0]
    fit = np.abs(residual[start:click]).max()
    h.check(fit <= 4, f"before the sound button the stream is not just the music (off by up to {fit:.0f})")
    h.check(seconds(click - start) > 0.5, f"a sound {seconds(click - start):.3f} s after the music's start, "
                                          f"before the sound button was pressed")

    # The music started 35 passes (about 0.58 s) after the first frame: line
    # the stream up with the clock at the click, whose press time is known.
    music_at = pressed + seconds(start - click)
    after_first_frame = music_at - g.first_frame
    h.log(f"music began about {after_first_frame:.3f} s after the first frame was seen")
    h.check(0.2 <= after_first_frame <= 1.3,
            f"the music began about {after_first_frame:.2f} s after the first frame, expected about 0.58 s "
            f"(the 36th pass at 60 passes a second)")

    # The click: short and loud (sound 6 at volume 100).
    first, last = clicks[0]
    peak = np.abs(residual[start + first:start + last + 1]).max()
    h.check(peak >= 3000, f"the sound button's click peaks at only {peak:.0f}")

    # Then the music stops (sound off, next pass, after the button's pauses)
    # and nothing more is heard up to the end.
    loud = np.flatnonzero(np.abs(capture).max(axis=1))
    end = int(loud[-1])
    h.log(f"click at {seconds(click):.3f} s, last sound at {seconds(end):.3f} s, stream ends at {length:.3f} s")
    h.check(seconds(end - click) <= 0.6, f"the music went on {seconds(end - click):.2f} s after the sound "
                                         f"button switched the sound off")
    h.check(length - seconds(end) >= 0.3, f"only {length - seconds(end):.2f} s of silence at the end after "
                                          f"the sound was switched off")
    tail = np.abs(residual[click + int(0.005 * h.RATE):end + 1]).max()
    h.check(tail <= 4, f"between the click and the music's stop something else was heard (up to {tail:.0f})")


if __name__ == "__main__":
    h.run_main(test)
