"""The Windows build's pace under Wine, measured: passes and presents a
second, the time the loop slept between passes, and the time the game's and
the X server's threads waited for a core, in the celebration (hearts rising:
a frame every pass) and on a settled screen (none), several rounds, median
and spread. It measures; it judges nothing (the test windows_passes checks
what the game decides: never over 60 passes a second, no sleep asked longer
than a pass). Passes under 60 with little time slept say this machine takes
longer than 1/60 s to draw and present a pass under Wine; with much time
spent waiting for a core, that it is busy with other work.

    /usr/bin/python3 tests/bench/bench_wine.py --exe build-bench/windows/quarvel_counted.exe \
        --generated build-bench/generated --prefix build-bench/wineprefix --out build-bench/wine-bench
    (bash scripts/bench.sh windows builds them and runs this)
"""

import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
import wine  # noqa: E402  (Wine, its prefix and the game under it)
from wine import h  # noqa: E402

SCENES = [("celebration", "celebration (hearts rising, banner)", "celebration"),
          ("settled", "settled board, pointer parked", None)]
SETTLE = 60  # passes let go by before each window


def cpu_wait_ns(pids):
    """Nanoseconds the threads of these processes have waited for a core
    since they started (/proc/PID/task/*/schedstat)."""
    waited = 0
    for pid in pids:
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                    waited += int(f.read().split()[1])
            except (OSError, IndexError, ValueError):
                pass  # a thread that ended meanwhile
    return waited


def measure(args, x, name, scene):
    """One window of --seconds in one scene: (passes/s, presents/s, slept s/s, waited s/s)."""
    layout = wine.layout(args)
    game, path = wine.counted_game(args, x, name, scene)
    with game as g:
        g.move(*layout.park)
        pids = [g.proc.pid, x.proc.pid]
        a = h.stats_after(path, SETTLE, "the game's first passes")
        w0, t0 = cpu_wait_ns(pids), time.monotonic()
        time.sleep(args.seconds)
        b = h.stats_after(path, a["passes"] + 1, "more passes")
        w1, t1 = cpu_wait_ns(pids), time.monotonic()
        g.send_close()
        g.wait_exit(h.HUNG)
    span = (b["at_ns"] - a["at_ns"]) / 1e9  # the game's own clock, from one writing of its counts to another
    return ((b["passes"] - a["passes"]) / span, (b["presents"] - a["presents"]) / span,
            (b["idle_ns"] - a["idle_ns"]) / 1e9 / span, (w1 - w0) / 1e9 / (t1 - t0))


def summary(values, fmt):
    m = statistics.median(values)
    return f"{fmt.format(m)} ±{fmt.format((max(values) - min(values)) / 2)}"


def main(args):
    wine.boot_prefix(args.prefix, args.out)
    x = wine.Desktop()
    results = {name: [] for name, _, _ in SCENES}
    try:
        for k in range(args.rounds):
            for name, _, scene in SCENES:
                results[name].append(measure(args, x, name, scene))
                p, pr, idle, wait = results[name][-1]
                print(f"round {k + 1}, {name}: {p:.1f} passes/s, {pr:.1f} presents/s, slept {idle:.2f} s/s, "
                      f"waited for a core {wait:.2f} s/s", flush=True)
    finally:
        x.stop()
    print(f"\nUnder Wine, {args.rounds} rounds of {args.seconds:g} s, load average "
          f"{os.getloadavg()[0]:.1f} on {os.cpu_count()} cores (median ± half the spread):")
    print(f"| scene | passes/s | presents/s | slept s/s | waited for a core s/s |\n|---|---|---|---|---|")
    for name, what, _ in SCENES:
        cols = list(zip(*results[name]))
        print(f"| {what} | {summary(cols[0], '{:.1f}')} | {summary(cols[1], '{:.1f}')} | "
              f"{summary(cols[2], '{:.2f}')} | {summary(cols[3], '{:.2f}')} |")


if __name__ == "__main__":
    parsed = wine.parse_args([(("--rounds",), {"type": int, "default": 3}),
                              (("--seconds",), {"type": float, "default": 8.0})])
    parsed.exe = os.path.abspath(parsed.exe)  # Wine starts it from its own folder
    main(parsed)
