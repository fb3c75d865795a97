#!/usr/bin/python3
"""Writes assets/catalogue.txt, the 105 built-in pictures of the game.

Each picture is drawn (pictures_few_kinds.py, pictures_middle.py,
pictures_many_kinds.py) as six rows of six characters: '.' is an empty
cell and a letter is a tile kind, looked up in the picture's legend (kinds
1..54 are the science tiles, 55..58 the plain red, orange-brown, green and
blue-violet squares).  The mark after the name says which mirror symmetries
the picture has on purpose: B both, L left-right only, T top-bottom only,
N neither; the script stops if a drawing does not match its mark.

    /usr/bin/python3 assets/src/design_catalogue.py [out.txt]

The output is the same on every run.  After writing, run check_catalogue.py.
"""
import os
import sys

from pictures_few_kinds import PICTURES as FEW_KINDS
from pictures_many_kinds import PICTURES as MANY_KINDS
from pictures_middle import PICTURES as MIDDLE

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "catalogue.txt")

# (name, symmetry, legend, drawing), in puzzle-number order. The legend
# lists kinds for a, b, c, ...
PICTURES = FEW_KINDS + MIDDLE + MANY_KINDS


def grid(legend, drawing):
    rows = [r for r in drawing.strip("\n").split("\n")]
    if len(rows) != 6 or any(len(r) != 6 for r in rows):
        raise SystemExit("drawing is not 6x6: %r" % drawing)
    out = []
    for row in rows:
        line = []
        for ch in row:
            line.append(0 if ch == "." else legend[ord(ch) - ord("a")])
        out.append(line)
    return out


def symmetry(g):
    lr = all(g[r][c] == g[r][5 - c] for r in range(6) for c in range(6))
    tb = all(g[r][c] == g[5 - r][c] for r in range(6) for c in range(6))
    return {(True, True): "B", (True, False): "L", (False, True): "T", (False, False): "N"}[(lr, tb)]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else OUT
    if len(PICTURES) != 105:
        raise SystemExit("%d pictures drawn; the catalogue has 105" % len(PICTURES))
    lines = [
        "# Quarvel picture catalogue: 105 pictures, in puzzle-number order.",
        "# Each picture is six rows of six cells, row 0 (top) first, columns left",
        "# to right; 0 is an empty cell, 1..58 a tile kind. A blank line ends a",
        "# picture; '#' starts a comment. Drawn in assets/src/design_catalogue.py,",
        "# checked by assets/src/check_catalogue.py.",
        "",
    ]
    for n, (name, sym, legend, drawing) in enumerate(PICTURES, 1):
        g = grid(legend, drawing)
        used = sorted({ch for row in drawing.split() for ch in row if ch != "."})
        if len(used) != len(legend):
            raise SystemExit("picture %d (%s): legend has %d kinds, drawing uses %d"
                             % (n, name, len(legend), len(used)))
        if symmetry(g) != sym:
            raise SystemExit("picture %d (%s): marked %s but drawn %s" % (n, name, sym, symmetry(g)))
        lines.append("# %d: %s" % (n, name))
        for row in g:
            lines.append(" ".join(str(v) for v in row))
        lines.append("")
    with open(out, "w") as f:
        f.write("\n".join(lines))
    print("wrote %s" % os.path.normpath(out))


if __name__ == "__main__":
    main()
