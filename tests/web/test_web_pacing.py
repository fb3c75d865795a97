"""The page's loop: 60 passes a second of game time whatever the display's
rate (display ticks faked at 60, 120 and 144 Hz; the music starts at the
36th pass), a handler's sleep that holds the next pass back by its
length instead of blocking the page (a pivot click: 100 + 100 ms), and a
hidden page: no passes, sound suspended; shown again, both go on where
they were."""

import numpy as np

import web_harness as w
from web_harness import Layout


def music_start(args, layout, hz):
    """Page time from the first frame to the music's start (the 36th pass)."""
    with w.Browser(args, init=[w.FAKE_TICKS, w.FIXED_RANDOM, w.SOUND_SPY]) as b:
        run = w.Run(b, hz=hz)
        first = run.first  # the first frame, of the first pass
        run.ticks(2)
        b.move(*layout.park)
        b.down()  # the gesture that lets audio start
        b.up()
        b.wait_for(w.MUSIC_READY, what="the music decoded after the gesture")
        run.ticks(int(hz))  # one second
        starts = [e["t"] for e in b.js("window.__sounds") if e["op"] == "start"]
        w.check(len(starts) == 1, f"{hz} Hz: expected the music's start alone, got {len(starts)} starts")
        return starts[0] - first


def test(args):
    layout = Layout(args.generated)
    expected = 35 * 1000 / 60
    for hz in (60, 120, 144):
        took = music_start(args, layout, hz)
        w.log(f"{hz} Hz display: the 36th pass came {took:.1f} ms after the first (60/s: {expected:.1f})")
        w.check(abs(took - expected) <= 1000 / hz + 0.5,
                f"{hz} Hz display: the 36th pass came {took:.1f} ms after the first, "
                f"not {expected:.1f} ms (60 passes a second)")

    # A pivot click: its pass asks for 200 ms of sleep; the first frame of
    # the move comes 200 ms later, not in the next tick, and the page
    # goes on answering meanwhile.
    with w.Browser(args, init=[w.FAKE_TICKS, w.FIXED_RANDOM]) as b:
        run = w.Run(b)
        point = layout.pivot_point(1, 1)
        b.move(*point)
        run.passes(30)
        before = b.pixels()
        b.down()
        clicked = run.ticks(1)
        b.up()
        changed_at = None
        for _ in range(40):
            now = run.ticks(1)
            shot = b.pixels()
            if not np.array_equal(shot, before):
                changed_at = now
                break
        w.check(changed_at is not None, "the click changed nothing on the screen")
        held = changed_at - clicked
        w.log(f"the first frame after the click came {held:.1f} ms after its pass")
        w.check(200 <= held <= 200 + run.ms + 0.5,
                f"the pass after a pivot click came {held:.1f} ms later, expected 200 ms (its two sleeps)")

    # Hidden from the 10th pass for 100 ticks: the music's pass (the 36th)
    # comes 26 passes after the page shows again.
    with w.Browser(args, init=[w.FAKE_TICKS, w.FIXED_RANDOM, w.SOUND_SPY, w.VISIBILITY]) as b:
        run = w.Run(b)  # the first pass is done
        run.passes(2)
        b.move(*layout.park)
        b.down()  # the gesture that lets audio start
        b.up()
        b.wait_for(w.MUSIC_READY, what="the music decoded after the gesture")
        run.passes(7)
        b.js("window.__visibility(false)")
        run.passes(100)
        w.check(b.js("window.__sounds.length") == 0, "passes ran while the page was hidden")
        b.js("window.__visibility(true)")
        shown = run.now()
        run.passes(40)
        starts = [e["t"] for e in b.js("window.__sounds") if e["op"] == "start"]
        w.check(len(starts) == 1, f"expected the music's start once after the page showed, got {starts}")
        after = round((starts[0] - shown) / run.ms)
        w.log(f"the music started {after} passes after the page showed again")
        w.check(after == 26, f"the music started {after} passes after the page showed again, expected 26")
        states = b.js("window.__audio_state")
        w.check(states == ["suspend", "resume"], f"sound should be suspended and resumed, got {states}")
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")


if __name__ == "__main__":
    w.run_main(test)
