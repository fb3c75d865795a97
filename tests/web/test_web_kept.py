"""The game kept on the device across a browser killed without warning:
a game at level 9, sound off, shuffled and a few moves into its solve, on
the desktop's page; one second after its last move settles every process
of the browser is SIGKILLed (no pagehide, no visibilitychange), the browser
is started again on the same profile, and its first frame is the kept game
pixel for pixel. Then the same profile on an upright phone brings the game
kept in the landscape arrangement back in the portrait one, a tap turns a
pivot there, and the kill and restart keep that too. The last change
before each kill (the target's view) comes after the shots, so that its
write is the one a second old.

In each engine whose profile a test can keep across a restart: Chromium
and Firefox (puppeteer's userDataDir). WebKitGTK's MiniBrowser under
WebDriver runs on an ephemeral data store and cannot be given one."""

import os
import shutil
import time

import web_harness as w
from web_harness import Layout, f

PHONE = (390, 844, 3)
AFTER_WRITE_S = 1.0  # the point of the test: the kill comes this soon after the write


def scene_of(kept, assets, pointer):
    picture = assets.picture(kept["picture"])
    return f.Scene(number=kept["picture"], board=kept["board"], target=picture, difficulty=kept["level"],
                   sound_on=kept["sound_on"], target_full=kept["target_full"], pointer=pointer)


def first_frame_is_kept(b, composer, kept, pointer, out, name):
    """The restarted page's first frame against the kept game; and no error on the way."""
    run = w.Run(b)
    shot = b.pixels()
    expected = composer.compose(scene_of(kept, composer.a, pointer))
    if pointer and not f.matches(shot, expected):
        # (the pass after it, when it came before the test looked: the
        # pointer where the game placed it at the start)
        expected = composer.compose(scene_of(kept, composer.a, composer.layout.pointer_start))
    f.assert_matches(shot, expected, out, name)
    w.check(w.decode_kept(b.js(w.KEPT_RECORD)) is not None, "the kept game is gone after the restart")
    b.screenshot(os.path.join(out, f"{name}.png"))
    errors = [m for m in b.console() if not m.startswith("warning: Quarvel: no offline play")]
    w.check(not errors, f"the restart said: {errors}")
    return run


def kill_after_write(b, settled):
    time.sleep(max(0.0, AFTER_WRITE_S - (time.monotonic() - settled)))
    tree = b.kill()
    w.log(f"killed {len(tree)} processes of the browser {AFTER_WRITE_S} s after the last write")


def test(args):
    layout = Layout(args.generated)
    composer = f.Composer(f.Assets(args.assets), layout)
    portrait = f.Composer(composer.a, Layout(args.generated, "portrait"))
    assets = composer.a
    profile = os.path.join(args.out, "profile")
    shutil.rmtree(profile, ignore_errors=True)
    n = 50
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, f"window.__random.push({w.picture_word(n)});"]
    # A new game after the restart would be another picture.
    init_again = [w.FAKE_TICKS, w.FIXED_RANDOM, f"window.__random.push({w.picture_word(7)});"]

    b = w.Browser(args, init=init, profile=profile)
    port = b.site.port
    try:
        run = w.Run(b)

        for _ in range(8):
            run.click(*layout.click_point("level"), 16)
        run.click(*layout.click_point("sound"), 0)
        run.wait_ms(200)
        run.click(*layout.click_point("shuffle"), 260)  # (the board fades back in by 1 a pass)
        for pivot in ((2, 2), (5, 1), (4, 4)):
            run.click(*layout.pivot_point(*pivot), 0)
            run.wait_ms(220)
            run.passes(40)
        b.move(*layout.park)
        run.passes(3)
        kept = w.decode_kept(b.js(w.KEPT_RECORD))
        w.check(kept is not None, "nothing valid was kept")
        w.check(kept["level"] == 9 and not kept["sound_on"] and kept["in_play"] and kept["picture"] == n,
                f"kept: picture {kept['picture']}, level {kept['level']}, sound {kept['sound_on']}, "
                f"in play {kept['in_play']}")
        w.check(not (kept["board"] == assets.picture(n)).all(), "the kept board is solved")
        f.assert_matches(b.pixels(), composer.compose(scene_of(kept, assets, layout.park)), args.out,
                         "desktop-before-kill")
        b.screenshot(os.path.join(args.out, "desktop-before-kill.png"))
        # The last change, its write one second before the kill: the
        # target in full colour (shots take longer than a second on a busy
        # machine, so they come before it).
        run.click(*layout.click_point("differences"), 0)
        settled = time.monotonic()
        kept = dict(kept, target_full=True)
        kill_after_write(b, settled)
    except BaseException:
        b.close()
        raise

    with w.Browser(args, init=init_again, profile=profile, port=port) as b:
        # (the first pass draws the pointer where no sample has put it yet: at (0, 0))
        first_frame_is_kept(b, composer, kept, (0, 0), args.out, "desktop-after-restart")

    # The same device held upright: the game kept in the landscape
    # arrangement comes back in the portrait one.
    phone_w, phone_h, ratio = PHONE
    b = w.Browser(args, viewport=(phone_w, phone_h), scale=ratio, touch=True, mobile=True, init=init_again,
                  profile=profile, port=port)
    try:
        run = first_frame_is_kept(b, portrait, kept, None, args.out, "phone-restored-from-landscape")
        left, top, width, height = b.js("(() => { const r = document.getElementById('screen')"
                                        ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
        screen_w, screen_h = portrait.layout.screen
        x, y = portrait.layout.pivot_point(3, 3)
        def tap(x, y):
            b.tap(left + (x + 0.5) * width / screen_w, top + (y + 0.5) * height / screen_h)

        writes = b.js(w.KEPT_WRITES)
        tap(*portrait.layout.pivot_point(3, 3))
        run.wait_ms(220)
        run.passes(40)
        b.wait_for(f"{w.KEPT_WRITES} > {writes}", what="the tap's move kept")
        turned = dict(kept, board=f.rotate(kept["board"], 3, 3))
        f.assert_matches(b.pixels(), portrait.compose(scene_of(turned, assets, None)), args.out, "phone-before-kill")
        b.screenshot(os.path.join(args.out, "phone-before-kill.png"))
        # The last change: the target grey where unmatched. (A tap comes
        # as a move, then a press: taken in the second pass.)
        tap(*portrait.layout.click_point("differences"))
        run.passes(3)
        settled = time.monotonic()
        turned = dict(turned, target_full=False)
        kill_after_write(b, settled)
    except BaseException:
        b.close()
        raise

    with w.Browser(args, viewport=(phone_w, phone_h), scale=ratio, touch=True, mobile=True, init=init_again,
                   profile=profile, port=port) as b:
        first_frame_is_kept(b, portrait, turned, None, args.out, "phone-after-restart")


if __name__ == "__main__":
    w.run_main(test)
