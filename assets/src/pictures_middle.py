"""The catalogue's pictures with three and four kinds (the middle), in puzzle-number order
(design_catalogue.py writes them with the others into assets/catalogue.txt).

Each is (name, symmetry, legend, drawing): six rows of six characters, '.'
an empty cell and a letter a tile kind, looked up in the legend (a, b, c,
... in turn).
"""

PICTURES = [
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
]
