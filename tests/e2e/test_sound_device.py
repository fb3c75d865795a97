"""Without a usable sound device the game plays on silently. Two cases: an
audio driver that does not exist (no device at all from the start), and a
device lost while playing (SDL's disk driver writing to /dev/full fails its
writes, and SDL reports the device removed). In both the game answers the
player (the level button steps the level) and a close request ends it with
status 0."""

import numpy as np

import harness as h
from assets import Assets
from layout import Layout, generated_folder


def plays_on(g, layout, digit, what):
    x0, y0, x1, y1 = digit
    before = g.shot()[y0:y1, x0:x1].astype(np.int16)
    g.click(*layout.click_point("level"), hold=0.15)
    g.move(*layout.park)
    g.shot_when(lambda s: float(np.abs(s[y0:y1, x0:x1].astype(np.int16) - before).mean()) > 5,
                f"{what}: the level button to change the level digit: the game does not answer")
    h.check(g.alive(), f"{what}: the game ended")
    return h.check_closes(g, who=f"{what}: the game")


def test(args):
    layout = Layout(generated_folder(args))
    assets = Assets(args.assets)
    digit = layout.box("level_digit", assets.size(assets.sprite("level_digit", 1)))
    with h.Game(args, audio="no_such_driver", name="no-driver") as g:
        took = plays_on(g, layout, digit, "with an audio driver that does not exist")
    h.log(f"no sound driver: played on, closed with 0 after {took * 1000:.0f} ms")

    with h.Game(args, audio="disk", audio_file="/dev/full", name="lost-device") as g:
        def word():
            said = open(g.stderr_path, "rb").read().decode(errors="replace")
            return said if "sound device went away" in said else None
        # SDL 2.26 reports the loss at the first failed write, which a busy
        # machine may make late; a later SDL is given a moment to say it.
        old_sdl = sdl_version() < (2, 28, 0)
        try:
            said = h.wait_until(word, 30 if old_sdl else 10, "word of the lost sound device on stderr")
            h.log(f"stderr: {said.strip()!r}")
            case = "after the sound device was lost"
        except h.Failure:
            # SDL 2.26 (Debian 12) reports the disk driver's failed write as a
            # removed device; SDL 2.32 (Debian 13) writes on without a word, so
            # there the loss cannot be made this way: the game must still play.
            version = sdl_version()
            if old_sdl:
                raise
            case = f"with a disk device whose writes fail (SDL {'.'.join(map(str, version))} reports no loss)"
            h.log(f"SDL {version} does not report the failed writes as a lost device: the loss itself is not exercised")
        took = plays_on(g, layout, digit, case)
    h.log(f"sound device lost: played on, closed with 0 after {took * 1000:.0f} ms")


def sdl_version():
    """The SDL2 the game runs on, from pkg-config (installed with libsdl2-dev)."""
    import subprocess
    out = subprocess.run(["pkg-config", "--modversion", "sdl2"], capture_output=True, text=True).stdout.strip()
    return tuple(int(part) for part in out.split(".")[:3]) if out else (0, 0, 0)


if __name__ == "__main__":
    h.run_main(test)
