// Rotations: the only move of the puzzle. A pivot (column c, row r), valid
// when both lie in 1..5, is the lattice point where cells (c-1, r-1),
// (c, r-1), (c, r) and (c-1, r) meet. Its place decides which four cells turn.
#pragma once

#include <cstdint>

#include "board.h"

enum class RotationKind { quad, wide, corner };

// A lattice point between the cells, named by column and row.
struct Pivot {
    std::int32_t col;
    std::int32_t row;
};

struct Cell {
    int col;
    int row;
};

// The four cells of a rotation in cycle order.
enum Corner { top_left = 0, top_right = 1, bottom_right = 2, bottom_left = 3 };

bool pivot_is_valid(std::int32_t c, std::int32_t r);

// Centre of the board: corner rotation; c and r both in 2..4: wide
// rotation; any other valid pivot: quad rotation.
RotationKind rotation_kind(std::int32_t c, std::int32_t r);

// The four cells of the rotation at a valid pivot, indexed by Corner.
void rotation_cells(std::int32_t c, std::int32_t r, Cell out[4]);

// Moves the four cells' contents one place clockwise on screen:
// top-left -> top-right -> bottom-right -> bottom-left -> top-left.
void rotate_at(Grid& grid, std::int32_t c, std::int32_t r);
