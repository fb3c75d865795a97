"""The Windows build keeps the game's pace under Wine: 60 passes a second,
whether it presents a frame every pass (the celebration: hearts rising) or
none (a settled screen). Every duration of the game is counted in passes,
so a faster or slower loop changes the game itself. Runs the counting build
(tests/bench/scene_main.cpp cross-built), which writes its passes and
presents to the file named by QUARVEL_STATS."""

import os
import time

import harness as h
import wine

LOW, HIGH = 54, 66  # passes a second: 60 less what a loaded machine may lose, and no more than 10 % over


def stats(path):
    for _ in range(50):
        try:
            with open(path) as f:
                s = {k: int(v) for k, v in (line.split() for line in f if line.strip())}
            if "passes" in s and "presents" in s:
                return s
        except (OSError, ValueError):
            pass
        time.sleep(0.05)
    raise h.Failure(f"no stats in {path}")


def rate(path, seconds=3.0):
    """Passes and presents a second over the next `seconds`, from the
    game's own counts (written every 15 passes)."""
    a, t0 = stats(path), time.monotonic()
    time.sleep(seconds)
    b, t1 = stats(path), time.monotonic()
    return (b["passes"] - a["passes"]) / (t1 - t0), (b["presents"] - a["presents"]) / (t1 - t0)


def run(args, x, name, scene, pointer):
    path = os.path.join(args.out, f"{name}.stats")
    env = {"QUARVEL_STATS": wine.windows_path(path), "QUARVEL_BENCH_PICTURE": "85"}
    if scene:
        env["QUARVEL_BENCH_SCENE"] = scene
    with wine.WineGame(args, name=name, x=x, env=env) as g:
        g.move(*pointer)
        time.sleep(1.5)
        passes, presents = rate(path)
        h.log(f"{name}: {passes:.1f} passes and {presents:.1f} presents a second")
        g.shot(f"{name}.png")
        g.click(*h.BUTTONS["close"])
        rc, _ = g.wait_exit(2.0)
        h.check(rc == 0, f"{name}: the close button ended the game with status {rc}, expected 0")
    return passes, presents


def test(args):
    wine.boot_prefix(args.prefix, args.out)
    x = wine.Desktop()
    try:
        passes, presents = run(args, x, "celebration", "celebration", h.PARK)
        h.check(LOW <= passes <= HIGH, f"celebrating: {passes:.1f} passes a second, expected 60 ({LOW}..{HIGH})")
        h.check(presents >= 0.9 * passes,
                f"celebrating: only {presents:.1f} of {passes:.1f} passes a second presented a frame")
        passes, presents = run(args, x, "settled", None, h.PARK)
        h.check(LOW <= passes <= HIGH, f"settled: {passes:.1f} passes a second, expected 60 ({LOW}..{HIGH})")
    finally:
        x.stop()


if __name__ == "__main__":
    h.run_main(test, wine.parse_args)
