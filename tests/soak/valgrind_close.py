"""The game from start to a close request under valgrind's memcheck, on a
private Xvfb with SDL's software renderer (Mesa's JIT under valgrind would
take minutes to start) and its dummy audio driver. Fails on any invalid read
or write made by the game's own code (src/), and on any block definitely
lost that the game's own code allocated; those of the libraries (the
dynamic loader, Mesa, D-Bus) are counted and shown.

    /usr/bin/python3 -B valgrind_close.py --game ... --assets ... --send-close ... --out DIR
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness as h  # noqa: E402
from layout import Layout, generated_folder  # noqa: E402


def made_by_us(report):
    """Whether the innermost frame of a report, past valgrind's allocator and
    the C++ library's templates, is in the game's own source."""
    for line in report.splitlines():
        m = re.search(r"(?:at|by) 0x[0-9A-F]+: .*\((.*)\)$", line)
        if not m:
            continue
        where = m.group(1)
        if "vgpreload" in where or "/usr/include/c++/" in where:
            continue
        return re.search(r"/src/(shell|play|puzzle|platform)/", where) is not None
    return False


def test(args):
    log_path = os.path.join(args.out, "memcheck.txt")
    layout = Layout(generated_folder(args))
    x = h.XServer()
    try:
        cmd = ["valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
               "--num-callers=40", "--fullpath-after=", f"--log-file={log_path}", args.game]
        proc = subprocess.Popen(cmd, env=x.env(SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software"),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                preexec_fn=h.die_with_parent)
        window, deadline = None, time.monotonic() + 300
        while time.monotonic() < deadline and proc.poll() is None:
            ids = h.visible_windows(x, proc.pid)  # valgrind runs the game in its own process
            if ids:
                window = ids[-1]
                break
            time.sleep(0.5)
        h.check(window is not None, "no window of the game under valgrind within 5 minutes")
        time.sleep(20)  # past the loading, into the loop (valgrind runs it some 30 times slower)
        # A few real moves, so the run goes through the click path too.
        for c, r in ((2, 2), (3, 3), (1, 5)):
            x_, y_ = layout.pivot_point(c, r)
            subprocess.run(["xdotool", "mousemove", "--window", window, str(x_), str(y_), "sleep", "1",
                            "mousedown", "1", "sleep", "1", "mouseup", "1"], env=x.env(), timeout=30)
            time.sleep(3)
        subprocess.run([args.send_close, window], env=x.env(), check=True, timeout=30)
        rc = proc.wait(timeout=300)
    finally:
        x.stop()
    text = open(log_path).read()
    # Reports are separated by blank lines: an invalid access or a loss
    # record, each with the stack that made it.
    reports = re.split(r"^==\d+== ?\n", text, flags=re.M)
    invalid = [r for r in reports if re.search(r"== Invalid (read|write)", r)]
    lost = [r for r in reports if "are definitely lost" in r]
    ours_invalid = [r for r in invalid if made_by_us(r)]
    ours_lost = [r for r in lost if made_by_us(r)]
    h.log(f"memcheck: status {rc}; invalid reads or writes: {len(invalid)}, of ours {len(ours_invalid)}; "
          f"definitely lost records: {len(lost)}, of ours {len(ours_lost)}")
    for r in invalid + lost:
        first = next((line for line in r.splitlines() if "at 0x" in line or "by 0x" in line), "")
        title = next(line for line in r.splitlines() if "Invalid" in line or "definitely lost in" in line)
        h.log(f"  {'OURS' if made_by_us(r) else 'library'}: {title.split('== ', 1)[-1]} / {first.split('== ', 1)[-1].strip()}")
    for r in ours_invalid + ours_lost:
        print(r)
    h.check(rc == 0, f"under valgrind the close request ended the game with status {rc}")
    h.check(not ours_invalid, f"{len(ours_invalid)} invalid reads or writes in the game's own code; see {log_path}")
    h.check(not ours_lost, f"{len(ours_lost)} definite leaks allocated by the game's own code; see {log_path}")


if __name__ == "__main__":
    h.run_main(test)
