"""The Windows build keeps the game's pace under Wine: 60 passes a second,
whether it presents a frame every pass (the celebration: hearts rising) or
none (a settled screen). Every duration of the game is counted in passes,
so a faster or slower loop changes the game itself. Runs the counting build
(tests/bench/scene_main.cpp cross-built), which writes its passes and
presents to the file named by QUARVEL_STATS."""

import os
import sys
import time

import wine
from wine import h

LOW, HIGH = 54, 66  # passes a second: 60 less what a loaded machine may lose, and no more than 10 % over
BUSY = 0.2          # seconds a second the game's threads waited for a core: the machine is busy elsewhere
SKIP = 77           # the exit status CTest counts as skipped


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
    """(passes a second, presents a second, seconds a second that the game's
    and the X server's threads waited for a core) in each of `windows` spans
    of `seconds`, from the game's own counts (written every 15 passes)."""
    found = []
    a, w0, t0 = stats(path), cpu_wait(pids), time.monotonic()
    for _ in range(windows):
        time.sleep(seconds)
        b, w1, t1 = stats(path), cpu_wait(pids), time.monotonic()
        found.append(((b["passes"] - a["passes"]) / (t1 - t0), (b["presents"] - a["presents"]) / (t1 - t0),
                      (w1 - w0) / (t1 - t0)))
        a, w0, t0 = b, w1, t1
    return found


def check_pace(name, found):
    """No span runs faster than the pace (an unpaced or double-stepping loop
    would, in every span); at least one keeps it (a loop paced at half the
    rate is slow in all). When every span is slow and the game and the X
    server spent a good part of each waiting for a core, the machine is busy with other work and
    the pace cannot be judged: the test says so and is skipped."""
    text = ", ".join(f"{p:.1f}" for p, _, _ in found)
    h.log(f"{name}: passes a second in {len(found)} spans: {text}; "
          f"presents: {', '.join(f'{q:.1f}' for _, q, _ in found)}; "
          f"waiting for a core: {', '.join(f'{w:.2f}' for _, _, w in found)} s a second")
    h.check(all(p <= HIGH for p, _, _ in found), f"{name}: {text} passes a second, faster than 60 (at most {HIGH})")
    if not any(p >= LOW for p, _, _ in found) and all(w >= BUSY for _, _, w in found):
        print(f"SKIPPED: {name}: {text} passes a second while the game and the X server waited "
              f"{min(w for _, _, w in found):.2f} s a second or more for a core: this machine is too busy "
              f"with other work to judge the pace")
        sys.exit(SKIP)
    h.check(any(p >= LOW for p, _, _ in found), f"{name}: {text} passes a second, never 60 (at least {LOW})")


def run(args, x, name, scene, pointer):
    layout = wine.layout(args)
    path = os.path.join(args.out, f"{name}.stats")
    env = {"QUARVEL_STATS": wine.windows_path(path), "QUARVEL_BENCH_PICTURE": "85"}
    if scene:
        env["QUARVEL_BENCH_SCENE"] = scene
    with wine.WineGame(args, name=name, x=x, env=env) as g:
        g.move(*pointer)
        time.sleep(1.0)
        found = rates(path, [g.proc.pid, x.proc.pid])
        g.shot(f"{name}.png")
        g.click(*layout.click_point("close"))
        rc, _ = g.wait_exit(2.0)
        h.check(rc == 0, f"{name}: the close button ended the game with status {rc}, expected 0")
    return found


def test(args):
    wine.boot_prefix(args.prefix, args.out)
    layout = wine.layout(args)
    x = wine.Desktop()
    try:
        # Hearts rising: a frame presented in every pass.
        found = run(args, x, "celebration", "celebration", layout.park)
        check_pace("celebrating", found)
        h.check(all(q >= 0.9 * p for p, q, _ in found), "celebrating: passes went by without a frame presented")
        # Nothing changes: no frame presented, the passes go on.
        check_pace("settled", run(args, x, "settled", None, layout.park))
    finally:
        x.stop()


if __name__ == "__main__":
    h.run_main(test, wine.parse_args)
