"""A display that refuses connections for a moment (a busy X server, or one
still starting) is tried again for up to a second: the game started while
its X server is not yet there opens its window once the server comes, and
closes with status 0. A display that never comes ends the game with status 1
after that second, with one line naming the display and what SDL reported.

The server comes late by the game's own knock, not by a clock: until the
game has tried the display once, a socket of the test's stands at the
display's address and turns the connection away; then the real server
starts there."""

import os
import random
import socket
import subprocess
import time

import harness as h


def free_display():
    for _ in range(100):
        n = random.randint(100, 900)
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise h.Failure("no free X display number found")


def game_env(display):
    env = {k: v for k, v in os.environ.items()
           if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XAUTHORITY")}
    env.update(DISPLAY=display, SDL_AUDIODRIVER="dummy")
    return env


def first_knock(n, game, err_path, timeout=15):
    """Stand at display n's socket until the game connects; turn it away
    (closed before the X handshake, as a server that is not ready) and
    leave the address free."""
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    path = f"/tmp/.X11-unix/X{n}"
    door = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        door.bind(path)
        door.listen(1)
        door.settimeout(0.1)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            h.check(game.poll() is None, f"the game ended (status {game.returncode}) before it tried its display: "
                                         f"{open(err_path).read()!r}")
            try:
                conn, _ = door.accept()
            except socket.timeout:
                continue
            conn.close()
            return
        raise h.Failure(f"the game did not try its display within {timeout} s")
    finally:
        door.close()
        os.unlink(path)


def test(args):
    # The server comes after the game has first knocked.
    n = free_display()
    display = f":{n}"
    err_path = os.path.join(args.out, "late.stderr.txt")
    with open(err_path, "wb") as err:
        game = subprocess.Popen([args.game], env=game_env(display), stdout=subprocess.DEVNULL, stderr=err,
                                preexec_fn=h.die_with_parent)
    server = None
    try:
        first_knock(n, game, err_path)
        h.check(game.poll() is None, f"with its display not there yet the game gave up at once "
                                     f"(status {game.returncode}): {open(err_path).read()!r}")
        server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  preexec_fn=h.die_with_parent)
        env = game_env(display)
        window, deadline = None, time.monotonic() + 15
        while window is None and time.monotonic() < deadline:
            h.check(game.poll() is None, f"the game ended (status {game.returncode}) though its display came "
                                         f"right after its first try: {open(err_path).read()!r}")
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(game.pid)], env=env,
                                 capture_output=True, text=True).stdout.split()
            window = ids[-1] if ids else None
            time.sleep(0.1)
        h.check(window is not None, "no window on the display that came late")
        time.sleep(0.5)  # the game may replace its first window
        subprocess.run([args.send_close, window], env=env, check=True, timeout=10)
        try:
            rc = game.wait(timeout=h.HUNG)
        except subprocess.TimeoutExpired:
            raise h.Failure(f"the game was still running {h.HUNG:g} s after the close request")
        h.check(rc == 0, f"the close request ended the game with status {rc}")
        h.log(f"display {display} came after the game's first try: window opened, closed with 0")
    finally:
        h.stop(game)
        h.stop(server)

    # A display that never comes. (That the game tries it for its second
    # and not less is a lower bound, which a loaded machine cannot break.)
    display = f":{free_display()}"
    started = time.monotonic()
    res = subprocess.run([args.game], env=game_env(display), capture_output=True, text=True, timeout=20,
                         preexec_fn=h.die_with_parent)
    took = time.monotonic() - started
    lines = [line for line in res.stderr.splitlines() if line.strip()]
    h.check(res.returncode == 1, f"with no server on {display} the game ended with status {res.returncode}")
    h.check(len(lines) == 1 and display in lines[0],
            f"with no server on {display}, expected one line naming the display, got {lines!r}")
    h.check(took >= 0.9, f"the game gave up on {display} after {took:.2f} s, without trying for a second")
    h.log(f"no server on {display}: status 1 after {took:.2f} s; {lines[0]!r}")


if __name__ == "__main__":
    h.run_main(test)
