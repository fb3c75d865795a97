#!/usr/bin/python3
"""Checks assets/catalogue.txt, the game's 105 built-in pictures.

    /usr/bin/python3 assets/src/check_catalogue.py [catalogue.txt]

Reads the file the way the build's make_catalogue does (six numbers 0..58 a
row, six rows a picture, a blank line ends a picture, '#' starts a comment),
then prints each figure the catalogue must meet and whether it does.  Exits 1
when any figure is off, 2 when the file cannot be read or parsed.
"""
import collections
import os
import re
import sys

PICTURES = 105
SIDE = 6
KINDS = 58

# Non-empty cells per picture -> how many pictures have that many.
CELL_COUNTS = {8: 1, 12: 8, 14: 2, 16: 12, 18: 3, 20: 11, 24: 22, 26: 1, 28: 24, 32: 7, 36: 14}
MIRROR_LEFT_RIGHT = 90
MIRROR_TOP_BOTTOM = 82
MIN_KINDS, MAX_KINDS = 1, 9

# Pictures whose every cell is fixed, rows from the top.
FIXED = {
    1: [[10] * 6, [0] * 6, [0, 0, 10, 10, 0, 0], [0, 0, 10, 10, 0, 0], [0] * 6, [10] * 6],
    2: [[35, 0, 0, 0, 0, 35], [0] * 6, [0, 12, 12, 12, 12, 0], [0, 12, 12, 12, 12, 0], [0] * 6,
        [35, 0, 0, 0, 0, 35]],
    42: [[0] * 6, [0, 36, 0, 0, 36, 0], [27, 0, 0, 0, 0, 27], [27, 0, 0, 0, 0, 27],
         [0, 36, 0, 0, 36, 0], [0] * 6],
    50: [[55, 55, 55, 57, 57, 57]] * 3 + [[58, 58, 58, 56, 56, 56]] * 3,
    105: [[38] * 6, [38, 46, 0, 0, 46, 38], [38, 0, 45, 45, 0, 38], [42, 0, 45, 45, 0, 42],
          [42, 46, 0, 0, 46, 42], [42] * 6],
}
EIGHT_CELL_PICTURE = 42

CANONICAL_ROW = re.compile(r"^(0|[1-9][0-9]?)( (0|[1-9][0-9]?)){5}$")


class ParseError(Exception):
    pass


def parse(path):
    """Returns (pictures, loose_rows): pictures as lists of 6 rows, and the
    line numbers of rows not written as six numbers with single spaces."""
    pictures, current, loose = [], [], []
    start = 0
    with open(path) as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()

    def close(line_no):
        if not current:
            return
        if len(current) != SIDE:
            raise ParseError("%s:%d: picture %d (from line %d) has %d rows; a picture has 6"
                             % (path, line_no, len(pictures) + 1, start, len(current)))
        pictures.append([row[:] for row in current])
        current.clear()

    for line_no, text in enumerate(lines, 1):
        comment = "#" in text
        body = text.split("#", 1)[0]
        words = body.split()
        if not words:
            if not comment:
                close(line_no)  # a blank line ends a picture, a comment line does not
            continue
        row = []
        for w in words:
            if len(w) > 2 or not w.isdigit():
                raise ParseError("%s:%d: '%s' is not a cell value 0..58" % (path, line_no, w))
            v = int(w)
            if v > KINDS:
                raise ParseError("%s:%d: cell value %s is above 58" % (path, line_no, w))
            row.append(v)
        if len(row) != SIDE:
            raise ParseError("%s:%d: a row has %d cells; it needs 6" % (path, line_no, len(row)))
        if not current:
            start = line_no
        current.append(row)
        if len(current) > SIDE:
            raise ParseError("%s:%d: a picture has more than 6 rows (missing blank line?)" % (path, line_no))
        if not CANONICAL_ROW.match(text):
            loose.append(line_no)
    close(len(lines))
    return pictures, loose


def mirror_lr(p):
    return all(p[r][c] == p[r][SIDE - 1 - c] for r in range(SIDE) for c in range(SIDE))


def mirror_tb(p):
    return all(p[r][c] == p[SIDE - 1 - r][c] for r in range(SIDE) for c in range(SIDE))


def filled(p):
    return sum(1 for row in p for v in row if v)


def kinds(p):
    return {v for row in p for v in row if v}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "catalogue.txt")
    path = os.path.normpath(path)
    try:
        pics, loose = parse(path)
    except OSError as e:
        print("%s: cannot read: %s" % (path, e.strerror))
        return 2
    except ParseError as e:
        print(e)
        return 2

    failures = []

    def report(ok, text):
        print("%s  %s" % ("ok  " if ok else "FAIL", text))
        if not ok:
            failures.append(text)

    print("catalogue: %s" % path)
    report(len(pics) == PICTURES, "pictures: %d (want %d)" % (len(pics), PICTURES))
    report(not loose, "rows written as six numbers with single spaces%s"
           % ("" if not loose else ": not so at lines " + ", ".join(map(str, loose[:10]))))

    for n, want in sorted(FIXED.items()):
        ok = len(pics) >= n and pics[n - 1] == want
        report(ok, "picture %d as written out" % n)

    counts = collections.Counter(filled(p) for p in pics)
    for cells in sorted(set(CELL_COUNTS) | set(counts)):
        got, want = counts.get(cells, 0), CELL_COUNTS.get(cells, 0)
        report(got == want, "pictures with %2d non-empty cells: %2d (want %d)" % (cells, got, want))
    eights = [n for n, p in enumerate(pics, 1) if filled(p) == 8]
    report(eights == [EIGHT_CELL_PICTURE], "the 8-cell picture is no. %d: %s"
           % (EIGHT_CELL_PICTURE, ", ".join(map(str, eights)) or "none"))

    lr = sum(1 for p in pics if mirror_lr(p))
    tb = sum(1 for p in pics if mirror_tb(p))
    both = sum(1 for p in pics if mirror_lr(p) and mirror_tb(p))
    report(lr == MIRROR_LEFT_RIGHT, "mirror-symmetric left-right: %d (want %d)" % (lr, MIRROR_LEFT_RIGHT))
    report(tb == MIRROR_TOP_BOTTOM, "mirror-symmetric top-bottom: %d (want %d)" % (tb, MIRROR_TOP_BOTTOM))
    print("      (both: %d, left-right only: %d, top-bottom only: %d, neither: %d)"
          % (both, lr - both, tb - both, len(pics) - lr - tb + both))

    use = collections.Counter(k for p in pics for k in kinds(p))
    unused = [k for k in range(1, KINDS + 1) if k not in use]
    report(not unused, "every kind 1..%d used%s" % (KINDS, "" if not unused else "; unused: " + " ".join(map(str, unused))))
    if use:
        print("      (pictures per kind: fewest %d, most %d)" % (min(use.get(k, 0) for k in range(1, KINDS + 1)),
                                                                 max(use.values())))
    per = [len(kinds(p)) for p in pics]
    off = [n for n, k in enumerate(per, 1) if not MIN_KINDS <= k <= MAX_KINDS]
    report(not off, "kinds per picture within %d..%d%s" % (MIN_KINDS, MAX_KINDS,
                                                          "" if not off else "; not so: " + " ".join(map(str, off))))
    spread = collections.Counter(per)
    print("      (pictures by number of kinds: %s)" % ", ".join("%d: %d" % kv for kv in sorted(spread.items())))

    seen, dups = {}, []
    for n, p in enumerate(pics, 1):
        key = tuple(v for row in p for v in row)
        if key in seen:
            dups.append("%d = %d" % (seen[key], n))
        seen.setdefault(key, n)
    report(not dups, "no two pictures equal%s" % ("" if not dups else ": " + ", ".join(dups)))
    flat = [n for n, p in enumerate(pics, 1) if len({v for row in p for v in row}) == 1]
    report(not flat, "no picture with all 36 cells equal%s" % ("" if not flat else ": " + " ".join(map(str, flat))))

    print("%d figure(s) off" % len(failures) if failures else "all figures met")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
