"""The game kept on the device, on one page: a reload brings the game back
as it was; the close button forgets it, and "Play again" and the next
reload start as new; and a kept record that is not a game this build could
have (another format, cut short, a board that is not its picture's tiles,
a picture or level out of range, garbage, megabytes of text, another
program's object) is dropped with one line on the console and no uncaught
error, the game starting as new. Two tabs of the game: the last to settle
is kept, whole.

A new game is told from a kept one by its state: chance is fixed, so a new
game is picture 50 as loaded at level 1 with sound on, while the kept one
is at level 5, sound off, its board turned."""

import json

import numpy as np

import web_harness as w
from web_harness import Layout, f

N = 50
DROPPED = "warning: Quarvel: the game kept on this device was dropped ("


def kept_bytes(picture, board, level, flags):
    return [0xA1, picture, level, flags] + [int(k) for k in np.asarray(board).reshape(36)]


def test(args):
    layout = Layout(args.generated)
    composer = f.Composer(f.Assets(args.assets), layout)
    assets = composer.a
    picture = assets.picture(N)
    new_game = f.Scene(number=N, board=picture, target=picture, pointer=(0, 0))
    init = [w.FAKE_TICKS, w.FIXED_RANDOM, f"window.__random.push({w.picture_word(N)});"]

    with w.Browser(args, init=init) as b:
        run = w.Run(b)

        def first_frame(scene, name):
            """The run's first frame shows `scene`. (Its pointer: where no
            sample has put it yet, at (0, 0); or, when the images were all
            at hand and the pass after it came before the test looked,
            where the game placed it at the start.)"""
            nonlocal run
            run = w.Run(b)
            shot = b.pixels()
            expected = composer.compose(scene)
            if not f.matches(shot, expected):
                expected = composer.compose(scene.but(pointer=layout.pointer_start))
            f.assert_matches(shot, expected, args.out, name)

        def no_errors(name, dropped=0):
            said = b.console()
            lines = [m for m in said if m.startswith(DROPPED)]
            others = [m for m in said if not m.startswith(DROPPED) and "no offline play" not in m]
            w.check(not others, f"{name}: the page said {others}")
            w.check(len(lines) == dropped, f"{name}: {len(lines)} lines on a dropped game, not {dropped}: {lines}")
            return lines

        # A reload keeps the game: level 5, sound off, a pivot turned.
        for _ in range(4):
            run.click(*layout.click_point("level"), 16)
        run.click(*layout.click_point("sound"), 0)
        run.wait_ms(200)
        writes = b.js(w.KEPT_WRITES)
        run.click(*layout.pivot_point(4, 2), 0)
        run.wait_ms(220)
        run.passes(30)
        b.wait_for(f"{w.KEPT_WRITES} > {writes}", what="the move kept")
        board = f.rotate(picture, 4, 2)
        kept = w.decode_kept(b.js(w.KEPT_RECORD))
        w.check(kept is not None and (kept["board"] == board).all() and kept["level"] == 5
                and not kept["sound_on"] and not kept["in_play"], f"kept {kept}")
        b.reload()
        first_frame(new_game.but(board=board, difficulty=5, sound_on=False), "reload-keeps")
        no_errors("the reload")

        # The close button: the player's end. "Play again" and the next
        # reload start as new.
        writes = b.js(w.KEPT_WRITES)
        run.click(*layout.click_point("close"), 5)
        b.wait_for("!document.getElementById('end-box').hidden", what="the end screen")
        b.wait_for(f"{w.KEPT_WRITES} > {writes}", what="the kept game forgotten")
        w.check(b.js(w.KEPT_RECORD) is None, "the close button left the game kept")
        b.js(f"window.__random.push({w.picture_word(N)})")  # the same page's chance goes on: picture 50 again
        b.click("#again")
        first_frame(new_game, "play-again-new")
        b.reload()
        first_frame(new_game, "close-then-reload-new")
        no_errors("the close")

        # Records this build could not have had: each dropped.
        valid = kept_bytes(N, board, 5, 4)
        foreign = list(valid)
        foreign[4] = 10  # a kind picture 50 has none of
        cases = {
            "another format": f"new Uint8Array({json.dumps([0xA2] + valid[1:])})",
            "cut short": f"new Uint8Array({json.dumps(valid[:20])})",
            "not the picture's tiles": f"new Uint8Array({json.dumps(foreign)})",
            "picture 106": f"new Uint8Array({json.dumps(valid[:1] + [106] + valid[2:])})",
            "level 0": f"new Uint8Array({json.dumps(valid[:2] + [0] + valid[3:])})",
            "a solved board in play": f"new Uint8Array({json.dumps(kept_bytes(N, picture, 5, 4))})",
            "garbage": "crypto.getRandomValues(new Uint8Array(40))",
            "megabytes of text": "'\\u00a1'.repeat(4 << 20)",
            "an object": "({ level: 9, board: 'full' })",
        }
        for name, value in cases.items():
            b.js(w.put_kept(value))
            b.reload()
            first_frame(new_game, "bad-" + name.replace(" ", "-").replace("'", ""))
            line = no_errors(name, dropped=1)[0]
            w.log(f"{name}: {line[len('warning: '):]}")
            b.wait_for(f"{w.KEPT_RECORD}.then((r) => r === null)", what=f"{name}: the record deleted")

        # And a valid record another tab or the last build left is taken up.
        b.js(w.put_kept(f"new Uint8Array({json.dumps(valid)}).buffer"))
        b.reload()
        valid_game = new_game.but(board=board, difficulty=5, sound_on=False)
        first_frame(valid_game, "valid-record-kept")
        no_errors("a valid record")

        # Two tabs of the game: each goes on with its own, the last to
        # settle is kept, and what is kept is always one whole game.
        first_tab = run
        b.open_tab()
        first_frame(valid_game, "second-tab-kept")
        writes = b.js(w.KEPT_WRITES)
        run.click(*layout.pivot_point(2, 2), 0)
        run.wait_ms(220)
        run.passes(40)
        b.wait_for(f"{w.KEPT_WRITES} > {writes}", what="the second tab's move kept")
        kept = w.decode_kept(b.js(w.KEPT_RECORD))
        w.check(kept is not None and (kept["board"] == f.rotate(board, 2, 2)).all(), "the second tab's move is not kept")
        b.tab(0)
        run = first_tab
        run.click(*layout.click_point("level"), 16)
        b.wait_for(f"{w.KEPT_RECORD}.then((r) => r && r[2] === 6)", what="the first tab's level kept")
        kept = w.decode_kept(b.js(w.KEPT_RECORD))
        w.check(kept is not None and (kept["board"] == board).all() and kept["in_play"] and not kept["sound_on"],
                f"the first tab's game is not the one kept whole: {kept}")
        b.tab(1)
        b.reload()
        first_frame(valid_game.but(difficulty=6), "second-tab-reload-last-settled")
        no_errors("two tabs")


if __name__ == "__main__":
    w.run_main(test)
