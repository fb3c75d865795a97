#include "board.h"

Puzzle puzzle;

namespace {

// 36 bytes, row by row from the top, into the used cells.
const std::uint8_t* read_picture(Grid& grid, const std::uint8_t* bytes) {
    for (int row = 0; row < board_cells; ++row)
        for (int col = 0; col < board_cells; ++col) grid[col][row] = *bytes++;
    return bytes;
}

}  // namespace

void load_puzzle(Puzzle& p) {
    if (p.puzzle_number < 1 || p.puzzle_number > catalogue_pictures) return;
    const std::uint8_t* entry = puzzle_catalogue + (p.puzzle_number - 1) * catalogue_entry_bytes;
    read_picture(p.target, read_picture(p.board, entry));
}
