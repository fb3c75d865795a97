"""The game from start to a close request under valgrind's memcheck, on a
private Xvfb with SDL's software renderer (Mesa's JIT under valgrind would
take minutes to start) and its dummy audio driver. Fails on any invalid read
or write, and on any block definitely lost whose allocation passes through
the game's own code (src/); the libraries' own leaks are counted and shown.

    /usr/bin/python3 -B valgrind_close.py --game ... --assets ... --send-close ... --out DIR
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness as h  # noqa: E402


def test(args):
    log_path = os.path.join(args.out, "memcheck.txt")
    x = h.XServer()
    try:
        cmd = ["valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
               "--num-callers=40", "--fullpath-after=", f"--log-file={log_path}", args.game]
        proc = subprocess.Popen(cmd, env=x.env(SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software"),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                preexec_fn=h._die_with_parent)
        window, deadline = None, time.monotonic() + 300
        while time.monotonic() < deadline and proc.poll() is None:
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", h.TITLE_PATTERN], env=x.env(),
                                 capture_output=True, text=True).stdout.split()
            if ids:
                window = ids[-1]
                break
            time.sleep(0.5)
        h.check(window is not None, "no window of the game under valgrind within 5 minutes")
        time.sleep(20)  # past the loading, into the loop (valgrind runs it some 30 times slower)
        # A few real moves, so the run goes through the click path too.
        for c, r in ((2, 2), (3, 3), (1, 5)):
            x_, y_ = h.pivot_point(c, r)
            subprocess.run(["xdotool", "mousemove", "--window", window, str(x_), str(y_), "sleep", "1",
                            "mousedown", "1", "sleep", "1", "mouseup", "1"], env=x.env(), timeout=30)
            time.sleep(3)
        subprocess.run([args.send_close, window], env=x.env(), check=True, timeout=30)
        rc = proc.wait(timeout=300)
    finally:
        x.stop()
    text = open(log_path).read()
    invalid = len(re.findall(r"^==\d+== Invalid (read|write)", text, re.M))
    summary = re.search(r"ERROR SUMMARY: (\d+) errors", text)
    definite = re.search(r"definitely lost: ([\d,]+) bytes in ([\d,]+) blocks", text)
    # Loss records: the blocks of each record and the stack that allocated them.
    records = re.split(r"^==\d+== \n", text, flags=re.M)
    ours = [r for r in records if "definitely lost" in r and re.search(r"\(/\S*/src/(shell|play|puzzle|platform)/", r)]
    h.log(f"memcheck: status {rc}; {invalid} invalid reads or writes; error summary "
          f"{summary.group(1) if summary else '?'}; definitely lost: "
          f"{definite.group(1) + ' bytes in ' + definite.group(2) + ' blocks' if definite else 'nothing'}; "
          f"of ours: {len(ours)} records")
    for r in ours:
        print(r)
    h.check(rc == 0, f"under valgrind the close request ended the game with status {rc}")
    h.check(invalid == 0, f"{invalid} invalid reads or writes; see {log_path}")
    h.check(not ours, f"{len(ours)} definite leaks allocated through the game's own code; see {log_path}")


if __name__ == "__main__":
    h.run_main(test)
