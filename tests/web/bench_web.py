"""Figures of the browser version (a benchmark, not a test: nothing is
asserted): the page's total transfer size, the time from navigation to the
first frame on localhost, and the CPU that Chromium spends while the board
sits idle (pointer parked off the board), while the pointer rests on a
pivot (markers running) and, for comparison, on the end screen.

  /usr/bin/python3 -B tests/web/bench_web.py --site build/web/site \\
      --node-modules build/web-node/node_modules --assets assets --out /tmp/bench
"""

import os
import statistics
import time

import web_harness as w
from web_harness import Layout

TICKS = os.sysconf("SC_CLK_TCK")


def descendants(pid):
    """pid and every process below it."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(ppid, []).append(int(entry))
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        todo.extend(children.get(p, []))
    return out


def cpu_seconds(pids):
    total = 0
    for p in pids:
        try:
            with open(f"/proc/{p}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total / TICKS


def cpu_share(b, seconds=10):
    pids = [p for p in descendants(b.proc.pid) if p != b.proc.pid]
    t0, c0 = time.monotonic(), cpu_seconds(pids)
    time.sleep(seconds)
    return (cpu_seconds(pids) - c0) / (time.monotonic() - t0)


def bench(args):
    loads = []
    for _ in range(5):
        with w.Browser(args) as b:
            b.wait_for("performance.getEntriesByName('quarvel-first-frame').length > 0", what="the first frame")
            first = b.js("performance.getEntriesByName('quarvel-first-frame')[0].startTime")
            size = b.js("""(() => performance.getEntriesByType('navigation').concat(
                performance.getEntriesByType('resource')).reduce((s, e) => s + e.transferSize, 0))()""")
            loads.append((first, size))
    firsts = sorted(f for f, _ in loads)
    print(f"transfer size: {loads[0][1] / 1e6:.2f} MB ({loads[0][1]} bytes, uncompressed, as served by http.server)")
    print(f"navigation to first frame: median {statistics.median(firsts):.0f} ms "
          f"(runs: {', '.join(f'{f:.0f}' for f in firsts)})")

    layout = Layout(args.generated)
    with w.Browser(args) as b:
        b.wait_for("performance.getEntriesByName('quarvel-first-frame').length > 0", what="the first frame")
        b.move(*layout.park)
        time.sleep(2)
        print(f"CPU, board idle (pointer parked): {cpu_share(b):.1%} of one core (all Chromium processes)")
        b.move(*layout.pivot_point(2, 2))
        time.sleep(5)  # past the dwell: the markers' light runs
        print(f"CPU, pointer resting on a pivot: {cpu_share(b):.1%} of one core")
        b.move(*layout.click_point("close"))
        b.down()
        time.sleep(0.1)
        b.up()
        time.sleep(2)
        print(f"CPU, end screen (no passes at all, for comparison): {cpu_share(b):.1%} of one core")


if __name__ == "__main__":
    args = w.parse_args()
    bench(args)
