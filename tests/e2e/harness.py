"""Shared pieces of the end-to-end tests, the display and the game process:
the command line, verdicts, a private X server, the running game and its
window, the pointer, screenshots, and the counts of the counting build.

The screen's arrangement comes from layout.py, the images and sounds from
assets.py, the expected frames from frames.py, sound captures from
captures.py. Every test script takes the same options (see `parse_args`) and
runs as `/usr/bin/python3 -B script.py --game ... --assets ... --generated ...
--send-close ... --out DIR`.
"""

import argparse
import ctypes
import os
import re
import select
import signal
import subprocess
import sys
import time
import traceback
from io import BytesIO

import numpy as np
from PIL import Image


# --------------------------------------------------------------------------
# command line and failure reporting

def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--game", required=True, help="the quarvel binary")
    p.add_argument("--assets", required=True, help="the assets/ folder (manifest.tsv, catalogue.txt)")
    p.add_argument("--generated", help="the build's generated/ folder (layout-landscape.json, version.txt); "
                                       "by default the one of the build that made --game")
    p.add_argument("--counted", help="the counting build of the game (quarvel_counted), for tests that "
                                     "count its passes")
    p.add_argument("--send-close", dest="send_close", help="the send_close helper")
    p.add_argument("--out", required=True, help="folder for screenshots, compositions and captures")
    args = p.parse_args()
    os.makedirs(args.out, exist_ok=True)
    return args


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# How long a game may go on after a close request before the test says it
# missed the request. It bounds a wait for an end that must come, far above
# what a close takes on a loaded machine; how fast a close is is measured by
# the benchmark (scripts/bench.sh), not here.
HUNG = 60.0


def check_closes(g, request=None, what="the close request", who="the game", status=0, queued=0):
    """Make a close request (by default the one a window manager sends,
    WM_DELETE_WINDOW; else `request()`), and check that the game then ends
    with `status`. A game started with `counted=True` also says when its
    last passes ended (a pass ends after its flip and the pacer's wait): it
    must end at the head of the next pass, so at most one pass ends after
    the request (the one under way when it came), and one more for each of
    the `queued` window events that may stand before it (the game takes one
    window event a pass); a game that handed the request over late, behind
    mouse motion, would run more. Returns the seconds it took, for the log:
    no bound is set on it."""
    (request or g.send_close)()
    sent = time.monotonic()
    rc, took = g.wait_exit(HUNG, since=sent)
    check(rc is not None, f"{who} was still running {HUNG:g} s after {what}: it missed it")
    check(rc == status, f"{who} ended with status {rc} after {what}, expected {status}")
    if g.stats_path:
        final = read_stats(g.stats_path)
        check(final is not None, f"{who} wrote no counts at its shut-down ({g.stats_path})")
        flips = sorted(v for k, v in final.items() if k.startswith("flip_ns_"))
        check(queued + 1 < len(flips) or len(flips) == final["passes"],
              f"{who}: its counts keep too few passes to tell ({len(flips)})")
        after = [t for t in flips if t > sent * 1e9]
        check(len(after) <= 1 + queued, f"{who} ran {len(after)} passes after {what} (of its last {len(flips)}), "
                                        f"more than {1 + queued}: it did not end at the pass that took it")
        log(f"{who} ended {took:.3f} s after {what}, status {rc}; passes ended after it: {len(after)} "
            f"(at most {1 + queued}), {final['passes']} in all")
    else:
        log(f"{who} ended {took:.3f} s after {what}, status {rc}")
    return took


def run_main(body, parse=None):
    """Run a test body; print a clear verdict, and exit with 1 on a failure.
    `parse` reads the command line (default: the options every test takes)."""
    args = (parse or parse_args)()
    try:
        body(args)
    except Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        print(f"(screenshots and compositions are in {args.out})", file=sys.stderr)
        sys.exit(1)
    except Exception:
        traceback.print_exc()
        print(f"FAILED: the test itself broke (see above); files are in {args.out}", file=sys.stderr)
        sys.exit(1)
    print("passed")


def log(*parts):
    print(f"[{time.strftime('%H:%M:%S')}]", *parts, flush=True)


def wait_until(condition, timeout, what, step=0.1):
    """Poll `condition` until it returns something true, and return that; a
    Failure naming `what` once `timeout` seconds have passed. The timeout
    only bounds a wait for something that must come: it is no measurement."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"waited {timeout:g} s for {what}")
        time.sleep(step)


# --------------------------------------------------------------------------
# the window's title: " Quarvel " and the version

HERE = os.path.dirname(os.path.abspath(__file__))


def window_title(generated=None):
    """The title the game's window bears, its version read from the build's
    generated/version.txt; with no build folder at hand (the package test),
    from the project's CMakeLists.txt, where the version is written."""
    if generated:
        with open(os.path.join(generated, "version.txt"), encoding="utf-8") as f:
            version = f.read().strip()
    else:
        with open(os.path.join(HERE, "..", "..", "CMakeLists.txt"), encoding="utf-8") as f:
            version = re.search(r"project\(\s*quarvel\s+VERSION\s+([0-9.]+)", f.read()).group(1)
    return " Quarvel " + version


def title_pattern(title):
    """The title as a pattern for `xdotool search --name`."""
    return "^" + re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", title) + "$"


# The package test's title (it has no build folder).
TITLE = window_title()


# --------------------------------------------------------------------------
# processes

_libc = ctypes.CDLL(None, use_errno=True)


def die_with_parent():
    """preexec_fn of every process a test starts."""
    # If the test itself is killed (CTest timeout), take its children along.
    _libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    # A background job of a non-interactive shell (CI, ctest started with &)
    # inherits SIGINT ignored; the game must see it as a player's shell
    # would give it, at its default.
    signal.signal(signal.SIGINT, signal.SIG_DFL)


def stop(proc):
    """Terminate a process if it still runs (kill it after 3 s)."""
    if proc and proc.poll() is None:
        proc.terminate()
        proc.send_signal(signal.SIGCONT)  # a game held by a test (Game.held) takes its SIGTERM only once it goes on
        try:
            proc.wait(timeout=3)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def clean_env(**extra):
    """This process's environment without any display, sound or SDL choice,
    and without a language (the game then speaks English, whatever the
    machine's locale), plus `extra`."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER",
                        "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY", "XAUTHORITY",
                        "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    env.update(extra)
    return env


class XServer:
    """A private Xvfb on a display number that the server picks itself."""

    def __init__(self, screen="1280x1024"):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{screen}x24", "-nolisten", "tcp",
             "-noreset"],  # keep the X resources when the last client leaves
            pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        os.close(w)
        text = b""
        deadline = time.monotonic() + 10
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([r], [], [], max(left, 0))
            if not ready:
                break
            chunk = os.read(r, 64)
            if not chunk:
                break
            text += chunk
        os.close(r)
        if not text.strip().isdigit():
            self.stop()
            raise Failure("Xvfb did not start (no display number reported)")
        self.display = ":" + text.strip().decode()

    def env(self, **extra):
        return clean_env(DISPLAY=self.display, **extra)

    def stop(self):
        stop(self.proc)


class WindowManager:
    """openbox (Debian's package) managing an XServer, as on a real
    desktop: title bars with their close box, click to focus, a usable area.
    `margins` (top, bottom, left, right) keep that much of the screen out of
    the usable area, as panels do. Stopped with `stop`; the X server is the
    caller's."""

    RC = "/etc/xdg/openbox/rc.xml"

    def __init__(self, x, out, margins=(0, 0, 0, 0)):
        self.x = x
        with open(self.RC, encoding="utf-8") as f:
            rc = f.read()
        top, bottom, left, right = margins
        rc = re.sub(r"<margins>.*?</margins>",
                    f"<margins><top>{top}</top><bottom>{bottom}</bottom><left>{left}</left>"
                    f"<right>{right}</right></margins>", rc, flags=re.S)
        self.config = os.path.join(out, "openbox-rc.xml")
        with open(self.config, "w", encoding="utf-8") as f:
            f.write(rc)
        self.log = open(os.path.join(out, "openbox.log"), "wb")
        self.proc = subprocess.Popen(["openbox", "--config-file", self.config], env=x.env(),
                                     stdout=self.log, stderr=self.log, preexec_fn=die_with_parent)
        wait_until(lambda: self.proc.poll() is not None or ("window id" in self._root("_NET_SUPPORTING_WM_CHECK")
                                                            and "=" in self._root("_NET_WORKAREA")),
                   10, "openbox to take over the display")
        check(self.proc.poll() is None, f"openbox ended at once (status {self.proc.returncode}); see openbox.log")

    def _root(self, prop):
        res = subprocess.run(["xprop", "-root", prop], env=self.x.env(), capture_output=True, text=True, timeout=10)
        return res.stdout

    def usable_area(self):
        """(x, y, width, height) of the desktop's usable area (_NET_WORKAREA)."""
        values = self._root("_NET_WORKAREA").split("=", 1)[1].split(",")
        return tuple(int(v) for v in values[:4])

    def stop(self):
        stop(self.proc)
        self.log.close()


def frame_extents(x, window):
    """(left, right, top, bottom) the window manager puts around `window`."""
    res = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=x.env(), capture_output=True,
                         text=True, timeout=10)
    check("=" in res.stdout, f"the window has no _NET_FRAME_EXTENTS: {res.stdout.strip()!r}")
    return tuple(int(v) for v in res.stdout.split("=", 1)[1].split(","))


def client_place(x, window):
    """(x, y, width, height) of a window's client area on the screen."""
    info = subprocess.run(["xwininfo", "-id", window], env=x.env(), capture_output=True, text=True,
                          timeout=10).stdout
    f = {k.strip(): v.strip() for k, v in (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    return (int(f["Absolute upper-left X"]), int(f["Absolute upper-left Y"]), int(f["Width"]), int(f["Height"]))


def pointer_location(x):
    """Where the system pointer is on the screen."""
    out = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=x.env(), capture_output=True, text=True,
                         timeout=10).stdout
    f = dict(line.split("=", 1) for line in out.split())
    return int(f["X"]), int(f["Y"])


def focused_window(x):
    return subprocess.run(["xdotool", "getwindowfocus"], env=x.env(), capture_output=True, text=True,
                          timeout=10).stdout.strip()


def visible_windows(x, pid):
    """Ids of the visible windows of process `pid` on X server `x`, oldest first."""
    res = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=x.env(),
                         capture_output=True, text=True, timeout=10)
    return res.stdout.split()


class Game:
    """The game binary running on a private X server, with its window found.

    Use as a context manager: the game and the server are always stopped.
    """

    def __init__(self, args, audio="dummy", audio_file=None, name="game", screen="1280x1024", xresources=None,
                 x=None, drawn=True, program=None, env=None, argv=(), counted=False):
        """`screen`: the X screen's size; `xresources`: lines merged into the
        X resources (xrdb) before the game starts, e.g. "Xft.dpi: 192".
        `x`: an XServer to run on (kept running afterwards; `screen` and
        `xresources` are then its own business); by default the game gets a
        server of its own. `drawn`: wait for the first drawn frame; when
        False, only for the window to be visible. `program`: another build
        than args.game (the counting build); `env`: more variables for it;
        `argv`: its command line's arguments. `counted`: run the counting
        build (args.counted), its counts in `stats_path` (see read_stats)."""
        self.args = args
        self.program = program or args.game
        self.argv = list(argv)
        self.screen = screen
        self.xresources = xresources
        self.name = name
        self._own_x = x is None
        self.x = x
        self._wait_drawn = drawn
        self.proc = None
        self.window = None
        self.returncode = None
        self.stderr_path = os.path.join(args.out, f"{name}.stderr.txt")
        self.stats_path = None
        extra = {"SDL_AUDIODRIVER": audio}
        if counted:
            check(getattr(args, "counted", None), "this test needs the counting build (--counted)")
            self.program = args.counted
            self.stats_path = os.path.join(args.out, f"{name}.stats")
            if os.path.exists(self.stats_path):
                os.remove(self.stats_path)
            extra["QUARVEL_STATS"] = self.stats_path
        if audio_file:
            extra["SDL_DISKAUDIOFILE"] = audio_file
        extra.update(env or {})
        self._extra = extra

    def __enter__(self):
        try:
            if self._own_x:
                self.x = XServer(self.screen)
                if self.xresources:
                    subprocess.run(["xrdb", "-merge"], input=self.xresources, text=True, env=self.x.env(),
                                   check=True, timeout=10)
            self._stderr = open(self.stderr_path, "wb")
            self.proc = subprocess.Popen([self.program, *self.argv], env=self.x.env(**self._extra),
                                         stdout=subprocess.DEVNULL, stderr=self._stderr,
                                         preexec_fn=die_with_parent)
            self.started = time.monotonic()
            self.window = self._find_window()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        stop(self.proc)
        if self.x and self._own_x:
            self.x.stop()
        if getattr(self, "_stderr", None):
            self._stderr.close()
        return False

    # -- X tools, run against our own display
    def tool(self, *cmd, check_rc=True, timeout=10):
        res = subprocess.run(list(cmd), env=self.x.env(), capture_output=True, text=True, timeout=timeout)
        if check_rc and res.returncode != 0:
            raise Failure(f"{' '.join(cmd)} failed ({res.returncode}): {res.stderr.strip()}")
        return res

    def _find_window(self, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise Failure(f"the game ended (status {self.proc.returncode}) before its window appeared; "
                              f"stderr: {open(self.stderr_path, 'rb').read().decode(errors='replace').strip()}")
            ids = visible_windows(self.x, self.proc.pid)
            if ids and not hasattr(self, "visible"):
                self.visible = time.monotonic()
            if ids and (not self._wait_drawn or self._drawn(ids[-1])):
                self.first_frame = time.monotonic()
                return ids[-1]
            time.sleep(0.05)
        raise Failure(f"no visible window of the game within {timeout} s")

    def _grab(self, window, *options, timeout=5):
        """The window's pixels as a PNG from ImageMagick's import, or None if
        the grab failed or hung (it is retried by the callers)."""
        try:
            res = subprocess.run(["import", "-window", window, *options, "png:-"], env=self.x.env(),
                                 capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        return res.stdout if res.returncode == 0 and res.stdout else None

    def _drawn(self, window):
        # The game places the pointer and registers its images after the
        # window opens; the first non-black frame says that is done.
        png = self._grab(window, "-resize", "64x45", timeout=3)
        if png is None:
            return False
        return np.asarray(Image.open(BytesIO(png)).convert("L")).max() > 40

    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout, since=None):
        """Wait until `timeout` seconds after `since` (default: now) for the
        game to end; return (status, seconds from `since`) or (None, timeout)."""
        t0 = time.monotonic() if since is None else since
        try:
            rc = self.proc.wait(timeout=max(0.0, t0 + timeout - time.monotonic()))
        except subprocess.TimeoutExpired:
            return None, timeout
        self.returncode = rc
        return rc, time.monotonic() - t0

    # -- holds: the counting build started with QUARVEL_HOLD stops itself at
    # the passes named there (tests/bench/counting.h), its frame on the screen
    def held(self, holds, what, timeout=HUNG):
        """Wait until the game has stopped at its `holds`-th hold; return its
        counts then. The timeout bounds a wait for passes that must come."""
        check(self.stats_path, "a hold needs the counting build (counted=True)")
        counts = stats_when(self.stats_path, lambda s: s.get("holds", 0) >= holds or not self.alive(),
                            f"the game to stop at {what}", timeout)
        check(self.alive(), f"the game ended (status {self.proc.returncode}) before {what}")
        check(counts["holds"] == holds, f"the game stopped {counts['holds']} times where {holds} were awaited "
                                        f"({what})")
        wait_until(self.stopped, timeout, f"the game to stop itself at {what}", step=0.01)
        log(f"held at {what}: pass {counts['passes']}")
        return counts

    def stopped(self):
        """Whether the game's process is stopped (SIGSTOP): its state in /proc."""
        try:
            with open(f"/proc/{self.proc.pid}/stat") as f:
                return f.read().rsplit(")", 1)[1].split()[0] == "T"
        except OSError:
            return False

    def go_on(self):
        """Let a held game go on."""
        self.proc.send_signal(signal.SIGCONT)

    def title(self):
        return self.tool("xdotool", "getwindowname", self.window).stdout.rstrip("\n")

    # -- pointer
    def move(self, x, y):
        self.tool("xdotool", "mousemove", "--window", self.window, str(x), str(y))

    def click(self, x, y, hold=0.1):
        """Move to (x, y) and hold the left button for `hold` seconds: a press
        shorter than one pass would not be seen by the game's polling.
        Returns (about) when the button went down."""
        pressed = time.monotonic() + 0.05
        self.tool("xdotool", "mousemove", "--window", self.window, str(x), str(y),
                  "sleep", "0.05", "mousedown", "1", "sleep", str(hold), "mouseup", "1")
        return pressed

    def send_close(self):
        self.tool(self.args.send_close, self.window)

    # -- keyboard
    def key(self, *names, pause=0.1):
        """Type each key (xdotool's names: Up, Down, Left, Right, Return,
        space), a press and release, `pause` seconds apart."""
        for name in names:
            self.tool("xdotool", "key", name)
            time.sleep(pause)

    # -- screen
    def shot(self, save_as=None):
        for _ in range(3):
            png = self._grab(self.window)
            if png is not None:
                break
        else:
            raise Failure("import could not grab the game's window three times in a row")
        img = np.asarray(Image.open(BytesIO(png)).convert("RGB"))
        if save_as:
            Image.fromarray(img).save(os.path.join(self.args.out, save_as))
        return img

    def shot_when(self, condition, what, timeout=30, save_as=None):
        """The first screenshot for which `condition(shot)` holds; a Failure
        naming `what` if none does within `timeout` seconds (a bound on the
        wait for a frame that must come)."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.shot()
            if condition(shot):
                if save_as:
                    Image.fromarray(shot).save(os.path.join(self.args.out, save_as))
                return shot
            if time.monotonic() > deadline:
                raise Failure(f"waited {timeout:g} s for {what}")
            time.sleep(0.05)

    def settled_shot(self, save_as=None, least=1.0, most=6.0):
        """A screenshot once the screen has stopped changing: at least `least`
        seconds from now, then until two shots 0.25 s apart are equal."""
        time.sleep(least)
        prev = cur = self.shot()
        deadline = time.monotonic() + most
        while time.monotonic() < deadline:
            time.sleep(0.25)
            cur = self.shot()
            if np.array_equal(prev, cur):
                break
            prev = cur
        if save_as:
            Image.fromarray(cur).save(os.path.join(self.args.out, save_as))
        return cur


# --------------------------------------------------------------------------
# the counting build (tests/bench/scene_main.cpp): its layer writes the
# passes it has made and the frames it has presented to the file named by
# QUARVEL_STATS after every 15th pass, so a reading is always a whole
# number of 15 passes.

STATS_EVERY = 15


def read_stats(path):
    """The latest counts ({"passes", "presents", ...}), or None before the first."""
    try:
        with open(path) as f:
            s = {k: int(v) for k, v in (line.split() for line in f if line.strip())}
    except (OSError, ValueError):
        return None
    return s if "passes" in s and "presents" in s else None


def stats_when(path, condition, what, timeout=30):
    """The first reading for which `condition(reading)` holds. The timeout
    only bounds a wait for passes that must come."""
    return wait_until(lambda: (lambda s: s if s and condition(s) else None)(read_stats(path)),
                      timeout, what, step=0.02)


def stats_after(path, passes, what, timeout=30):
    """The first reading with at least `passes` passes."""
    return stats_when(path, lambda s: s["passes"] >= passes, what, timeout)
