"""The game in the player's language, in a real window: with LANG=de_DE.UTF-8
the control bar's labels are German, with --language ja Japanese (over
LANG=de_DE.UTF-8), and each frame is the English one with only the bar's
label areas changed: pixel for pixel the English frame with that language's
bar images, and the English frame itself everywhere else. LANG=C and a
language the game lacks (LANG=sv_SE.UTF-8) give the English frame."""

import numpy as np

import frames as f
import harness as h
from assets import Assets

CASES = [
    # name, environment, command line, the language shown
    ("de", {"LANG": "de_DE.UTF-8"}, [], "de"),
    ("ja", {"LANG": "de_DE.UTF-8"}, ["--language", "ja"], "ja"),
    ("C", {"LANG": "C", "LANGUAGE": "de"}, [], "en"),
    ("sv", {"LANG": "sv_SE.UTF-8"}, [], "en"),
]


def test(args):
    english = f.Composer.of(args)
    for name, env, argv, lang in CASES:
        with h.Game(args, env=env, argv=argv, name=f"game-{name}") as g:
            g.move(*english.layout.park)
            shot = g.settled_shot(f"{name}.png")
        n = f.identify_picture(shot, english)
        scene = f.Scene(number=n, board=english.a.picture(n), target=english.a.picture(n))
        own = f.Composer(Assets(args.assets, lang), english.layout)
        f.assert_matches(shot, own.compose(scene), args.out, name)
        if lang == "en":
            continue
        # Against the English frame: the pixels that differ lie in the bar's
        # label band, under each of the eight buttons.
        _, d = f.compare(shot, english.compose(scene), args.out, f"{name}-vs-english")
        differ = d > 3
        bands = np.zeros_like(differ)
        for image in ("bar_left", "bar_right"):
            x0, y0, x1, y1 = english.box(image)
            bands[y1 - 40:y1, x0:x1] = True
            for k in range(4):  # a label under each of its four buttons
                part = differ[y1 - 40:y1, x0 + k * (x1 - x0) // 4:x0 + (k + 1) * (x1 - x0) // 4]
                h.check(part.sum() > 20, f"{name}: {image}'s label {k + 1} is the English one")
        outside = differ & ~bands
        h.check(not outside.any(), f"{name}: {int(outside.sum())} pixels outside the bar's labels differ "
                                   f"from the English frame")
        h.log(f"{name}: {int(differ.sum())} pixels differ from the English frame, all in the labels")


if __name__ == "__main__":
    h.run_main(test)
