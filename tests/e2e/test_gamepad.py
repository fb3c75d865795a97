"""The desktop layer's gamepads (pad_probe.cpp): SDL's virtual game
controller plugged in and out while the layer runs in a real window, its
D-pad, stick and south button read as the arrows and Return."""

import os
import subprocess

import harness as h


def parse():
    import argparse
    p = argparse.ArgumentParser()
    p.add_argument("--probe", required=True, help="the pad_probe program")
    p.add_argument("--out", required=True)
    args = p.parse_args()
    os.makedirs(args.out, exist_ok=True)
    return args


def test(args):
    x = h.XServer()
    try:
        res = subprocess.run([args.probe], env=x.env(SDL_AUDIODRIVER="dummy"), capture_output=True, text=True,
                             timeout=30)
    finally:
        x.stop()
    h.log(res.stdout.strip())
    h.check(res.returncode == 0, f"the probe ended with status {res.returncode}:\n{res.stdout}{res.stderr}")


if __name__ == "__main__":
    h.run_main(test, parse)
