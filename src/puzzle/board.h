// The two picture grids, the built-in catalogue of pictures, and loading a
// picture into both grids.
#pragma once

#include <cstdint>

// Grids of 9 by 9 cells indexed [column][row]; only 0..5 are used.
// 0 is an empty cell, 1..58 a tile kind.
constexpr int grid_size = 9;
constexpr int board_cells = 6;
using Grid = std::uint8_t[grid_size][grid_size];

extern Grid board;   // the player's picture; rotations change it
extern Grid target;  // the picture to reach; never rotated

extern std::int32_t puzzle_count;   // 105
extern std::int32_t puzzle_number;  // 1..105, the current picture

// The catalogue: 105 entries of 72 bytes, each a board copy and a target
// copy of one picture (36 bytes, row by row from the top, left to right).
constexpr int picture_bytes = 36;
constexpr int catalogue_entry_bytes = 2 * picture_bytes;
constexpr int catalogue_pictures = 105;
extern const std::uint8_t puzzle_catalogue[catalogue_pictures * catalogue_entry_bytes];

// Read position in the catalogue while a picture is copied.
extern const std::uint8_t* picture_cursor;

// Copies picture `puzzle_number` into board and target (board first).
// A number outside 1..105 loads nothing.
void load_puzzle();
// Copy 36 bytes from picture_cursor into the used cells, advancing it.
void read_board_picture();
void read_target_picture();

// Start-up: grids zero-filled, numbers zero.
void board_reset();
