"""Starts on a busy display: the game started again and again on a private
Xvfb while another client opens and closes X connections every 20 ms
(`xdotool search` in a tight loop), as a desktop tool polling for windows
does. Counts the starts in which the game could not open its window.

    /usr/bin/python3 -B busy_display.py --game ... --assets ... --out DIR
        [--starts=100] [--pollers=1] [--interval=0.02]

Prints the failures and what the game said; exits 1 if any start failed.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness as h  # noqa: E402


def one_start(args, x, n):
    """True when the game's window appeared; else False with its stderr."""
    err_path = os.path.join(args.out, f"start-{n:03d}.stderr.txt")
    with open(err_path, "wb") as err:
        proc = subprocess.Popen([args.game], env=x.env(SDL_AUDIODRIVER="dummy"), stdout=subprocess.DEVNULL,
                                stderr=err, preexec_fn=h.die_with_parent)
    try:
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            if proc.poll() is not None:
                return False, open(err_path, "rb").read().decode(errors="replace").strip()
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)], env=x.env(),
                                 capture_output=True, text=True).stdout.split()
            if ids:
                return True, ""
            time.sleep(0.1)
        return False, "no window within 15 s"
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


def test(args):
    x = h.XServer()
    loop = f"while :; do xdotool search --name 'no such window' >/dev/null 2>&1; sleep {args.interval}; done"
    pollers = [subprocess.Popen(["sh", "-c", loop], env=x.env(), preexec_fn=h.die_with_parent)
               for _ in range(args.pollers)]
    failures = []
    try:
        time.sleep(0.5)
        for n in range(1, args.starts + 1):
            ok, said = one_start(args, x, n)
            if not ok:
                failures.append((n, said))
                h.log(f"start {n}: no window: {said!r}")
    finally:
        for poller in pollers:
            poller.kill()
            poller.wait()
        x.stop()
    h.log(f"{len(failures)} of {args.starts} starts failed to open the window on a display polled by "
          f"{args.pollers} client(s) every {args.interval} s")
    h.check(not failures, f"{len(failures)} of {args.starts} starts failed: {failures[:3]}")


if __name__ == "__main__":
    extra = [a for a in sys.argv[1:] if a.split("=")[0] in ("--starts", "--pollers", "--interval")]
    sys.argv = [a for a in sys.argv if a not in extra]
    opts = dict(a[2:].split("=", 1) for a in extra)

    def body(args):
        args.starts = int(opts.get("starts", 100))
        args.pollers = int(opts.get("pollers", 1))
        args.interval = float(opts.get("interval", 0.02))
        test(args)
    h.run_main(body)
