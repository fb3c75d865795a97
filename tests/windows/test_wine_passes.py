"""The Windows build keeps the game's pace under Wine: 60 passes a second,
whether it presents a frame every pass (the celebration: hearts rising) or
none (a settled screen). Every duration of the game is counted in passes,
so a faster or slower loop changes the game itself. Runs the counting build
(tests/bench/scene_main.cpp cross-built), which writes its passes, its
presents and the time it slept between passes to the file named by
QUARVEL_STATS."""

import collections
import os
import sys
import time

import wine
from wine import h

LOW, HIGH = 54, 66  # passes a second: 60 less what a loaded machine may lose, and no more than 10 % over
BUSY = 0.2          # seconds a second the game's threads waited for a core: the machine is busy elsewhere
SPARE = 0.05        # seconds a second the loop slept: less, and drawing the passes took all the time there was
SKIP = 77           # the exit status CTest counts as skipped

Span = collections.namedtuple("Span", "passes presents idle waited")


def stats(path):
    for _ in range(50):
        try:
            with open(path) as f:
                s = {k: int(v) for k, v in (line.split() for line in f if line.strip())}
            if all(k in s for k in ("passes", "presents", "idle_ns", "at_ns")):
                return s
        except (OSError, ValueError):
            pass
        time.sleep(0.05)
    raise h.Failure(f"no stats in {path}")


def cpu_wait(pids):
    """Seconds the threads of these processes (the game with its drawing
    threads, the X server it presents to) have waited for a free core since
    they started (/proc/PID/task/*/schedstat)."""
    waited = 0
    for pid in pids:
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as fh:
                    waited += int(fh.read().split()[1])
            except (OSError, IndexError, ValueError):
                pass  # a thread that ended meanwhile
    return waited / 1e9


def rates(path, pids, windows=3, seconds=2.0):
    """For each of `windows` spans of about `seconds`, from the game's own
    counts (written every 15 passes, with the time of writing): passes a
    second, presents a second, seconds a second the loop slept between
    passes (its time to spare), and seconds a second that the game's and the
    X server's threads waited for a core."""
    found = []
    a, w0, t0 = stats(path), cpu_wait(pids), time.monotonic()
    for _ in range(windows):
        time.sleep(seconds)
        b, w1, t1 = stats(path), cpu_wait(pids), time.monotonic()
        # By the game's own clock, from one writing of the file to another:
        # a file is up to 15 passes old when read, and timed by this
        # script's clock one stale reading alone would put 7.5 passes a
        # second on the next span.
        span = (b["at_ns"] - a["at_ns"]) / 1e9
        h.check(span > 0, f"the game's counts were not written again in {t1 - t0:.1f} s")
        found.append(Span((b["passes"] - a["passes"]) / span, (b["presents"] - a["presents"]) / span,
                          (b["idle_ns"] - a["idle_ns"]) / 1e9 / span, (w1 - w0) / (t1 - t0)))
        a, w0, t0 = b, w1, t1
    return found


def check_pace(name, found):
    """No span runs faster than the pace (an unpaced or double-stepping loop
    would, in every span); at least one keeps it (a loop paced at half the
    rate is slow in all, and sleeps the other half).

    The pace cannot be judged when every span is slow and the machine could
    not give the game its time: the game and the X server spent a good part
    of each waiting for a core (other work), or the loop never had time to
    spare (Wine drawing through a software rasteriser on a slow machine takes
    longer than 1/60 s a frame). The test says which and is skipped."""
    text = ", ".join(f"{s.passes:.1f}" for s in found)
    h.log(f"{name}: passes a second in {len(found)} spans: {text}; "
          f"presents: {', '.join(f'{s.presents:.1f}' for s in found)}; "
          f"slept between passes: {', '.join(f'{s.idle:.2f}' for s in found)} s a second; "
          f"waiting for a core: {', '.join(f'{s.waited:.2f}' for s in found)} s a second")
    h.check(all(s.passes <= HIGH for s in found), f"{name}: {text} passes a second, faster than 60 (at most {HIGH})")
    if not any(s.passes >= LOW for s in found):
        if all(s.waited >= BUSY for s in found):
            skip(f"{name}: {text} passes a second while the game and the X server waited "
                 f"{min(s.waited for s in found):.2f} s a second or more for a core: this machine is too busy "
                 f"with other work to judge the pace")
        if all(s.idle < SPARE for s in found):
            skip(f"{name}: {text} passes a second, and the loop slept at most {max(s.idle for s in found):.2f} s "
                 f"a second between them: under Wine this machine takes "
                 f"{1000 / max(s.passes for s in found):.1f} ms or more to draw and present a pass, longer than "
                 f"the 16.7 ms a pass has, so the pace cannot be judged here")
    h.check(any(s.passes >= LOW for s in found), f"{name}: {text} passes a second, never 60 (at least {LOW})")


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def run(args, x, name, scene, pointer):
    layout = wine.layout(args)
    path = os.path.join(args.out, f"{name}.stats")
    # With SDL's software renderer the game redraws and copies out only what
    # changed, so the pace measured is the loop's. Through GL under Wine
    # every frame is drawn whole by a software rasteriser and copied to the
    # X server, which on a slow machine alone takes longer than the 1/60 s a
    # pass has.
    env = {"QUARVEL_STATS": wine.windows_path(path), "QUARVEL_BENCH_PICTURE": "85", "SDL_RENDER_DRIVER": "software"}
    if scene:
        env["QUARVEL_BENCH_SCENE"] = scene
    with wine.WineGame(args, name=name, x=x, env=env) as g:
        g.move(*pointer)
        time.sleep(1.0)
        found = rates(path, [g.proc.pid, x.proc.pid])
        g.shot(f"{name}.png")
        h.check_closes(g, lambda: g.click(*layout.click_point("close")), "a click on the close button",
                       who=f"{name}: the game")
    return found


def test(args):
    wine.boot_prefix(args.prefix, args.out)
    layout = wine.layout(args)
    x = wine.Desktop()
    try:
        # Hearts rising: a frame presented in every pass.
        found = run(args, x, "celebration", "celebration", layout.park)
        check_pace("celebrating", found)
        h.check(all(s.presents >= 0.9 * s.passes for s in found), "celebrating: passes went by without a frame presented")
        # Nothing changes: no frame presented, the passes go on.
        check_pace("settled", run(args, x, "settled", None, layout.park))
    finally:
        x.stop()


if __name__ == "__main__":
    h.run_main(test, wine.parse_args)
