"""The catalogue's pictures with one or two kinds (learning the moves), in puzzle-number order
(design_catalogue.py writes them with the others into assets/catalogue.txt).

Each is (name, symmetry, legend, drawing): six rows of six characters, '.'
an empty cell and a letter a tile kind, looked up in the legend (a, b, c,
... in turn).
"""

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
]
