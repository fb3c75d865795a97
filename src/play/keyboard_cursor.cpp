#include "keyboard_cursor.h"

#include <cstdlib>
#include <initializer_list>

#include "../platform/mm.h"
#include "../puzzle/rotation.h"

KeyboardCursor keyboard_cursor;

namespace {

constexpr int centre_pivot = 3;
constexpr int first_pivot = 1, last_pivot = 5;

// What the pointer stands on, for the keys.
struct Spot {
    enum class Kind { nothing, pivot, button } kind = Kind::nothing;
    int col = 0, row = 0;  // a pivot's, or a button's row and place in the key walk
};

Spot spot_at(const Layout& l, int x, int y) {
    Spot s;
    const int c = l.pivot_map.col(x), r = l.pivot_map.row(y);
    if (pivot_is_valid(c, r)) return {Spot::Kind::pivot, c, r};
    for (int row = 0; row < KeyWalk::most_rows; ++row)
        for (int i = 0; i < l.key_walk.length(row); ++i)
            if (l.button(l.key_walk.rows[row][i])->hit.contains(x, y)) return {Spot::Kind::button, i, row};
    return s;
}

Point button_point(const Layout& l, int row, int i) { return centre(l.button(l.key_walk.rows[row][i])->hit); }

// The button of a walk row whose centre lies nearest to x (the leftmost of
// two as near).
Point nearest_button(const Layout& l, int row, int x) {
    int best = 0;
    for (int i = 1; i < l.key_walk.length(row); ++i)
        if (std::abs(button_point(l, row, i).x - x) < std::abs(button_point(l, row, best).x - x)) best = i;
    return button_point(l, row, best);
}

// The row of the walk whose buttons' centres lie nearest to y: its first
// button (the bar beside the board).
Point nearest_row(const Layout& l, int y) {
    int best = 0;
    for (int row = 1; row < KeyWalk::most_rows && l.key_walk.length(row) > 0; ++row)
        if (std::abs(button_point(l, row, 0).y - y) < std::abs(button_point(l, best, 0).y - y)) best = row;
    return button_point(l, best, 0);
}

// The pivot of the rightmost column nearest to y.
Point nearest_right_pivot(const Layout& l, int y) {
    int best = first_pivot;
    for (int r = first_pivot + 1; r <= last_pivot; ++r)
        if (std::abs(pivot_point(l, last_pivot, r).y - y) < std::abs(pivot_point(l, last_pivot, best).y - y)) best = r;
    return pivot_point(l, last_pivot, best);
}

// The pivot of the bottom row nearest to x.
Point nearest_bottom_pivot(const Layout& l, int x) {
    int best = first_pivot;
    for (int c = first_pivot + 1; c <= last_pivot; ++c)
        if (std::abs(pivot_point(l, c, last_pivot).x - x) < std::abs(pivot_point(l, best, last_pivot).x - x)) best = c;
    return pivot_point(l, best, last_pivot);
}

Point from_pivot(const Layout& l, int c, int r, int key) {
    switch (key) {
        case MM_KEY_UP: r = r > first_pivot ? r - 1 : r; break;
        case MM_KEY_LEFT: c = c > first_pivot ? c - 1 : c; break;
        case MM_KEY_RIGHT:
            if (c == last_pivot && l.key_walk.beside && l.key_walk.length(0) > 0)
                return nearest_row(l, pivot_point(l, c, r).y);
            c = c < last_pivot ? c + 1 : c;
            break;
        case MM_KEY_DOWN:
            if (r == last_pivot && !l.key_walk.beside && l.key_walk.length(0) > 0) return nearest_button(l, 0, pivot_point(l, c, r).x);
            r = r < last_pivot ? r + 1 : r;
            break;
        default: break;
    }
    return pivot_point(l, c, r);
}

Point from_button(const Layout& l, int i, int row, int key) {
    const int x = button_point(l, row, i).x;
    switch (key) {
        case MM_KEY_UP:
            if (row == 0) return l.key_walk.beside ? button_point(l, row, i) : nearest_bottom_pivot(l, x);
            return nearest_button(l, row - 1, x);
        case MM_KEY_DOWN: return l.key_walk.length(row + 1) > 0 ? nearest_button(l, row + 1, x) : button_point(l, row, i);
        case MM_KEY_LEFT:
            if (i == 0 && l.key_walk.beside) return nearest_right_pivot(l, button_point(l, row, i).y);
            return button_point(l, row, i > 0 ? i - 1 : i);
        case MM_KEY_RIGHT: return button_point(l, row, i + 1 < l.key_walk.length(row) ? i + 1 : i);
        default: return button_point(l, row, i);
    }
}

}  // namespace

Point key_step(const Layout& l, int x, int y, bool away, int key) {
    const Spot s = away ? Spot{} : spot_at(l, x, y);
    switch (s.kind) {
        case Spot::Kind::pivot: return from_pivot(l, s.col, s.row, key);
        case Spot::Kind::button: return from_button(l, s.col, s.row, key);
        case Spot::Kind::nothing: break;
    }
    return pivot_point(l, centre_pivot, centre_pivot);
}

void keyboard_cursor_step() {
    KeyboardCursor& k = keyboard_cursor;
    // Any move of the mouse takes the pointer back from the keys.
    if (k.placed && (mm_pointer_kind() == MM_POINTER_LIFTED || mm_mouse_x() != k.x || mm_mouse_y() != k.y)) k.placed = false;

    const Layout& l = layout();
    Point at{mm_mouse_x(), mm_mouse_y()};
    bool away = mm_pointer_kind() == MM_POINTER_LIFTED;  // a finger lifted, the mouse gone
    bool moved = false;
    for (int key : {MM_KEY_UP, MM_KEY_DOWN, MM_KEY_LEFT, MM_KEY_RIGHT})
        for (int n = mm_key_pressed(key); n > 0; --n) {
            at = key_step(l, at.x, at.y, away, key);
            away = false;
            moved = true;
        }
    if (!moved) return;
    mm_place_mouse(at.x, at.y);
    k.placed = true;
    k.x = mm_mouse_x();
    k.y = mm_mouse_y();
}

bool press_held() {
    return mm_mouse_button(1) != 0 || (keyboard_cursor.placed && mm_key_down(MM_KEY_RETURN) != 0);
}
