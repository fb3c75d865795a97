"""The game beside other windows, under a real window manager (openbox, with
panels' worth of margins at the top and the left): its frame, title bar
included, centred on the usable area from the moment it appears; the
pointer free to leave the window, where the game then shows no pointer,
pivot or markers; one click on LEVEL from another window's focus steps it
once; the window manager's close box ends the game with status 0; and a
whole level-1 game with the keyboard alone, the system pointer following
the keys."""

import subprocess
import time

import numpy as np

import frames as f
import harness as h

MARGINS = (40, 0, 60, 0)  # top, bottom, left, right: kept out of the usable area
LAST_FADING = 254  # the board's opacity in the last pass of its fade-in


def frame_rect(x, window):
    """(x0, y0, x1, y1) of the window's frame on the screen, title bar included."""
    cx, cy, cw, ch = h.client_place(x, window)
    left, right, top, bottom = h.frame_extents(x, window)
    return cx - left, cy - top, cx + cw + right, cy + ch + bottom


def placement(args, x, wm):
    """From the first moment it shows, the window stands where its frame is
    centred on the usable area."""
    ux, uy, uw, uh = wm.usable_area()
    h.check((ux, uy) == (MARGINS[2], MARGINS[0]), f"openbox's usable area is {(ux, uy, uw, uh)}: its margins "
                                                  f"did not take")
    with h.Game(args, x=x, name="placed", drawn=False) as g:
        seen = []
        end = time.monotonic() + 1.5
        while time.monotonic() < end:
            seen.append(h.client_place(x, g.window)[:2])
            time.sleep(0.05)
        h.log(f"client area at {sorted(set(seen))} in the first 1.5 s")
        h.check(len(set(seen)) == 1, f"the window moved after it appeared: {sorted(set(seen))}")
        x0, y0, x1, y1 = frame_rect(x, g.window)
        off = ((x0 + x1) / 2 - (ux + uw / 2), (y0 + y1) / 2 - (uy + uh / 2))
        h.log(f"frame {x0},{y0}..{x1},{y1} (extents {h.frame_extents(x, g.window)}); its centre is "
              f"{off[0]:+.1f}, {off[1]:+.1f} px from the usable area's")
        h.check(abs(off[0]) <= 2 and abs(off[1]) <= 2,
                f"the frame's centre lies {off} px from the usable area's centre, more than 2")


def beside_other_windows(args, x, composer):
    layout = composer.layout
    with h.Game(args, x=x, name="free") as g:
        h.check(h.focused_window(x) == g.window, "the new window did not get the focus")
        n, picture, scene = f.opening_scene(g, composer)
        cx, cy, cw, ch = h.client_place(x, g.window)

        # The pointer leaves the focused window: it goes where it is sent,
        # and the game shows no pointer, no pivot, no markers.
        g.move(*layout.pivot_point(2, 2))
        f.await_match(g, composer.compose(scene.but(pivot=(2, 2), pointer=layout.pivot_point(2, 2))), args.out,
                      "on-pivot")
        for outside in ((20, 20), (cx + cw + 30, cy + ch // 2), (cx + 100, cy - 5)):
            g.tool("xdotool", "mousemove", str(outside[0]), str(outside[1]))
            time.sleep(0.2)
            at = h.pointer_location(x)
            h.check(at == outside, f"xdotool sent the pointer to {outside} outside the window, it is at {at}: "
                                   f"the window keeps it in")
        f.await_match(g, composer.compose(scene.but(pointer=None)), args.out, "pointer-away")

        # Another window takes the focus; one click on LEVEL gives it back
        # and steps the level once.
        other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "another window"], env=x.env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=h.die_with_parent)
        try:
            ids = h.wait_until(lambda: g.tool("xdotool", "search", "--onlyvisible", "--classname", "xmessage",
                                              check_rc=False).stdout.split(), 10, "the other window")
            g.tool("xdotool", "windowactivate", "--sync", ids[-1])
            h.wait_until(lambda: h.focused_window(x) != g.window, 30, "the other window to take the focus")
            lx, ly = layout.click_point("level")
            g.tool("xdotool", "mousemove", "--window", g.window, str(lx), str(ly), "click", "1")
            stepped = scene.but(difficulty=2, pointer=(lx, ly))
            f.await_match(g, composer.compose(stepped), args.out, "focus-click")
            h.check(h.focused_window(x) == g.window, "the click did not give the game the focus")
            time.sleep(1.0)
            f.assert_matches(g.shot(), composer.compose(stepped), args.out, "focus-click-once")
        finally:
            h.stop(other)

        # The window manager's close box, at the right end of the title bar.
        x0, y0, x1, y1 = frame_rect(x, g.window)
        top = h.frame_extents(x, g.window)[2]
        box = (x1 - top // 2 - 1, y0 + top // 2)
        h.log(f"clicking the title bar's close box at {box}")
        h.check_closes(g, lambda: g.tool("xdotool", "mousemove", str(box[0]), str(box[1]), "click", "1"),
                       "a click on the title bar's close box")


def turned(board, c, r, k):
    """The board after k clockwise turns at pivot (c, r)."""
    for _ in range(k):
        board = f.rotate(board, c, r)
    return board


def keyboard_game(args, x, composer):
    """Level 1, the keyboard alone: to SHUFFLE and press it, read the board,
    go to the pivot that undoes the shuffle's turn, turn it until solved."""
    layout = composer.layout
    with h.Game(args, x=x, name="keys", counted=True, env={"QUARVEL_HOLD": f"board:{LAST_FADING},banner:1"}) as g:
        cx, cy = h.client_place(x, g.window)[:2]
        # The mouse out of the way, outside the window: no pointer shows.
        g.tool("xdotool", "mousemove", "20", "20")
        n = f.identify_picture(g.settled_shot("keys-start.png"), composer)
        picture = composer.a.picture(n)
        scene = f.Scene(number=n, board=picture, target=picture, pointer=None)

        def pointer_at(point, what):
            want = (cx + point[0], cy + point[1])
            h.wait_until(lambda: h.pointer_location(x) == want, 30, f"the system pointer on {what} at {want} "
                                                                 f"(it is at {h.pointer_location(x)})")

        g.key("Down")
        pointer_at(layout.pivot_point(3, 3), "the centre pivot")
        f.await_match(g, composer.compose(scene.but(pivot=(3, 3), pointer=layout.pivot_point(3, 3))), args.out,
                      "keys-centre")
        g.key("Down", "Down", "Down", "Left")
        shuffle = layout.click_point("shuffle")
        pointer_at(shuffle, "SHUFFLE")
        g.key("Return")

        # The board fades back in over 253 passes: the game holds at the
        # last pass of the fade, and the pass after it shows the board whole.
        counts = g.held(1, "the shuffled board's last pass of fading in")
        g.go_on()
        h.stats_after(g.stats_path, counts["passes"] + 1, "the pass after the fade")
        board, worst = f.read_grid(g.shot("keys-shuffled.png"), composer, scene, "board")
        h.check(worst < 8, f"the shuffled board does not show whole after its fade (worst tile {worst})")
        turn = next(((c, r) for c in range(1, 6) for r in range(1, 6)
                     if np.array_equal(f.rotate(picture, c, r), board)), None)
        h.check(turn is not None, f"the level-1 shuffle is no single turn of picture {n}:\n{board}")
        h.log(f"the shuffle turned pivot {turn}")

        c, r = turn
        g.key("Up", *["Right"] * (c - 1), *["Up"] * (5 - r))
        point = layout.pivot_point(c, r)
        pointer_at(point, f"pivot {turn}")
        solved = scene.but(board=picture, pivot=turn, pointer=point)
        expected = composer.compose(solved).with_image("banner")
        # Three turns undo the shuffle's one; where the pivot's four cells
        # repeat after two turns (two alike tiles across a diagonal, in
        # about one pivot in sixteen), one turn does. The turns before the
        # solving one, each shown before the next key (a Return while a
        # move slides is not taken).
        solving = next(k for k in (1, 2, 3) if np.array_equal(turned(board, c, r, k), picture))
        h.log(f"{solving} turn(s) of pivot {turn} solve the board")
        for k in range(1, solving):
            g.key("Return", pause=0)
            board = f.rotate(board, c, r)
            f.await_match(g, composer.compose(scene.but(board=board, pivot=turn, pointer=point)), args.out,
                          f"keys-turn-{k}")
        # Off the pivot and back: its markers start steady again (their
        # light starts after 250 passes of rest, which a slow test may still
        # let go by before the solve: the comparison allows it).
        g.key(*(("Up", "Down") if r > 1 else ("Down", "Up")))
        g.key("Return", pause=0)
        # The picture solved and the banner over it, in the frame of the
        # solve's own pass, which the game holds (the hearts rise from
        # below the window, the banner stands for 761 passes and then fades:
        # a later shot would show either).
        g.held(2, "the banner's first pass")
        f.assert_fits(g.shot(), expected, args.out, "keys-congratulations")
        g.go_on()
        h.check_closes(g)


def test(args):
    composer = f.Composer.of(args)
    x = h.XServer()
    wm = None
    try:
        wm = h.WindowManager(x, args.out, MARGINS)
        placement(args, x, wm)
        beside_other_windows(args, x, composer)
        keyboard_game(args, x, composer)
    finally:
        if wm:
            wm.stop()
        x.stop()


if __name__ == "__main__":
    h.run_main(test)
