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

// The images an arrangement draws where the two differ (sprite ids).
struct Art {
    int background, target_panel, close, bar_left, bar_right;
    int target_tile_base, target_grey_base;  // the target's tile of kind k: base + k
    int target_tile_size;                    // drawn at this size (the tiles themselves are 72)
    bool arrow;                              // the arrow between the panels is drawn
};

// The controls by name; `none` is no control.
enum class Control { none, close, shuffle, restart, random, sound, next, differences, level };

// The control bar as the arrow keys walk it: its rows from the top, each
// from the left, a row ending at its first `none`. Down from the bottom row
// of pivots leads to the nearest button of the first row, Up from the first
// row back to the nearest pivot. Where the bar stands `beside` the board (at
// its right), Right from the rightmost pivots leads to the first button of
// the nearest row instead, Left from a row's first button back to the
// nearest of those pivots. The field plate only shows: it is in no row, and
// the walk steps over it.
struct KeyWalk {
    static constexpr int most_rows = 4, most_per_row = 8;
    Control rows[most_rows][most_per_row];
    bool beside = false;
    int length(int row) const;
};

struct Layout {
    const char* arrangement;  // "landscape", "portrait", "wide"
    int width, height;        // the screen
    Point pointer_start;
    Art art;

    Point background, board_panel, target_panel, bar_left, bar_right, arrow;
    Point field;  // the plate under the puzzle number; no button
    Point banner;
    Point level_digit;

    ButtonPlace close, shuffle, restart, random, sound, next, differences, level;
    KeyWalk key_walk;

    CellGrid board, target;
    PivotMap pivot_map;
    Point hover;           // the hover highlight, from the pivot's lattice point
    Point markers_origin;  // added to the markers' landscape placement
    NumberPlace puzzle_number;
    Point burst;               // the shuffle burst's images
    Range hearts_x, hearts_y;  // where hearts are launched

    // A control's place; `none` has none (a null pointer).
    const ButtonPlace* button(Control c) const;
};

// The desktop's screen, 1024 by 719: board left, target right, the control
// bar along the bottom.
extern const Layout landscape_layout;
// A screen taller than wide, 470 by 950, for phones and tablets held
// upright (the browser's page chooses it): the board at the full width,
// the target at half size under it, the buttons in two rows of four. The
// board's cells keep their size; everything on the board is the landscape
// screen's moved by (-30, +22). docs/portrait.md draws it.
extern const Layout portrait_layout;
// A screen much wider than tall, 944 by 480, for phones held sideways (the
// browser's page chooses it): the board at the full height, tiles as large
// as on the desktop; the target at half size beside it; the buttons in two
// columns of four at the right, under the close button. Everything on the
// board is the landscape screen's moved by (-30, -25). docs/wide.md draws it.
extern const Layout wide_layout;

// The arrangement in use (landscape unless a front end chooses another;
// game.h's use_arrangement switches during play).
const Layout& layout();
void use_layout(const Layout& l);
// The arrangement of that name, or null.
const Layout* layout_named(const char* arrangement);

// The lattice point of pivot (c, r) on the board: where its four cells meet.
inline Point pivot_point(const Layout& l, int c, int r) { return l.board.cell(c, r); }

// The middle of a hit box: where the keyboard puts the pointer on a button.
inline Point centre(const HitBox& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

// The names the test harnesses know the controls by.
const char* control_name(Control c);
