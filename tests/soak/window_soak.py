"""Long play in a real window: the game on a private Xvfb, fed random real
input through xdotool (pointer moves over pivots, buttons and anywhere else,
clicks, held presses, Return) for a number of minutes. Watches that the game
lives, that its resident memory after the first minute grows by less than
1 MB, and that its pass rate holds; then closes it (status 0).

The pass rate is counted from outside, over five quiet seconds (no input,
so no click pauses): under Xvfb every present of Mesa's software OpenGL
asks the X server for the window's geometry (a GetGeometry request, core
opcode 14) once, so those requests, counted with strace on the game's
writes to its X connection, are its passes. strace slows the game a little;
it does so alike at every count.

    /usr/bin/python3 -B window_soak.py --game ... --assets ... --send-close ... --out DIR [--minutes 10]
"""

import os
import random
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness as h  # noqa: E402
from layout import Layout, generated_folder  # noqa: E402

BAR = ["shuffle", "restart", "random", "sound", "next", "differences", "level"]


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"VmRSS:\s+(\d+) kB", f.read()).group(1))


def pass_rate(g, layout, seconds=5.0):
    """Passes a second over `seconds` of quiet, from the main thread's sleeps."""
    g.tool("xdotool", "mouseup", "1", check_rc=False)
    g.move(*layout.park)
    time.sleep(1.0)  # let a click's pauses and a move's slide end
    out = os.path.join(g.args.out, "strace.txt")
    tracer = subprocess.Popen(["strace", "-e", "trace=writev", "-s", "4", "-o", out, "-p", str(g.proc.pid)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    tracer.send_signal(signal.SIGINT)
    tracer.wait(timeout=10)
    presents = sum(1 for line in open(out) if 'iov_base="\\16\\3' in line)
    return presents / seconds


def random_action(g, rng, layout):
    roll = rng.random()
    if roll < 0.45:
        c, r = rng.randint(1, 5), rng.randint(1, 5)
        x, y = layout.pivot_point(c, r)
        x, y = x + rng.randint(-8, 8), y + rng.randint(-8, 8)
    elif roll < 0.7:
        x, y = layout.click_point(rng.choice(BAR))
        x, y = x + rng.randint(-25, 25), y + rng.randint(-25, 25)
    else:
        x, y = rng.randint(0, layout.screen[0] - 1), rng.randint(0, layout.screen[1] - 1)
        left, right, top, bottom = layout.hit("close")
        if x > left - 10 and y < bottom + 10:  # the close button ends the game: not here
            y = bottom + 20
    kind = rng.random()
    if kind < 0.35:
        g.tool("xdotool", "mousemove", "--window", g.window, str(x), str(y))
    elif kind < 0.65:
        g.tool("xdotool", "mousemove", "--window", g.window, str(x), str(y), "click", "1")
    elif kind < 0.8:
        g.tool("xdotool", "mousemove", "--window", g.window, str(x), str(y), "mousedown", "1",
               "sleep", f"{rng.uniform(0.05, 1.0):.2f}", "mouseup", "1")
    else:
        g.tool("xdotool", "key", "Return")


def soak(args):
    minutes = args.minutes
    layout = Layout(generated_folder(args))
    rng = random.Random(args.seed or None)
    figures = {}
    with h.Game(args, name="window-soak") as g:
        start = time.monotonic()
        end = start + minutes * 60
        rss, actions = [], 0
        next_sample = start
        rate_first = None
        while time.monotonic() < end:
            now = time.monotonic()
            h.check(g.alive(), f"the game ended after {now - start:.0f} s of random input "
                               f"(status {g.proc.returncode}); see {g.stderr_path}")
            if now >= next_sample:
                rss.append((now - start, rss_kb(g.proc.pid)))
                next_sample += 10
            if rate_first is None and now - start >= 60:
                rss_minute = rss_kb(g.proc.pid)
                rate_first = pass_rate(g, layout)
                h.log(f"after 1 minute: {rss_minute} kB resident, {rate_first:.1f} passes a second, "
                      f"{actions} actions so far")
            random_action(g, rng, layout)
            actions += 1
            time.sleep(rng.uniform(0.0, 0.15))
        rss_end = rss_kb(g.proc.pid)
        rate_end = pass_rate(g, layout)
        h.log(f"after {minutes} minutes: {rss_end} kB resident, {rate_end:.1f} passes a second, {actions} actions")
        h.check_closes(g, what="the close request at the end")
    with open(os.path.join(args.out, "rss.tsv"), "w") as f:
        f.write("seconds\tkB\n")
        for t, kb in rss:
            f.write(f"{t:.0f}\t{kb}\n")
    growth = rss_end - rss_minute
    h.log(f"resident memory: {rss_minute} kB at 1 minute, {rss_end} kB at {minutes} minutes "
          f"(growth {growth} kB); pass rate {rate_first:.1f} then {rate_end:.1f} a second")
    h.check(growth < 1024, f"resident memory grew by {growth} kB after the first minute (limit 1024 kB)")
    h.check(rate_end >= 0.9 * rate_first, f"the pass rate fell from {rate_first:.1f} to {rate_end:.1f} a second")


if __name__ == "__main__":
    extra = [a for a in sys.argv[1:] if a.startswith("--minutes=") or a.startswith("--seed=")]
    sys.argv = [a for a in sys.argv if a not in extra]
    opts = dict(a[2:].split("=", 1) for a in extra)

    def body(args):
        args.minutes = float(opts.get("minutes", 10))
        args.seed = int(opts.get("seed", 0))
        soak(args)
    h.run_main(body)
