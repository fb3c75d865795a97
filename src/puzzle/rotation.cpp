/*
 * Turns four cells of a grid a quarter turn about a pivot. The pivot's place selects a kind, the
 * kind gives the corners of a square, and the corners are then moved in cycle order. The turning
 * code does not check the pivot, so callers must pass a valid one.
 */
#include "rotation.h"

bool pivot_is_valid(std::int32_t c, std::int32_t r) { return c >= 1 && c <= 5 && r >= 1 && r <= 5; }

RotationKind rotation_kind(std::int32_t c, std::int32_t r) {
    // Must come before the wide test, which (3, 3) also passes.
    if (c == 3 && r == 3) return RotationKind::corner;
    if (c >= 2 && c <= 4 && r >= 2 && r <= 4) return RotationKind::wide;
    return RotationKind::quad;
}

void rotation_cells(std::int32_t c, std::int32_t r, Cell out[4]) {
    // Each kind is the four corners of a square centred on the pivot:
    // 2, 4 or 6 cells wide.
    int left, top, right, bottom;
    switch (rotation_kind(c, r)) {
        case RotationKind::quad:   left = c - 1; top = r - 1; right = c;     bottom = r;     break;
        // Pivot (2, 4) gives columns 0..3 and rows 2..5, still on the board.
        case RotationKind::wide:   left = c - 2; top = r - 2; right = c + 1; bottom = r + 1; break;
        default:                   left = 0;     top = 0;     right = 5;     bottom = 5;     break;
    }
    out[top_left] = {left, top};
    out[top_right] = {right, top};
    out[bottom_right] = {right, bottom};
    out[bottom_left] = {left, bottom};
}

void rotate_at(Grid& grid, std::int32_t c, std::int32_t r) {
    Cell cells[4];
    rotation_cells(c, r, cells);
    auto at = [&grid](const Cell& cell) -> std::uint8_t& { return grid[cell.col][cell.row]; };
    // Each cell takes from the one before it in the cycle, so a single saved value is enough.
    std::uint8_t held = at(cells[top_left]);
    at(cells[top_left]) = at(cells[bottom_left]);
    at(cells[bottom_left]) = at(cells[bottom_right]);
    at(cells[bottom_right]) = at(cells[top_right]);
    at(cells[top_right]) = held;
}
