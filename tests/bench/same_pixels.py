"""Proof that two builds of the game present the same pixels: each still
scene of the counting build (see scene_main.cpp) is started in both builds,
under the accelerated and the software renderer, and the settled window
contents must be equal to the last bit.

    /usr/bin/python3 tests/bench/same_pixels.py --old OLD_BINARY --new NEW_BINARY --out DIR
"""

import argparse
import os
import subprocess
import sys
import time
from io import BytesIO

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness as h  # noqa: E402
from layout import Layout, find_generated  # noqa: E402

# Still frames, and frames that stand still after a run of changes (the
# banner's fade, hearts rising through the window, the running light left
# behind), where a layer that redraws only what changed must leave no trace.
STILL = (["settled", "pivot", "banner:255", "banner:100", "hearts", "banner_fade", "hearts_pass", "light"]
         + [f"burst:{k}" for k in range(1, 25)])
SOFTWARE = ["settled", "pivot", "banner:100", "hearts", "banner_fade", "hearts_pass", "light",
            "burst:1", "burst:12", "burst:24"]
# Seconds to let a scene run before looking for a still frame.
RUNS = {"banner_fade": 8.0, "hearts_pass": 6.0}


def grab(x, window):
    res = subprocess.run(["import", "-window", window, "png:-"], env=x.env(), capture_output=True, timeout=10)
    if res.returncode != 0 or not res.stdout:
        return None
    return np.asarray(Image.open(BytesIO(res.stdout)).convert("RGB"))


def still_shot(x, layout, program, scene, renderer):
    extra = {"SDL_AUDIODRIVER": "dummy", "QUARVEL_BENCH_PICTURE": "85"}
    if scene not in ("settled", "pivot", "light"):
        extra["QUARVEL_BENCH_SCENE"] = scene
    if renderer == "software":
        extra["SDL_RENDER_DRIVER"] = "software"
    proc = subprocess.Popen([program], env=x.env(**extra), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, preexec_fn=h.die_with_parent)
    try:
        window = None
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and not window:
            time.sleep(0.3)
            res = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                                 env=x.env(), capture_output=True, text=True)
            window = res.stdout.split()[-1] if res.stdout.split() else None
        if not window:
            raise h.Failure(f"{program}: no window for scene {scene}")
        time.sleep(0.7)  # the game may replace its first window
        res = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                             env=x.env(), capture_output=True, text=True)
        window = res.stdout.split()[-1]
        # Steady markers (before the running light starts) on a pivot, or
        # the pointer parked off the board.
        point = layout.pivot_point(3, 3) if scene in ("pivot", "light") else layout.park
        subprocess.run(["xdotool", "mousemove", "--window", window, str(point[0]), str(point[1])], env=x.env())
        if scene == "light":  # the light starts after 250 passes; then the pointer leaves
            time.sleep(5.5)
            subprocess.run(["xdotool", "mousemove", "--window", window, str(layout.park[0]), str(layout.park[1])],
                           env=x.env())
        time.sleep(RUNS.get(scene, 1.0))
        prev = grab(x, window)
        for _ in range(10):
            time.sleep(0.3)
            cur = grab(x, window)
            # (all black: a window the game replaced at start-up; look again)
            if prev is not None and cur is not None and np.array_equal(prev, cur) and cur.max() > 40:
                return cur
            if cur is not None and cur.max() <= 40:
                res = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                                     env=x.env(), capture_output=True, text=True)
                window = res.stdout.split()[-1] if res.stdout.split() else window
            prev = cur
        raise h.Failure(f"{program}: scene {scene} never stood still")
    finally:
        h.stop(proc)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--old", required=True)
    p.add_argument("--new", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--generated", help="the generated/ folder of a build (default: that of --new's build)")
    p.add_argument("--scenes", help="a comma-separated subset, renderer-scene (gl-burst2,software-light)")
    args = p.parse_args()
    os.makedirs(args.out, exist_ok=True)
    layout = Layout(args.generated or find_generated(args.new))
    x = h.XServer()
    differing = []
    compared = 0
    try:
        for renderer, scenes in (("gl", STILL), ("software", SOFTWARE)):
            for scene in scenes:
                if args.scenes and f"{renderer}-{scene.replace(':', '')}" not in args.scenes.split(","):
                    continue
                compared += 1
                old = still_shot(x, layout, args.old, scene, renderer)
                new = still_shot(x, layout, args.new, scene, renderer)
                name = f"{renderer}-{scene.replace(':', '')}"
                same = old.shape == new.shape and np.array_equal(old, new)
                count = 0 if same else int((old != new).any(axis=2).sum())
                print(f"{name}: {'same' if same else f'{count} pixels differ'}", flush=True)
                if not same:
                    differing.append(name)
                    Image.fromarray(old).save(os.path.join(args.out, f"{name}-old.png"))
                    Image.fromarray(new).save(os.path.join(args.out, f"{name}-new.png"))
    finally:
        x.stop()
    if differing:
        print(f"FAILED: {len(differing)} scenes differ: {', '.join(differing)}")
        sys.exit(1)
    print(f"all {compared} scenes are equal to the last bit")


if __name__ == "__main__":
    main()
