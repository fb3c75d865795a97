"""What the game sends to the sound device, captured with SDL's disk audio
driver: silence at first, the music from the 36th pass at its volume, and
the sound button's click, after which the music stops for good.

The passes are those of the counting build (--counted), which writes how
many it has made while the capture grows beside them (captures.StreamWatch):
the stream is placed against passes, not against a clock."""

import os

import numpy as np

import captures as c
import harness as h
from assets import Assets
from layout import Layout, generated_folder

MUSIC_PASS = 36      # the music starts at the head of this pass
LATE = 60            # passes allowed for the stream to catch up with a pass


def seconds(frames):
    return frames / c.RATE


def test(args):
    h.check(args.counted, "this test needs the counting build (--counted): it counts the game's passes")
    assets = Assets(args.assets)
    layout = Layout(generated_folder(args))
    raw, stats = os.path.join(args.out, "sound.raw"), os.path.join(args.out, "sound.stats")
    for path in (raw, stats):
        if os.path.exists(path):
            os.remove(path)
    music = c.decoded_music(assets, args.out)
    with c.StreamWatch(raw, stats) as watch, \
            h.Game(args, program=args.counted, audio="disk", audio_file=raw, env={"QUARVEL_STATS": stats}) as g:
        g.move(*layout.park)
        h.stats_after(stats, 2 * LATE, f"{2 * LATE} passes")
        c.wait_for_sound(raw, 30, "the music in the stream")
        press_at = c.captured_frames(raw)  # the stream before the press: the click cannot be in it
        g.click(*layout.click_point("sound"))
        pressed = h.read_stats(stats)["passes"]  # the press had come by pass pressed + 15

        def stopped():
            capture = c.read_capture(raw)
            end = c.last_sound(capture)
            return end is not None and end > press_at and len(capture) - end >= 0.5 * c.RATE \
                and watch.passes() >= pressed + 15 + LATE + h.STATS_EVERY
        h.wait_until(stopped, 30, "half a second of silence after the sound button: the music went on")
        h.check(g.alive(), "the game ended after the sound button")
        h.check_closes(g)

    capture = c.read_capture(raw)
    length = seconds(len(capture))
    h.log(f"captured {length:.3f} s of sound; {len(watch.readings)} readings of stream and passes")
    start, gain, residual = c.split_music(capture, music)
    h.check(start is not None, "the whole capture is silent: no music")
    first = int(np.flatnonzero(np.abs(capture).max(axis=1))[0])
    h.log(f"music starts {seconds(start):.3f} s into the stream at gain {gain:.4f}")

    # Silence before the music: nothing in the stream mixed before the 36th
    # pass began (a stretch long enough to mean something).
    quiet = watch.before_pass(MUSIC_PASS)
    h.log(f"stream mixed before pass {MUSIC_PASS}: {seconds(quiet):.3f} s; first sound at {seconds(first):.3f} s")
    h.check(quiet >= 0.1 * c.RATE, f"only {seconds(quiet):.3f} s of stream were seen before pass {MUSIC_PASS}")
    h.check(first >= quiet, f"a sound {seconds(first):.3f} s into the stream, mixed before pass {MUSIC_PASS}: "
                            f"the music should wait for its pass")
    # ... and the music there once the stream has caught up with its pass.
    held = watch.after_pass(MUSIC_PASS + LATE)
    h.check(held is not None and first < held,
            f"no music in the {seconds(held or 0):.3f} s of stream written by pass {MUSIC_PASS + LATE}: "
            f"it should start at pass {MUSIC_PASS}")
    # The music at volume 45 of 100 (the mixer's 58/128 = 0.453).
    h.check(0.43 <= gain <= 0.48, f"the music plays at gain {gain:.3f}, expected about 0.45 (volume 45)")

    clicks = c.bursts(residual[start:], 1000)
    h.check(clicks, "nothing but the music was heard: no click of the sound button")
    click = start + clicks[0][0]
    # Before the press the stream is the music alone, to within 4: which
    # also says the stream is 44100 Hz stereo 16-bit, as the music was
    # decoded here (any other rate, width or channel count would not fit).
    fit = np.abs(residual[start:min(click, press_at)]).max()
    h.check(fit <= 4, f"before the sound button the stream is not just the music (off by up to {fit:.0f})")
    h.check(click >= press_at, f"a sound {seconds(click):.3f} s into the stream, written before the sound "
                               f"button was pressed (at {seconds(press_at):.3f} s)")

    # The click: short and loud (the click sound at volume 100).
    first_c, last_c = clicks[0]
    peak = np.abs(residual[start + first_c:start + last_c + 1]).max()
    h.check(peak >= 3000, f"the sound button's click peaks at only {peak:.0f}")

    # Then the music stops (sound off, in the pass after the button's
    # pauses) and nothing more is heard up to the end.
    end = c.last_sound(capture)
    stop_by = watch.after_pass(pressed + 15 + LATE)
    h.log(f"click at {seconds(click):.3f} s, last sound at {seconds(end):.3f} s, stream ends at {length:.3f} s; "
          f"stream by pass {pressed + 15 + LATE}: {seconds(stop_by or 0):.3f} s")
    h.check(end > click, "the music stopped before the click was heard")
    h.check(stop_by is not None and end < stop_by,
            f"the music went on past pass {pressed + 15 + LATE}, {LATE} passes after the sound button's press")
    h.check(length - seconds(end) >= 0.3, f"only {length - seconds(end):.2f} s of silence at the end after "
                                          f"the sound was switched off")
    tail = np.abs(residual[click + int(0.005 * c.RATE):end + 1]).max()
    h.check(tail <= 4, f"between the click and the music's stop something else was heard (up to {tail:.0f})")


if __name__ == "__main__":
    h.run_main(test)
