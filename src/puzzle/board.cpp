#include "board.h"

#include <cstring>

Grid board;
Grid target;
std::int32_t puzzle_count = 0;
std::int32_t puzzle_number = 0;
const std::uint8_t* picture_cursor = nullptr;

namespace {

void read_picture(Grid& grid) {
    for (int row = 0; row < board_cells; ++row)
        for (int col = 0; col < board_cells; ++col) grid[col][row] = *picture_cursor++;
}

}  // namespace

void read_board_picture() { read_picture(board); }
void read_target_picture() { read_picture(target); }

void load_puzzle() {
    if (puzzle_number < 1 || puzzle_number > catalogue_pictures) return;
    const std::uint8_t* entry = puzzle_catalogue + (puzzle_number - 1) * catalogue_entry_bytes;
    picture_cursor = entry;
    read_board_picture();
    picture_cursor = entry + picture_bytes;
    read_target_picture();
}

void board_reset() {
    std::memset(board, 0, sizeof board);
    std::memset(target, 0, sizeof target);
    puzzle_count = 0;
    puzzle_number = 0;
    picture_cursor = nullptr;
}
