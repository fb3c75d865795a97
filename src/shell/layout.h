// The screen's arrangement: where every image of the frame stands and where
// every control is hit. Drawing, hit tests, the pointer-to-pivot mapping and
// the test harnesses (through a JSON print of it) all read this one table.
//
// Coordinates are pixels of the game's screen, x to the right and y down
// from the top left; an image's position is its top-left corner.
#pragma once

#include <cstdint>

// Rounds to nearest, ties to even (the default rounding mode).
std::int32_t round_even(double v);

struct Point {
    int x;
    int y;
};

// A control's hit box: a point hits when it lies strictly inside the bounds.
struct HitBox {
    int left, right, top, bottom;
    bool contains(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
};

struct ButtonPlace {
    Point image;
    HitBox hit;
};

// A 6 by 6 grid of tiles on screen: cell (c, r), both 0..5, at x + step c,
// y + step r.
struct CellGrid {
    int x, y, step;
    Point cell(int c, int r) const { return {x + step * c, y + step * r}; }
};

// Which pivot lies under the pointer: column round((x - origin.x) * scale
// + offset), ties to even, the row likewise from y. The pivots are picked on
// a slightly wider pitch than the cells are drawn; that is how the game has
// always felt under the mouse.
struct PivotMap {
    Point origin;
    double scale;
    double offset;
    std::int32_t col(int x) const;
    std::int32_t row(int y) const;
};

// The puzzle number's digits, centred on the field plate: numbers up to
// `up_to[i]` start at `base_x[i]`; digit p (from 1) stands at base + step p.
struct NumberPlace {
    int y;
    int step;
    int up_to[6];
    int base_x[6];
    int base_for(int number) const;
};

struct Range {
    int from, to;
};

struct Layout {
    const char* arrangement;  // "landscape"
    int width, height;        // the screen
    Point pointer_start;

    Point background, board_panel, target_panel, bar_left, bar_right, arrow;
    Point field;  // the plate under the puzzle number; no button
    Point banner;
    Point level_digit;

    ButtonPlace close, shuffle, restart, random, sound, next, differences, level;

    CellGrid board, target;
    PivotMap pivot_map;
    Point hover;           // the hover highlight, from the pivot's lattice point
    Point markers_origin;  // added to the markers' landscape placement
    NumberPlace puzzle_number;
    Point burst;               // the shuffle burst's images
    Range hearts_x, hearts_y;  // where hearts are launched
};

// The desktop's screen, 1024 by 719: board left, target right, the control
// bar along the bottom.
extern const Layout landscape_layout;

// The arrangement in use (landscape unless a front end chooses another).
const Layout& layout();
void use_layout(const Layout& l);

// The lattice point of pivot (c, r) on the board: where its four cells meet.
inline Point pivot_point(const Layout& l, int c, int r) { return l.board.cell(c, r); }
