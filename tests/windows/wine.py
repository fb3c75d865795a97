"""Shared pieces of the Windows tests: the Windows build of the game run
under Wine, in a private Xvfb with a window manager (openbox), with a Wine
prefix of its own that is booted once and then shared by the tests.

Everything about frames, pointer, screenshots and the screen's layout comes
from the end-to-end tests (tests/e2e): the game is the same, only the
program and the way it is started differ.

Every test script runs as `/usr/bin/python3 -B script.py --exe ... --assets
... --generated ... --prefix ... --out DIR [...]`; --generated is the desktop
build's generated/ folder (layout-landscape.json, version.txt), which the
Windows build shares.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import frames as f  # noqa: E402,F401  (the expected frames, for the test scripts)
import harness as h  # noqa: E402
from layout import Layout  # noqa: E402

# Wine's quiet, self-contained settings: no debug chatter; no menu entries
# written into the user's desktop for the shortcuts an installer makes; no
# offer to install Wine's .NET and HTML engines.
WINE_ENV = {
    "WINEDEBUG": "-all",
    "WINEDLLOVERRIDES": "winemenubuilder.exe=d;mscoree=d;mshtml=d",
}


def parse_args(extra=None):
    p = argparse.ArgumentParser()
    p.add_argument("--exe", help="quarvel.exe (the Windows build)")
    p.add_argument("--assets", help="the assets/ folder (manifest.tsv, catalogue.txt)")
    p.add_argument("--generated", help="the desktop build's generated/ folder (layout, version)")
    p.add_argument("--prefix", required=True, help="the Wine prefix the tests share (made on first use)")
    p.add_argument("--send-close", dest="send_close", help="the send_close helper (the window's close box)")
    p.add_argument("--out", required=True, help="folder for screenshots and logs")
    for args, kw in (extra or []):
        p.add_argument(*args, **kw)
    args = p.parse_args()
    os.makedirs(args.out, exist_ok=True)
    args.prefix = os.path.abspath(args.prefix)
    return args


def layout(args):
    """The screen's arrangement, from the desktop build's generated/ folder."""
    return Layout(args.generated)


def wine_env(prefix, **extra):
    """The environment of a Wine process of this prefix (no display)."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("WINE") and k != "DISPLAY"}
    env.update(WINE_ENV, WINEPREFIX=prefix, **extra)
    return env


def windows_path(path):
    """A file of this machine as a Windows program under Wine names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def counted_game(args, x, name, scene=None):
    """The counting build in `scene` (None: the game as it starts), on
    picture 85 with SDL's software renderer (the game then redraws and
    copies out only what changed, as on a player's machine without a GPU),
    its counts written to OUT/NAME.stats: (the WineGame, the stats path)."""
    path = os.path.join(args.out, f"{name}.stats")
    if os.path.exists(path):
        os.remove(path)
    env = {"QUARVEL_STATS": windows_path(path), "QUARVEL_BENCH_PICTURE": "85", "SDL_RENDER_DRIVER": "software"}
    if scene:
        env["QUARVEL_BENCH_SCENE"] = scene
    return WineGame(args, name=name, x=x, env=env), path


def boot_prefix(prefix, out):
    """Make the Wine prefix if it is not there yet (about 5 s once), and wait
    until Wine has written it."""
    marker = os.path.join(prefix, ".quarvel-booted")
    if os.path.exists(marker):
        return
    shutil.rmtree(prefix, ignore_errors=True)
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    t0 = time.monotonic()
    with open(os.path.join(out, "wineboot.log"), "wb") as log:
        subprocess.run(["wineboot", "-i"], env=wine_env(prefix), stdout=log, stderr=log, timeout=300, check=True)
        subprocess.run(["wineserver", "-w"], env=wine_env(prefix), timeout=120, check=True)
    open(marker, "w").close()
    h.log(f"Wine prefix booted in {time.monotonic() - t0:.1f} s: {prefix}")


def stop_wine(prefix):
    """End every Wine process of this prefix (and its wineserver)."""
    subprocess.run(["wineserver", "-k"], env=wine_env(prefix), timeout=30,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def wine(prefix, *cmd, env=None, timeout=120, check=True):
    """Run a Windows command of the prefix to its end (and the processes it
    started: the wineserver of the prefix is waited for)."""
    res = subprocess.run(["wine", *cmd], env=env or wine_env(prefix), capture_output=True, text=True,
                         timeout=timeout)
    if check and res.returncode != 0:
        raise h.Failure(f"wine {' '.join(cmd)} failed ({res.returncode}): {res.stderr.strip()[-500:]}")
    return res


def reg_query(prefix, key, value=None):
    """A registry key's values as {name: data} (the 64-bit view), or None
    when the key does not exist."""
    cmd = ["reg", "query", key] + (["/v", value] if value else [])
    res = wine(prefix, *cmd, check=False, timeout=60)
    if res.returncode != 0:
        return None
    values = {}
    for line in res.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2] if len(parts) > 2 else ""
    return values


class Desktop(h.XServer):
    """A private Xvfb with openbox: Wine windows get title bars and the
    focus the way a desktop gives them, and a close does not wait for a
    window manager that is not there."""

    def __init__(self, screen="1280x1024"):
        super().__init__(screen)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, preexec_fn=h.die_with_parent)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:  # openbox owns the WM selection once it manages the screen
            res = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env(),
                                 capture_output=True, text=True, timeout=10)
            if "window id" in res.stdout:
                return
            time.sleep(0.1)
        self.stop()
        raise h.Failure("openbox did not take over the screen within 10 s")

    def stop(self):
        h.stop(getattr(self, "wm", None))
        super().stop()


class WineGame(h.Game):
    """A Windows program of the game under Wine on a Desktop, its window
    found. `exe` is its file on this machine; `env` adds to its
    environment (SDL's variables reach the Windows program as they are)."""

    def __init__(self, args, exe=None, prefix=None, name="game", screen="1280x1024", x=None, drawn=True,
                 audio="dummy", env=None):
        # SDL's Direct3D 9 renderer is drawn in software under Wine and takes
        # a whole core; OpenGL goes through the X server's GLX.
        super().__init__(args, audio=audio, name=name, screen=screen, x=x, drawn=drawn,
                         program=exe or args.exe, env={"SDL_RENDER_DRIVER": "opengl", **(env or {})})
        self.prefix = prefix or args.prefix
        if audio is None:
            self._extra.pop("SDL_AUDIODRIVER")

    def __enter__(self):
        try:
            if self._own_x:
                self.x = Desktop(self.screen)
            env = wine_env(self.prefix, DISPLAY=self.x.display, **self._extra)
            self._stderr = open(self.stderr_path, "wb")
            self.proc = subprocess.Popen(["wine", self.program], env=env, stdout=subprocess.DEVNULL,
                                         stderr=self._stderr, preexec_fn=h.die_with_parent,
                                         cwd=os.path.dirname(self.program) if os.path.isfile(self.program) else None)
            self.started = time.monotonic()
            self.window = self._find_window(timeout=30)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        super().__exit__(*exc)
        stop_wine(self.prefix)
        return False

    def client_size(self):
        info = self.tool("xwininfo", "-id", self.window).stdout
        geo = {k.strip(): v.strip() for k, v in (line.split(":", 1) for line in info.splitlines() if ":" in line)}
        return int(geo["Width"]), int(geo["Height"])
