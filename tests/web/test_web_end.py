"""The close button in the page: its click sounds, then every sound stops
and the passes stop; a quiet end screen offers "Play again", which starts a
fresh run with a new random picture, without reloading the page. The
stopped music lets go of its samples and comes back in the new run."""

import time

import web_harness as w
from web_harness import f


MUSIC_LET_GO = ("(() => { const m = quarvelAssets.sound(8);"
                " return m.state === 'kept' && !m.value && m.bytesKept.byteLength > 0; })()")


def test(args):
    composer = f.Composer.of(args)
    assets, layout = composer.a, composer.layout
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, w.SOUND_SPY, w.SOUNDS_HELD, f"window.__random.push({w.picture_word(12)});"]
    with w.Browser(args, init=init) as b:
        run = w.Run(b)
        b.move(*layout.park)
        b.down()  # unlocks audio
        b.up()
        run.passes(40)  # the music plays from the 36th pass, once it has come and is decoded
        deadline = time.monotonic() + 30
        while "music" not in [assets.sound_by_length(e["length"]) for e in b.js("window.__sounds")]:
            w.check(time.monotonic() < deadline, "the music did not start within 30 s")
            run.passes(1)
            time.sleep(0.1)
        b.js("window.__sounds.length = 0")
        b.move(*layout.click_point("close"))
        run.passes(2)
        b.down()
        run.passes(1)
        b.up()
        # The click's 11 ms pass by the page's own clock; then the end.
        b.wait_for("!document.getElementById('end-box').hidden", timeout=20,
                   what="the end screen")
        log = [(e["op"], assets.sound_by_length(e["length"])) for e in b.js("window.__sounds")]
        w.check(log[:1] == [("start", "click")] and ("stop", "music") in log,
                f"the close button should click and then stop the music, got {log}")
        w.check(b.js("getComputedStyle(document.getElementById('screen')).display") == "none",
                "the game's screen still shows after the close button")
        # The music, stopped, lets go of its samples (11.5 MB) and keeps its file's bytes.
        w.check(b.js(MUSIC_LET_GO), "the stopped music still holds its samples, or lost its bytes")
        run.ticks(5)
        w.check(b.js("window.__ticks.callbacks.length") == 0, "passes go on after the close button")
        label = b.js("document.getElementById('again').textContent")
        w.check(label == "Play again", f"the end screen's control reads {label!r}")
        b.screenshot(f"{args.out}/end-screen.png")

        # Play again: a new run, a new random picture (chance says 77).
        b.js(f"window.__random.push({w.picture_word(77)}); window.__same_page = true")
        box = b.js("(() => { const r = document.getElementById('again').getBoundingClientRect();"
                   " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        b.move(*box)
        b.down()
        b.up()
        run = w.Run(b)
        b.move(*layout.park)
        run.passes(10)
        p = assets.picture(77)
        f.assert_matches(b.pixels("view"), composer.compose(f.Scene(number=77, board=p, target=p)),
                         args.out, "play-again")
        w.check(b.js("window.__same_page === true"), "the page was reloaded")
        # The new run's music, decoded again from the kept bytes, starts.
        b.js("window.__sounds.length = 0")
        deadline = time.monotonic() + 30
        while "music" not in [assets.sound_by_length(e["length"]) for e in b.js("window.__sounds")]:
            w.check(time.monotonic() < deadline, "the music did not start again in the new run within 30 s")
            run.passes(1)
            time.sleep(0.1)
        time.sleep(0.2)
        messages = b.console()
        w.check(not messages, f"console messages: {messages}")


if __name__ == "__main__":
    w.run_main(test)
