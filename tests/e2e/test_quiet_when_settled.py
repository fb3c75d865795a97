"""A settled game stops presenting, and starts again at once when something
changes. Runs the counting build of the game (tests/bench/scene_main.cpp),
whose layer writes its passes and presents to the file named by QUARVEL_STATS
four times a second: while nothing on screen changes the passes go on (input
is still sampled) but no frame is presented; moving the pointer, pressing
the sound button and the banner's fade each bring the presents back, and the
screen then shows the new frame."""

import os
import time

import harness as h

PICTURE = 85


def stats(path):
    for _ in range(50):
        try:
            with open(path) as f:
                s = {k: int(v) for k, v in (line.split() for line in f if line.strip())}
            if "presents" in s:
                return s
        except (OSError, ValueError):
            pass
        time.sleep(0.05)
    raise h.Failure(f"no stats in {path}")


def counts_over(path, seconds):
    """Passes and presents made during the next `seconds`."""
    a = stats(path)
    time.sleep(seconds)
    b = stats(path)
    return b["passes"] - a["passes"], b["presents"] - a["presents"]


def start(args, name, scene=None):
    g = h.Game(args, name=name)
    path = os.path.join(args.out, f"{name}.stats")
    g._extra.update(QUARVEL_STATS=path, QUARVEL_BENCH_PICTURE=str(PICTURE))
    if scene:
        g._extra["QUARVEL_BENCH_SCENE"] = scene
    return g, path


def expect_quiet(path, what):
    passes, presents = counts_over(path, 1.0)
    h.log(f"{what}: {passes} passes, {presents} presents in 1 s")
    h.check(passes >= 10, f"{what}: the game made only {passes} passes in a second; it should keep running")
    h.check(presents == 0, f"{what}: {presents} frames presented in a second while nothing changed")


def expect_presents_again(path, before, what):
    time.sleep(0.5)
    now = stats(path)["presents"]
    h.log(f"{what}: {now - before} presents in the half second after")
    h.check(now > before, f"{what}: no frame presented in the half second after the change")


def test(args):
    composer = h.Composer(h.Assets(args.assets))
    picture = composer.a.picture(PICTURE)
    scene = h.Scene(number=PICTURE, board=picture, target=picture)

    g, path = start(args, "game")
    with g:
        g.move(*h.PARK)
        g.settled_shot()
        expect_quiet(path, "settled, pointer parked")

        # The pointer moves a few pixels, still off the board.
        before = stats(path)["presents"]
        g.move(990, 310)
        expect_presents_again(path, before, "pointer moved")
        h.assert_matches(g.shot(), composer.compose(scene.but(pointer=(990, 310))), args.out, "moved")
        expect_quiet(path, "settled again after the move")

        # The sound button: pressed, then switched off.
        before = stats(path)["presents"]
        g.click(*h.BUTTONS["sound"])
        expect_presents_again(path, before, "sound button pressed")
        g.move(*h.PARK)
        shot = g.settled_shot()
        h.assert_matches(shot, composer.compose(scene.but(sound_on=False)), args.out, "sound-off")
        expect_quiet(path, "settled with sound off")

    # The banner stands for 3 s after start-up, then fades: a frame a pass.
    g, path = start(args, "banner", "banner_fade")
    with g:
        g.move(*h.PARK)
        time.sleep(0.5)
        expect_quiet(path, "banner standing")
        time.sleep(2.0)
        passes, presents = counts_over(path, 1.0)
        h.log(f"banner fading: {passes} passes, {presents} presents in 1 s")
        h.check(presents >= passes - 1 and passes >= 10,
                f"banner fading: {presents} presents in {passes} passes; every pass should present")


if __name__ == "__main__":
    h.run_main(test)
