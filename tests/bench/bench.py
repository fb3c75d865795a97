"""The benchmark: the game against its floor, side by side in one run under a
private Xvfb, several rounds, median and spread.

For each round it runs, one program at a time, the floor program (accelerated
renderer, then software renderer) and the game in each scene below; for each
run it waits for the scene to settle, then measures over a window of
`--seconds`: CPU (utime + stime of /proc/PID/stat, in percent of one core),
resident memory (VmRSS at the end), passes and presents per second (from the
counting build's stats file), and the start-up time to the first presented
frame; then, with --send-close, it closes the game as a window manager does
and times the close request to the end of the process. It prints one table:
game, floor, ratio, goal.

    /usr/bin/python3 tests/bench/bench.py --game build-bench/tests/bench/quarvel_counted \
        --floor build-bench/tests/bench/quarvel_floor [--logic .../quarvel_bench] \
        [--before OLD/tests/bench/quarvel_counted]
    (scripts/bench.sh builds in Release and runs this)

With --before, an older counting build of the game is measured in the same
rounds against the same floor, scene by scene beside the new one (first in
one round, second in the next): the table is printed for each, then the new
one's figures as ratios to the old.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness as h  # noqa: E402  (the private Xvfb, the counts of the counting build)
from layout import Layout, generated_folder  # noqa: E402  (the screen's arrangement)

TICK = os.sysconf("SC_CLK_TCK")
PAGE_KB = 1

# Scenes of the game: (name, what it shows, renderer, settle seconds, scene env, pointer, action);
# the pointer at the park point, on pivot (3, 3) or on the shuffle button.
SCENES = [
    ("settled", "settled board, pointer off the board", "gl", 2.0, None, "park", None),
    ("pivot", "pointer resting on a pivot (running light)", "gl", 5.0, None, "pivot", None),
    ("burst", "shuffle burst (SHUFFLE pressed every 1.2 s)", "gl", 1.0, None, "shuffle", "shuffle"),
    ("celebration", "celebration (hearts rising, banner)", "gl", 1.0, "celebration", "park", None),
    ("software", "software renderer, settled", "software", 2.0, None, "park", None),
]


def pointer_at(layout, where):
    if where == "park":
        return layout.park
    if where == "pivot":
        return layout.pivot_point(3, 3)
    return layout.click_point(where)
# The goals, as ratios to the floor (memory: MB over the floor).
GOALS = {"settled": 0.03 / 0.67, "pivot": 0.5, "burst": 0.8, "celebration": 0.8}


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def wait_stats(path, timeout, since_ns=0):
    """The stats once they were written after `since_ns` (monotonic ns)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        s = h.read_stats(path)
        if s and s.get("at_ns", 0) > since_ns and s.get("first_present_ns", 0):
            return s
        time.sleep(0.02)
    raise h.Failure(f"no stats in {path} within {timeout} s")


def run(x, program, renderer, settle, seconds, scene=None, pointer=None, action=None, off="", send_close=None):
    """One program, one measurement window; returns its figures. With
    `send_close`, the program (the game) is then closed by a close request,
    and the time to its end is one of them."""
    stats_path = tempfile.mktemp(prefix="quarvel-stats-")
    extra = {"SDL_AUDIODRIVER": "dummy", "QUARVEL_STATS": stats_path}
    if off:
        extra["QUARVEL_BENCH_OFF"] = off
    if renderer == "software":
        extra["SDL_RENDER_DRIVER"] = "software"
    if scene:
        extra["QUARVEL_BENCH_SCENE"] = scene
    started_ns = time.monotonic_ns()
    proc = subprocess.Popen([program], env=x.env(**extra), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, preexec_fn=h.die_with_parent)
    stop = threading.Event()
    try:
        first = wait_stats(stats_path, 20)
        startup = (first["first_present_ns"] - started_ns) / 1e9
        window = None
        if pointer or action:
            res = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(proc.pid)],
                                 env=x.env(), capture_output=True, text=True, timeout=10)
            window = res.stdout.split()[-1] if res.stdout.split() else None
        if pointer and window:
            time.sleep(0.5)  # the game may replace its first window
            res = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                                 env=x.env(), capture_output=True, text=True, timeout=10)
            window = res.stdout.split()[-1] if res.stdout.split() else window
            subprocess.run(["xdotool", "mousemove", "--window", window, str(pointer[0]), str(pointer[1])],
                           env=x.env(), timeout=10)
        if action == "shuffle" and window:
            def press_shuffle():
                while not stop.is_set():
                    subprocess.run(["xdotool", "mousedown", "1", "sleep", "0.05", "mouseup", "1"],
                                   env=x.env(), timeout=10)
                    stop.wait(1.2)
            threading.Thread(target=press_shuffle, daemon=True).start()
        time.sleep(settle)
        s0 = wait_stats(stats_path, 5, time.monotonic_ns())
        c0 = cpu_ticks(proc.pid)
        t0 = time.monotonic()
        time.sleep(seconds)
        c1 = cpu_ticks(proc.pid)
        t1 = time.monotonic()
        s1 = wait_stats(stats_path, 5, time.monotonic_ns())
        rss = rss_mb(proc.pid)
        span = (s1["at_ns"] - s0["at_ns"]) / 1e9
        close = None
        if send_close and window:
            stop.set()
            sent = time.monotonic()
            subprocess.run([send_close, window], env=x.env(), timeout=10, check=True)
            proc.wait(timeout=60)
            close = time.monotonic() - sent
        return {
            "close": close,
            "cpu": 100.0 * (c1 - c0) / TICK / (t1 - t0),
            "rss": rss,
            "startup": startup,
            "passes": (s1["passes"] - s0["passes"]) / span,
            "presents": (s1["presents"] - s0["presents"]) / span,
        }
    finally:
        stop.set()
        h.stop(proc)
        for p in (stats_path, stats_path + ".new"):
            if os.path.exists(p):
                os.unlink(p)


def median_spread(values):
    return statistics.median(values), (max(values) - min(values)) / 2 if len(values) > 1 else 0.0


def fmt(values, unit="", digits=1):
    m, s = median_spread(values)
    return f"{m:.{digits}f}{unit} ±{s:.{digits}f}"


def logic_costs(path):
    """Nanoseconds per idle pass and per level-9 shuffle, from the logic benchmark."""
    if not path or not os.path.exists(path):
        return None
    res = subprocess.run([path, "--benchmark_filter=BM_IdlePass|BM_ShuffleLevel9",
                          "--benchmark_format=csv", "--benchmark_repetitions=3",
                          "--benchmark_report_aggregates_only=true"],
                         capture_output=True, text=True, timeout=300)
    out = {}
    for line in res.stdout.splitlines():
        if line.startswith('"BM_') and "_median" in line:
            cols = line.split(",")
            out[cols[0].strip('"').replace("_median", "")] = float(cols[3])  # cpu_time, ns
    return out


def print_table(game, floor, wanted):
    """The game's figures against the floor's, one row a scene."""
    # CPU per pass as well: on a loaded machine a program that gets fewer
    # passes than it asks for also spends less, which flatters its ratio.
    print("| | game | floor | ratio | goal | game passes/s | game presents/s | CPU per pass, game/floor |")
    print("|---|---|---|---|---|---|---|---|")
    for name, label, renderer, *_ in SCENES:
        if name not in wanted:
            continue
        g = [r["cpu"] for r in game[name]]
        f = [r["cpu"] for r in floor[renderer]]
        ratio = statistics.median(g) / statistics.median(f) if statistics.median(f) else float("nan")
        goal = f"≤ {GOALS[name]:.2f}" if name in GOALS else "—"
        per_pass = (statistics.median(r["cpu"] / r["passes"] for r in game[name] if r["passes"])
                    / statistics.median(r["cpu"] / r["passes"] for r in floor[renderer] if r["passes"]))
        print(f"| {label} | {fmt(g, ' %')} | {fmt(f, ' %')} | {ratio:.2f} | {goal} "
              f"| {fmt([r['passes'] for r in game[name]])} | {fmt([r['presents'] for r in game[name]])} "
              f"| {per_pass:.2f} |")
    base = "settled" if "settled" in wanted else wanted[0]
    base_floor = "gl" if floor["gl"] else "software"
    gm = [r["rss"] for r in game[base]]
    fm = [r["rss"] for r in floor[base_floor]]
    print(f"| resident memory ({base}) | {fmt(gm, ' MB', 0)} | {fmt(fm, ' MB', 0)} "
          f"| +{statistics.median(gm) - statistics.median(fm):.0f} MB | ≤ +25 MB | | | |")
    gs = [r["startup"] * 1000 for r in game[base]]
    fs = [r["startup"] * 1000 for r in floor[base_floor]]
    print(f"| start-up to the first presented frame | {fmt(gs, ' ms', 0)} | {fmt(fs, ' ms', 0)} "
          f"| {statistics.median(gs) / statistics.median(fs):.2f} | ≤ 1.10 | | | |")
    fp = [r["passes"] for r in floor[base_floor]]
    print(f"| floor passes/s | | {fmt(fp)} | | | | | |")
    for name, label, *_ in SCENES:
        closes = [r["close"] * 1000 for r in game.get(name, []) if r["close"] is not None]
        if closes:
            print(f"| close request to the game's end, {label} | {fmt(closes, ' ms', 0)} | | | | | | |")


def print_comparison(before, after, wanted):
    """The new build's figures as ratios to the old one's, measured in the same rounds."""
    def ratio(new, old):
        return f"{new / old:.2f}" if old else "—"  # nothing to compare with: no presents, no CPU counted

    def median(runs, figure):
        return statistics.median(figure(r) for r in runs if r["passes"])

    figures = [lambda r: r["cpu"], lambda r: r["cpu"] / r["passes"], lambda r: r["passes"],
               lambda r: r["presents"], lambda r: r["rss"], lambda r: r["startup"]]
    print("| after / before | CPU | CPU per pass | passes/s | presents/s | resident memory | start-up |")
    print("|---|---|---|---|---|---|---|")
    for name, label, *_ in SCENES:
        if name in wanted:
            cells = [ratio(median(after[name], f), median(before[name], f)) for f in figures]
            print(f"| {label} | " + " | ".join(cells) + " |")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--game", required=True, help="the counting build of the game (quarvel_counted)")
    p.add_argument("--floor", required=True, help="the floor program (quarvel_floor)")
    p.add_argument("--logic", default="", help="the logic benchmark (quarvel_bench), optional")
    p.add_argument("--before", default="", help="an older counting build of the game, measured in the same rounds")
    p.add_argument("--send-close", dest="send_close", help="the send_close helper: time the close request "
                   "(WM_DELETE_WINDOW) to the game's end")
    p.add_argument("--generated", help="the build's generated/ folder (default: that of --game's build)")
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--seconds", type=float, default=8.0, help="length of each measurement window")
    p.add_argument("--scenes", default=",".join(s[0] for s in SCENES))
    p.add_argument("--smoke", action="store_true", help="one short round: does it work at all")
    p.add_argument("--off", default="", help="savings of the layer to leave out, to measure each on its "
                   "own: any of lazy,trim,opaque,skip,partial (QUARVEL_BENCH_OFF)")
    args = p.parse_args()
    if args.smoke:
        args.rounds, args.seconds = 1, 1.0
    wanted = args.scenes.split(",")
    layout = Layout(generated_folder(args))

    builds = ([("before", args.before)] if args.before else []) + [("after", args.game)]
    games = {label: {name: [] for name in wanted} for label, _ in builds}
    floor = {"gl": [], "software": []}
    x = h.XServer()
    try:
        for rnd in range(args.rounds):
            for renderer in floor:
                if renderer == "software" and "software" not in wanted:
                    continue
                floor[renderer].append(run(x, args.floor, renderer, 2.0 if not args.smoke else 0.5, args.seconds))
            for name, _, renderer, settle, scene, pointer, action in SCENES:
                if name not in wanted:
                    continue
                # Every other round the new build goes first: neither gains by its place.
                for label, program in (builds if rnd % 2 == 0 else builds[::-1]):
                    games[label][name].append(run(x, program, renderer, settle if not args.smoke else 0.5,
                                                  args.seconds, scene, pointer_at(layout, pointer), action, args.off,
                                                  args.send_close))
            print(f"round {rnd + 1} of {args.rounds} done", file=sys.stderr, flush=True)
    finally:
        x.stop()

    print(f"{args.rounds} rounds of {args.seconds:g} s; median ±half the spread; CPU in % of one core"
          + (f"; savings left out: {args.off}" if args.off else ""))
    print()
    for label, program in builds:
        if args.before:
            print(f"{label}: {program}")
            print()
        print_table(games[label], floor, wanted)
        if args.before:
            print()
    if args.before:
        print_comparison(games["before"], games["after"], wanted)

    costs = logic_costs(args.logic)
    if costs:
        print()
        print("The logic's own costs (recording layer, no drawing; CPU time, median of 3):")
        for key, label in (("BM_IdlePass", "one idle pass"), ("BM_ShuffleLevel9", "a level-9 shuffle")):
            if key in costs:
                print(f"- {label}: {costs[key] / 1000:.2f} µs")


if __name__ == "__main__":
    try:
        main()
    except h.Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        sys.exit(1)
