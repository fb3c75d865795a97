#include "shuffle.h"

#include "../platform/mm.h"
#include "../play/pivot.h"
#include "board.h"
#include "rotation.h"

std::int8_t difficulty = 0;

int shuffle_count(int level) {
    static const int counts[10] = {0, 2, 3, 5, 10, 15, 20, 50, 100, 500};
    return (level >= 1 && level <= 9) ? counts[level] : 0;
}

namespace {

int differing_cells() {
    int differ = 0;
    for (int c = 0; c < board_cells; ++c)
        for (int r = 0; r < board_cells; ++r) differ += board[c][r] != target[c][r];
    return differ;
}

}  // namespace

void shuffle_board() {
    int rotations = shuffle_count(difficulty) - 1;
    if (rotations < 1) return;  // difficulty is always 1..9; never spin on a bad one
    do {
        for (int i = 0; i < rotations; ++i) {
            pivot_col = mm_random(5, 1);  // column first, then row
            pivot_row = mm_random(5, 1);
            rotate_at(board, pivot_col, pivot_row);
        }
    } while (differing_cells() == 0);
}

void shuffle_reset() { difficulty = 0; }
