// The two picture grids, the built-in catalogue of pictures, and loading a
// picture into both grids.
#pragma once

#include <cstdint>

// Grids of 9 by 9 cells indexed [column][row]; only 0..5 are used.
// 0 is an empty cell, 1..58 a tile kind.
constexpr int grid_size = 9;
constexpr int board_cells = 6;
constexpr int tile_kinds = 58;
using Grid = std::uint8_t[grid_size][grid_size];

inline bool is_tile(int kind) { return kind >= 1 && kind <= tile_kinds; }

// Whether a game is in play: shuffled and not yet solved, or solved while
// the banner runs.
enum class GameState : std::int8_t { not_in_play = 0, in_play = 1, solved = 2 };

// The puzzle: what the player works on and what it must become.
struct Puzzle {
    Grid board{};   // the player's picture; rotations change it
    Grid target{};  // the picture to reach; never rotated
    std::int32_t puzzle_count = 0;   // 105
    std::int32_t puzzle_number = 0;  // 1..105, the current picture
    std::int8_t difficulty = 0;      // 1..9, read by the shuffle
    GameState game_state = GameState::not_in_play;
};

// The game's puzzle.
extern Puzzle puzzle;

// The catalogue: 105 entries of 72 bytes, each a board copy and a target
// copy of one picture (36 bytes, row by row from the top, left to right).
constexpr int picture_bytes = 36;
constexpr int catalogue_entry_bytes = 2 * picture_bytes;
constexpr int catalogue_pictures = 105;
extern const std::uint8_t puzzle_catalogue[catalogue_pictures * catalogue_entry_bytes];

// Copies picture `p.puzzle_number` into board and target (board first).
// A number outside 1..105 loads nothing.
void load_puzzle(Puzzle& p);
