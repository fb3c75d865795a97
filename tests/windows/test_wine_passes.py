"""The Windows build keeps the game's pace under Wine, as the game decides
it: never faster than 60 passes a second, and never asking to sleep longer
than one pass, whether it presents a frame every pass (the celebration:
hearts rising) or none (a settled screen). Every duration of the game is
counted in passes, so a faster or slower loop changes the game itself.

Runs the counting build (tests/bench/scene_main.cpp cross-built), which
writes to the file named by QUARVEL_STATS its passes, its presents, the
longest sleep its pacer asked for and the times of its last 16 passes. What
is checked follows from the pacer's rules (src/platform/pass_pacer.h): its
deadlines stand 1/60 s apart and only ever move later, and a pass up to
6 ms late is absorbed by the next; so n passes after a pass take at least
n - 1 periods less those 6 ms, however busy the machine. How many passes a
second this machine gets under Wine is a measurement, not a verdict: it is
logged here, and measured by the benchmark (bash scripts/bench.sh windows).
"""

import time

import wine
from wine import h

PASS_NS = 16_666_667  # the pacer's period, 1/60 s
LATE_NS = 6_000_000   # lateness the pacer absorbs without re-anchoring its deadlines
# Windows' sleeps are counted in whole milliseconds, and the time asked is cut
# to them: a sleep may end up to a millisecond before its deadline.
EARLY_NS = 1_000_000
WATCH = 240           # passes watched in each scene
RECENT = 16           # passes whose times each reading keeps (flip_ns_0 .. flip_ns_15)


def readings(path, passes):
    """Every distinct reading of the game's counts (written each 15 passes)
    until `passes` more passes have been counted. The timeout only bounds a
    wait for passes that must come."""
    seen = [h.stats_when(path, lambda s: "asked_max_ns" in s and f"flip_ns_{RECENT - 1}" in s,
                         "the game's first counts")]
    while seen[-1]["passes"] < seen[0]["passes"] + passes:
        seen.append(h.stats_after(path, seen[-1]["passes"] + 1, "more passes of the game"))
        time.sleep(0.05)
    return seen


def least_ns(n):
    """The shortest time the pacer lets n passes take after a given pass."""
    return (n - 1) * PASS_NS - LATE_NS - EARLY_NS


def check_pace(name, seen):
    """Never faster than the pacer allows: over the 15 passes each reading
    keeps the times of, and from the first reading to each later one (the
    time of its last pass, by the game's own clock). Never a sleep asked
    longer than one pass (a loop paced at half the rate asks for two)."""
    spans = [(s[f"flip_ns_{RECENT - 1}"], s["flip_ns_0"], RECENT - 1) for s in seen]
    spans += [(seen[0]["flip_ns_0"], s["flip_ns_0"], s["passes"] - seen[0]["passes"]) for s in seen[1:]]
    for t0, t1, n in spans:
        h.check(t1 - t0 >= least_ns(n), f"{name}: {n} passes in {(t1 - t0) / 1e6:.1f} ms, faster than the pacer "
                                        f"allows ({least_ns(n) / 1e6:.1f} ms at least): more than 60 a second")
    first, last = seen[0], seen[-1]
    passes = last["passes"] - first["passes"]
    took = (last["flip_ns_0"] - first["flip_ns_0"]) / 1e9
    asked = last["asked_max_ns"]
    h.log(f"{name}: {passes} passes in {took:.2f} s by the game's clock ({passes / took:.1f} a second on this "
          f"machine now), {last['presents'] - first['presents']} presents; the longest sleep asked "
          f"{asked / 1e6:.2f} ms; {len(spans)} spans checked")
    h.check(asked <= PASS_NS + EARLY_NS, f"{name}: the pacer asked to sleep {asked / 1e6:.2f} ms, longer than a "
                                         f"pass ({PASS_NS / 1e6:.2f} ms)")
    return first, last


def run(args, x, name, scene, pointer):
    layout = wine.layout(args)
    game, path = wine.counted_game(args, x, name, scene)
    with game as g:
        g.move(*pointer)
        seen = readings(path, WATCH)
        g.shot(f"{name}.png")
        h.check_closes(g, lambda: g.click(*layout.click_point("close")), "a click on the close button",
                       who=f"{name}: the game")
    return check_pace(name, seen)


def test(args):
    wine.boot_prefix(args.prefix, args.out)
    layout = wine.layout(args)
    x = wine.Desktop()
    try:
        # Hearts rising: a frame presented in (nearly) every pass.
        first, last = run(args, x, "celebrating", "celebration", layout.park)
        passes, presents = last["passes"] - first["passes"], last["presents"] - first["presents"]
        h.check(presents >= 0.9 * passes, f"celebrating: {presents} presents in {passes} passes: passes went by "
                                          f"without a frame presented")
        # Nothing changes: no frame presented, the passes go on.
        run(args, x, "settled", None, layout.park)
    finally:
        x.stop()


if __name__ == "__main__":
    h.run_main(test, wine.parse_args)
