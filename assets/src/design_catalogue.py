#!/usr/bin/python3
"""Writes assets/catalogue.txt, the 105 built-in pictures of the game.

Each picture is drawn below as six rows of six characters: '.' is an empty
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

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "catalogue.txt")

# (name, symmetry, legend, drawing).  The legend lists kinds for a, b, c, ...
PICTURES = [
    # --- one or two kinds: learning the moves ---------------------------
    ("bars and core", "B", [10], """
aaaaaa
......
..aa..
..aa..
......
aaaaaa"""),
    ("corner stars", "B", [35, 12], """
a....a
......
.bbbb.
.bbbb.
......
a....a"""),
    ("square ring", "B", [15], """
......
.aaaa.
.a..a.
.a..a.
.aaaa.
......"""),
    ("outer frame", "B", [53], """
aaaaaa
a....a
a....a
a....a
a....a
aaaaaa"""),
    ("saltire", "B", [31], """
a....a
.a..a.
..aa..
..aa..
.a..a.
a....a"""),
    ("corner blocks", "B", [55], """
aa..aa
aa..aa
......
......
aa..aa
aa..aa"""),
    ("plus", "B", [57], """
..aa..
..aa..
aaaaaa
aaaaaa
..aa..
..aa.."""),
    ("diamond outline", "B", [3], """
..aa..
.a..a.
a....a
a....a
.a..a.
..aa.."""),
    ("letter T", "L", [23], """
aaaaaa
..aa..
..aa..
..aa..
..aa..
......"""),
    ("corner brackets", "B", [58], """
aa..aa
a....a
......
......
a....a
aa..aa"""),
    ("letter C", "T", [5], """
.aaaaa
a.....
a.....
a.....
a.....
.aaaaa"""),
    ("four diamonds", "B", [19], """
.a..a.
a.aa.a
.a..a.
.a..a.
a.aa.a
.a..a."""),
    ("window", "B", [9, 47], """
......
.aaaa.
.abba.
.abba.
.aaaa.
......"""),
    ("rails", "B", [7, 32], """
......
baaaab
......
......
baaaab
......"""),
    ("gem", "B", [28, 30], """
......
..aa..
.abba.
.abba.
..aa..
......"""),
    ("arrow right", "T", [24, 4], """
...b..
....b.
aaaaab
aaaaab
....b.
...b.."""),
    ("diamond with heart", "B", [45, 15], """
..aa..
.a..a.
a.bb.a
a.bb.a
.a..a.
..aa.."""),
    ("hourglass", "B", [58, 56], """
aaaaaa
.b..b.
..bb..
..bb..
.b..b.
aaaaaa"""),
    ("tall cross", "B", [17, 1], """
..aa..
..aa..
.baab.
.baab.
..aa..
..aa.."""),
    ("target sight", "B", [12, 13], """
aa..aa
a....a
..bb..
..bb..
a....a
aa..aa"""),
    ("helix ladder", "B", [10, 26], """
.a..a.
.abba.
.a..a.
.a..a.
.abba.
.a..a."""),
    ("compass", "B", [30, 42], """
a.bb.a
.a..a.
b.aa.b
b.aa.b
.a..a.
a.bb.a"""),
    ("framed core", "B", [40, 18], """
aaaaaa
a....a
a.bb.a
a.bb.a
a....a
aaaaaa"""),
    ("arrow up", "L", [11, 41], """
..aa..
.aaaa.
aaaaaa
..bb..
..bb..
..bb.."""),
    ("five blocks", "B", [50, 51], """
aa..aa
aa..aa
..bb..
..bb..
aa..aa
aa..aa"""),
    ("hollow cross", "B", [16, 25], """
..aa..
..bb..
ab..ba
ab..ba
..bb..
..aa.."""),
    ("bands", "B", [39, 14], """
aaaaaa
......
bbbbbb
bbbbbb
......
aaaaaa"""),
    ("sun", "B", [29, 41], """
..bb..
.aaaa.
ba..ab
ba..ab
.aaaa.
..bb.."""),
    ("letter U", "L", [54, 52], """
aa..aa
a....a
a....a
a....a
ab..ba
.bbbb."""),
    ("woven checker", "B", [55, 58], """
abaaba
babbab
abaaba
abaaba
babbab
abaaba"""),
    ("twin towers", "B", [43, 21], """
ab..ba
ab..ba
ab..ba
ab..ba
ab..ba
ab..ba"""),
    ("four crosses", "B", [27, 3], """
.a..a.
abaaba
.a..a.
.a..a.
abaaba
.a..a."""),
    ("letter A", "L", [23, 7], """
..aa..
.aaaa.
aa..aa
abbbba
a....a
a....a"""),
    ("colonnade", "B", [48, 49], """
a.bb.a
a.bb.a
a.bb.a
a.bb.a
a.bb.a
a.bb.a"""),
    ("checkerboard", "N", [56, 57], """
ababab
bababa
ababab
bababa
ababab
bababa"""),
    ("solid diamond", "B", [2, 19], """
..aa..
.abba.
abbbba
abbbba
.abba.
..aa.."""),
    ("play button", "T", [46, 55], """
a.....
aba...
abbbaa
abbbaa
aba...
a....."""),
    ("diagonal band", "N", [37, 9], """
ba....
aba...
.aba..
..aba.
...aba
....ab"""),
    ("envelope", "B", [44, 1], """
aaaaaa
ab..ba
a.bb.a
a.bb.a
ab..ba
aaaaaa"""),
    ("porthole", "B", [20, 36], """
aaaaaa
ab..ba
a....a
a....a
ab..ba
aaaaaa"""),
    ("block checker", "B", [24, 11], """
aabbaa
aabbaa
bbaabb
bbaabb
aabbaa
aabbaa"""),
    # --- the middle of the catalogue: three and four kinds ----------------
    ("four eyes", "B", [36, 27], """
......
.a..a.
b....b
b....b
.a..a.
......"""),
    ("letter E", "T", [22, 8], """
aaaaa.
a.....
abb...
abb...
a.....
aaaaa."""),
    ("rosette", "B", [2, 1, 17], """
ab..ba
b.cc.b
.cccc.
.cccc.
b.cc.b
ab..ba"""),
    ("arrow down", "L", [34, 54, 5], """
..aa..
..aa..
..aa..
b.aa.b
.bbbb.
..cc.."""),
    ("letter H", "B", [21, 40], """
aa..aa
aa..aa
aabbaa
aabbaa
aa..aa
aa..aa"""),
    ("capital I", "B", [7, 6, 47], """
aaaaaa
b.cc.b
..cc..
..cc..
b.cc.b
aaaaaa"""),
    ("goblet", "L", [46, 55, 43], """
aaaaaa
.abba.
..cc..
..cc..
..cc..
.cccc."""),
    ("letter Z", "N", [38, 30], """
aaaaaa
...bb.
..bb..
..bb..
.bb...
aaaaaa"""),
    ("quadrants", "N", [55, 57, 58, 56], """
aaabbb
aaabbb
aaabbb
cccddd
cccddd
cccddd"""),
    ("rounded lattice", "B", [45, 29, 42], """
.abba.
a.cc.a
bc..cb
bc..cb
a.cc.a
.abba."""),
    ("twin bands", "B", [9, 33, 18], """
aaaaaa
bbccbb
......
......
bbccbb
aaaaaa"""),
    ("knot", "B", [52, 54, 47], """
.abba.
ab..ba
b.cc.b
b.cc.b
ab..ba
.abba."""),
    ("cross and corners", "B", [16, 28, 55], """
a.bb.a
..bb..
bbccbb
bbccbb
..bb..
a.bb.a"""),
    ("letter D", "T", [14, 15], """
aabb..
aa.bb.
aa..bb
aa..bb
aa.bb.
aabb.."""),
    ("octagon with hole", "B", [39, 14, 33], """
.aaaa.
acbbca
ab..ba
ab..ba
acbbca
.aaaa."""),
    ("step pyramid", "L", [46, 56, 37], """
..aa..
..bb..
.bbbb.
.cccc.
cccccc
cccccc"""),
    ("layered stripes", "B", [51, 5, 50], """
aaaaaa
bbbbbb
cccccc
cccccc
bbbbbb
aaaaaa"""),
    ("notched square", "B", [25, 31, 16], """
aa..aa
abbbba
.bccb.
.bccb.
abbbba
aa..aa"""),
    ("dotted square", "B", [43, 38, 48], """
caaaac
a.bb.a
ab..ba
ab..ba
a.bb.a
caaaac"""),
    ("claws", "B", [20, 35, 36], """
a.bb.a
ab..ba
.bccb.
.bccb.
ab..ba
a.bb.a"""),
    ("face", "L", [49, 13, 8, 55], """
.a..a.
.b..b.
..cc..
......
d....d
.dddd."""),
    ("house", "L", [55, 56, 37], """
..aa..
.aaaa.
aaaaaa
bcbbcb
bb..bb
bb..bb"""),
    ("eight-point star", "B", [30, 29, 11], """
a.bb.a
.abba.
bbccbb
bbccbb
.abba.
a.bb.a"""),
    ("thick pillars", "B", [53, 40, 34], """
caaaac
bb..bb
bb..bb
bb..bb
bb..bb
caaaac"""),
    ("trellis", "B", [49, 48, 10], """
.a..a.
bbbbbb
.cccc.
.cccc.
bbbbbb
.a..a."""),
    ("concentric squares", "B", [58, 45, 15], """
aaaaaa
abbbba
abccba
abccba
abbbba
aaaaaa"""),
    ("pinwheel", "N", [55, 56, 57, 58], """
aaa..b
.aa.bb
..abbb
dddc..
dd.cc.
d..ccc"""),
    ("slot", "B", [7, 9, 23], """
aaaaaa
cccccc
b....b
b....b
cccccc
aaaaaa"""),
    ("chain links", "B", [3, 26, 27], """
ab..ba
a.cc.a
ab..ba
ab..ba
a.cc.a
ab..ba"""),
    ("fir tree", "L", [30, 57, 38, 56], """
..aa..
.bbbb.
bcbbcb
.bbbb.
bbbbbb
..dd.."""),
    ("octagon", "B", [42, 24, 4], """
.aaaa.
abbbba
abccba
abccba
abbbba
.aaaa."""),
    ("framed pillar", "B", [33, 14, 39, 15], """
daaaad
a.bb.a
a.cc.a
a.cc.a
a.bb.a
daaaad"""),
    ("nine patch", "B", [17, 1, 31], """
aabbaa
aabbaa
bbccbb
bbccbb
aabbaa
aabbaa"""),
    ("lantern", "B", [43, 47, 32, 46], """
a.dd.a
bbccbb
.cccc.
.cccc.
bbccbb
a.dd.a"""),
    ("fish", "T", [50, 13, 19, 52], """
.ada..
aada.c
abdacc
abdacc
aada.c
.ada.."""),
    ("ring and brackets", "B", [12, 18, 22, 21], """
da..ad
acbbca
.b..b.
.b..b.
acbbca
da..ad"""),
    ("letter S", "N", [52, 54, 53], """
aaaaaa
aa....
bbbbbb
bbbbbb
....cc
cccccc"""),
    ("four squares", "B", [26, 27, 3, 44], """
abddba
b.bb.b
abccba
abccba
b.bb.b
abddba"""),
    ("crosshair", "B", [35, 20, 12, 24], """
a.dd.a
.bccb.
cc..cc
cc..cc
.bccb.
a.dd.a"""),
    ("rocket", "L", [39, 14, 4, 41], """
..aa..
.abba.
.aaaa.
.aaaa.
caaaac
.dddd."""),
    ("cushion", "B", [5, 51, 50, 28], """
.abba.
b.cc.b
acddca
acddca
b.cc.b
.abba."""),
    ("cross on field", "B", [16, 25, 31, 51], """
cbaabc
bbaabb
aaddaa
aaddaa
bbaabb
cbaabc"""),
    ("bands and core", "B", [11, 29, 42, 4], """
aaaaaa
bbccbb
..dd..
..dd..
bbccbb
aaaaaa"""),
    # --- five kinds and more: the harder end ------------------------------
    ("double frame", "B", [53, 6, 40, 7, 47], """
eabbae
adccda
bc..cb
bc..cb
adccda
eabbae"""),
    ("battery", "T", [40, 57, 32], """
aaaaa.
abbba.
abbbac
abbbac
abbba.
aaaaa."""),
    ("tartan", "B", [9, 23, 7, 6, 47], """
a.bb.a
cdeedc
a.bb.a
a.bb.a
cdeedc
a.bb.a"""),
    ("robot", "L", [40, 12, 32, 18, 36], """
..dd..
aaaaaa
abaaba
aaaaaa
e.cc.e
aa..aa"""),
    ("diamond on field", "B", [45, 15, 42, 30], """
dcaacd
cabbac
abbbba
abbbba
cabbac
dcaacd"""),
    ("shelves", "B", [17, 44, 28, 26, 34], """
aaaaaa
.b..b.
cdeedc
cdeedc
.b..b.
aaaaaa"""),
    ("toadstool", "L", [55, 2, 28, 57], """
.aaaa.
abaaba
aaaaaa
..cc..
.cccc.
dddddd"""),
    ("twin slots", "B", [22, 49, 48, 8, 21], """
abccba
bd..db
aeccea
aeccea
bd..db
abccba"""),
    ("saltire on field", "B", [31, 25, 16, 50], """
abbbba
cabbac
ccddcc
ccddcc
cabbac
abbbba"""),
    ("goggles", "B", [13, 12, 8, 22, 49], """
.deed.
db..bd
caccac
caccac
db..bd
.deed."""),
    ("castle", "L", [56, 53, 47, 46], """
a.dd.a
aaaaaa
acaaca
abbbba
abbbba
aa..aa"""),
    ("woven", "B", [10, 26, 27, 3, 44, 1], """
abffba
c.dd.c
.edde.
.edde.
c.dd.c
abffba"""),
    ("bastion", "B", [37, 21, 35, 20, 36], """
a.bb.a
cd..dc
ceeeec
ceeeec
cd..dc
a.bb.a"""),
    ("diagonal split", "N", [58, 57, 30], """
aaaaa.
aaaa.b
aaacbb
aacbbb
a.bbbb
.bbbbb"""),
    ("horizontal stripes", "L", [14, 39, 24, 4, 41, 11], """
aaaaaa
bbbbbb
cccccc
dddddd
eeeeee
ffffff"""),
    ("circuit", "B", [6, 7, 40, 32, 9, 53], """
ab..ba
cdeedc
f.aa.f
f.aa.f
cdeedc
ab..ba"""),
    ("vertical stripes", "T", [5, 51, 50, 2, 1, 19], """
abcdef
abcdef
abcdef
abcdef
abcdef
abcdef"""),
    ("lattice window", "B", [43, 38, 52, 54, 45, 33, 29], """
abccba
.deed.
f.gg.f
f.gg.f
.deed.
abccba"""),
    ("kaleidoscope", "B", [1, 2, 10, 13, 16, 17, 25, 31, 44], """
abccba
deffed
ghiihg
ghiihg
deffed
abccba"""),
    ("mandala", "B", [34, 37, 48, 8, 22, 35, 33, 18], """
abccba
deffed
cghhgc
cghhgc
deffed
abccba"""),
    ("two-tone frame", "L", [38, 46, 45, 42], """
aaaaaa
ab..ba
a.cc.a
d.cc.d
db..bd
dddddd"""),
]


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
