"""The catalogue's pictures with five kinds and more (the harder end), in puzzle-number order
(design_catalogue.py writes them with the others into assets/catalogue.txt).

Each is (name, symmetry, legend, drawing): six rows of six characters, '.'
an empty cell and a letter a tile kind, looked up in the legend (a, b, c,
... in turn).
"""

PICTURES = [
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
