"""A settled game stops presenting, and starts again at once when something
changes. Runs the counting build of the game (tests/bench/scene_main.cpp),
whose layer writes its passes and presents to the file named by QUARVEL_STATS
every 15 passes: while nothing on screen changes the passes go on (input is
still sampled) but no frame is presented; moving the pointer, pressing the
sound button and the banner's fade each bring the presents back, and the
screen then shows the new frame. Everything is counted in the game's own
passes, never against a clock."""

import os

import frames as f
import harness as h

PICTURE = 85
QUIET = 60    # passes watched for presents while nothing changes
AT_ONCE = 60  # passes within which a change must be presented
# The banner_fade scene: the banner stands until pass 180, then fades by a
# step a pass for 255 passes.
BANNER_STANDS, BANNER_FADES = 180, 255


def start(args, name, scene=None):
    path = os.path.join(args.out, f"{name}.stats")
    if os.path.exists(path):
        os.remove(path)
    env = {"QUARVEL_STATS": path, "QUARVEL_BENCH_PICTURE": str(PICTURE)}
    if scene:
        env["QUARVEL_BENCH_SCENE"] = scene
    return h.Game(args, name=name, env=env), path


def fresh(path, after=None):
    """The first reading written after `after` (default: after the latest)."""
    last = (after or h.read_stats(path) or {"passes": -1})["passes"]
    return h.stats_after(path, last + 1, "a new count of passes")


def expect_quiet(path, what):
    """Over the next QUIET passes (from a reading made after the caller's
    last action) nothing is presented; and the passes do go on."""
    a = fresh(path)
    b = h.stats_after(path, a["passes"] + QUIET, f"{what}: {QUIET} more passes: the game should keep running")
    passes, presents = b["passes"] - a["passes"], b["presents"] - a["presents"]
    h.log(f"{what}: {passes} passes, {presents} presents")
    h.check(presents == 0, f"{what}: {presents} frames presented in {passes} passes while nothing changed")


def expect_presents_again(path, before, what):
    """A present within AT_ONCE passes of the count `before`, read before the change."""
    now = h.stats_when(path, lambda s: s["presents"] > before["presents"]
                       or s["passes"] >= before["passes"] + h.STATS_EVERY + AT_ONCE, what)
    h.log(f"{what}: {now['presents'] - before['presents']} presents by pass {now['passes']} "
          f"(the change came after pass {before['passes']})")
    h.check(now["presents"] > before["presents"],
            f"{what}: no frame presented in the {now['passes'] - before['passes']} passes after the change")


def test(args):
    composer = f.Composer.of(args)
    layout = composer.layout
    picture = composer.a.picture(PICTURE)
    scene = f.Scene(number=PICTURE, board=picture, target=picture)

    g, path = start(args, "game")
    with g:
        g.move(*layout.park)
        g.settled_shot()
        expect_quiet(path, "settled, pointer parked")

        # The pointer moves a few pixels, still off the board.
        near = layout.check_rest((layout.park[0] - 10, layout.park[1] + 10), "the point near the park point")
        before = fresh(path)
        g.move(*near)
        expect_presents_again(path, before, "pointer moved")
        f.await_match(g, composer.compose(scene.but(pointer=near)), args.out, "moved")
        expect_quiet(path, "settled again after the move")

        # The sound button: pressed, then switched off.
        before = fresh(path)
        g.click(*layout.click_point("sound"))
        expect_presents_again(path, before, "sound button pressed")
        g.move(*layout.park)
        f.await_match(g, composer.compose(scene.but(sound_on=False)), args.out, "sound-off")
        g.settled_shot()
        expect_quiet(path, "settled with sound off")

    # The banner stands still, then fades: a frame a pass. The pointer stays
    # where the game puts it at start-up (on no pivot), so nothing else moves.
    g, path = start(args, "banner", "banner_fade")
    with g:
        h.check(layout.pivot_under(*layout.pointer_start) is None, "the start point lies on a pivot")
        a = h.stats_after(path, 2 * h.STATS_EVERY, "the banner's first passes")
        b = h.stats_after(path, BANNER_STANDS - h.STATS_EVERY, "the banner's standing passes")
        h.check(b["passes"] <= BANNER_STANDS and b["passes"] - a["passes"] >= 2 * h.STATS_EVERY,
                f"the counts came too far apart to watch the standing banner (passes {a['passes']}, "
                f"{b['passes']})")
        h.log(f"banner standing: {b['passes'] - a['passes']} passes, {b['presents'] - a['presents']} presents")
        h.check(b["presents"] == a["presents"], f"banner standing: {b['presents'] - a['presents']} presents "
                                                f"in passes {a['passes']} to {b['passes']}")
        c = h.stats_after(path, BANNER_STANDS + h.STATS_EVERY, "the banner's fade")
        d = h.stats_after(path, c["passes"] + QUIET, "more of the banner's fade")
        h.check(d["passes"] <= BANNER_STANDS + BANNER_FADES,
                f"the counts came too far apart to watch the fade (passes {c['passes']}, {d['passes']})")
        passes, presents = d["passes"] - c["passes"], d["presents"] - c["presents"]
        h.log(f"banner fading: {passes} passes, {presents} presents")
        h.check(presents == passes, f"banner fading: {presents} presents in {passes} passes; every pass "
                                    f"should present")


if __name__ == "__main__":
    h.run_main(test)
