// Playing without a mouse. The arrow keys (a gamepad's D-pad and stick
// alike) take the pointer from pivot to pivot and along the control bar,
// and Return (Space, the gamepad's south button) held there acts as the
// held left button. Where the pointer may go comes from the layout table:
// the pivots of the board, and the bar's buttons in the order its key walk
// gives.
//
//   - From no pivot and no button, the first arrow goes to the centre
//     pivot (3, 3).
//   - On the board each arrow goes one pivot its way, and stops at the
//     edge; Down from the bottom row goes to the nearest button of the bar.
//   - On the bar Left and Right walk its buttons (the field plate, which
//     only shows, is stepped over) and stop at its ends; Up goes back to
//     the nearest pivot of the bottom row.
//
// The pointer stands on a pivot's lattice point (where its four tiles
// meet) or a button's centre, and the layer moves the system pointer there
// too. Until the mouse moves it, Return held counts as the left button held
// (turning at a pivot, pressing a button, under the same latches). Moved by
// the mouse, the pointer is the mouse's again: Return then turns the pivot
// under it once per release, as always.
#pragma once

#include <cstdint>

#include "../layout/layout.h"

struct KeyboardCursor {
    bool placed = false;  // the keys put the pointer where it stands; no mouse move since
    std::int32_t x = 0;   // where they put it
    std::int32_t y = 0;
};

extern KeyboardCursor keyboard_cursor;

// Where the arrow `key` (MM_KEY_UP, ...) takes a pointer standing at
// (x, y), or away from the screen, in arrangement `l`.
Point key_step(const Layout& l, int x, int y, bool away, int key);

// After input, before the clicks: this pass's arrows move the pointer.
void keyboard_cursor_step();

// The clicks and the bar: the left button held, or Return held on the
// place where the keys put the pointer.
bool press_held();
