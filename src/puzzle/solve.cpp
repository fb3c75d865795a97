/*
 * Compares the used 6 by 6 cells, stopping at the first difference.
 */
#include "solve.h"

bool board_solved(const Puzzle& p) {
    for (int c = 0; c < board_cells; ++c)
        for (int r = 0; r < board_cells; ++r)
            if (p.board[c][r] != p.target[c][r]) return false;
    return true;
}
