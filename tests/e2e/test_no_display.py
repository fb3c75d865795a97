"""Without a display the game cannot open its window: it says so on stderr
and ends with status 1 instead of running on without one."""

import os
import subprocess

import harness as h


def test(args):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER")}
    env["SDL_AUDIODRIVER"] = "dummy"
    proc = subprocess.Popen([args.game], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            preexec_fn=h.die_with_parent)
    try:
        out, err = proc.communicate(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()
        try:
            out, err = proc.communicate(timeout=3)
        except subprocess.TimeoutExpired:
            err = ""
        raise h.Failure("without a display the game was still running after 5 s (SDL may have fallen back "
                        f"to a windowless video driver such as 'offscreen'); stderr: {err.strip()!r}")
    lines = [line for line in err.splitlines() if line.strip()]
    h.check(proc.returncode == 1, f"without a display the game ended with status {proc.returncode}, expected 1")
    h.check(any("window" in line.lower() or "display" in line.lower() for line in lines),
            f"without a display the game said nothing about its window on stderr: {err!r}")
    h.check(out == "", f"without a display the game wrote on stdout: {out!r}")
    h.log(f"without a display: status 1, stderr {lines!r}")


if __name__ == "__main__":
    h.run_main(test)
