"""Sound in the page, heard through a spy on the Web Audio calls: which
sound starts at which gain and when. Audio starts only after a gesture:
the music whose pass came before it starts at the first press, from its
beginning; after an early gesture it starts at its own pass. Every effect
at its volume, a replay restarts, and with the sound off nothing starts
but the click of the sound and close buttons. (Sounds never end on their
own here: see SOUNDS_HELD.)"""

import web_harness as w
from web_harness import Assets, Layout

VOLUME = {"rotate": 0.5, "shuffle": 0.6, "restart": 0.6, "tick": 0.4, "random": 0.08, "click": 1.0,
          "solved": 0.5, "music": 0.45}


class Ear:
    def __init__(self, b, assets):
        self.b, self.assets = b, assets
        self.seen = 0

    def new(self):
        """Starts and stops since the last call, as (op, sound name, gain, time)."""
        log = self.b.js("window.__sounds")
        fresh, self.seen = log[self.seen:], len(log)
        return [(e["op"], self.assets.sound_by_length(e["length"]) if e["length"] is not None else None,
                 e.get("gain"), e["t"]) for e in fresh]

    def starts(self):
        return [(i, round(g, 3)) for op, i, g, _ in self.new() if op == "start"]


def test(args):
    assets, layout = Assets(args.assets), Layout(args.generated)
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, w.SOUND_SPY, w.SOUNDS_HELD]

    # No gesture until after the music's pass (the 36th): nothing sounds,
    # then the first press starts the music from its beginning, once it is
    # decoded: the page decodes it only when a gesture allows sound.
    with w.Browser(args, init=init) as b:
        run, ear = w.Run(b), Ear(b, assets)
        b.move(*layout.park)
        run.passes(60)
        w.check(b.js("window.__sounds.length") == 0, "a sound started before any gesture")
        w.check(b.js("typeof window.__sounds") == "object", "the spy is missing")
        # Every file has come; the music waits undecoded for a gesture.
        b.wait_for("(() => { const p = quarvelAssets.progress(); return p.allLoaded === p.allTotal; })()",
                   what="every file")
        state = b.js("quarvelAssets.sound(8).state")
        w.check(state == "kept", f"the music should wait undecoded until a gesture, but it is {state!r}")
        b.down()
        b.up()
        b.wait_for("window.__sounds.length > 0", timeout=20, what="the music after the first press")
        got = ear.new()
        w.check([(op, i, round(g, 3)) for op, i, g, _ in got] == [("start", "music", 0.45)],
                f"the first press should start the music alone at 0.45, got {got}")

        # Each effect at its volume.
        for button, sound in [("level", "tick"), ("next", "tick"), ("differences", "tick"), ("restart", "restart"),
                              ("random", "random"), ("shuffle", "shuffle")]:
            run.click(*layout.click_point(button), passes=40)
            starts = ear.starts()
            w.check(starts == [(sound, VOLUME[sound])], f"{button}: expected the {sound} sound at "
                    f"{VOLUME[sound]}, got {starts}")
        # A replay restarts: the shuffle sound (1.6 s) is still playing
        # when the button acts again (14 passes after the press).
        run.click(*layout.click_point("shuffle"), passes=20)
        got = ear.new()
        w.check([(op, i) for op, i, _, _ in got] == [("stop", "shuffle"), ("start", "shuffle")],
                f"a replay of the shuffle sound should stop and restart it, got {got}")
        run.passes(300)
        board = layout.pivot_point(2, 2)
        run.click(*board, passes=60)
        w.check(ear.starts() == [("rotate", 0.5)], "a pivot click should start the rotation's sound at 0.5")

        # Sound off: the click, the music stops; then nothing but clicks.
        run.click(*layout.click_point("sound"), passes=40)
        got = ear.new()
        w.check([(op, i) for op, i, _, _ in got] == [("start", "click"), ("stop", "music")],
                f"the sound button should click, then stop the music, got {got}")
        for button in ["level", "next", "differences", "restart", "random", "shuffle"]:
            run.click(*layout.click_point(button), passes=40)
        run.passes(300)
        run.click(*board, passes=60)
        w.check(ear.starts() == [], "with the sound off an effect started")
        # On again: the click, and the music stays silent.
        run.click(*layout.click_point("sound"), passes=200)
        w.check(ear.starts() == [("click", 1.0)], "the sound button switched on should only click")
        run.click(*layout.click_point("sound"), passes=40)
        ear.new()
        # The close button clicks with the sound off too.
        run.click(*layout.click_point("close"), passes=5)
        w.check(ear.starts() == [("click", 1.0)], "the close button should click with the sound off")
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")

    # A gesture before the music's pass (a key this time): the music starts
    # at that pass.
    with w.Browser(args, init=init) as b:
        run, ear = w.Run(b), Ear(b, assets)
        run.passes(5)
        b.key("press", "a")
        b.wait_for(w.MUSIC_READY, what="the music decoded after the gesture")
        run.passes(40)
        got = [(i, round(g, 3), t) for op, i, g, t in ear.new() if op == "start"]
        expected = run.first + 35 * run.ms  # the first pass's frame at `first`, one pass a period
        w.check(len(got) == 1 and got[0][:2] == ("music", 0.45) and abs(got[0][2] - expected) < 1,
                f"the music should start at the 36th pass (t = {expected:.1f} ms), got {got}")


if __name__ == "__main__":
    w.run_main(test)
