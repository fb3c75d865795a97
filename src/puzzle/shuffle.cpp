#include "shuffle.h"

#include "solve.h"

int shuffle_count(int level) {
    static const int counts[10] = {0, 2, 3, 5, 10, 15, 20, 50, 100, 500};
    return (level >= 1 && level <= 9) ? counts[level] : 0;
}

std::optional<Pivot> shuffle_board(Puzzle& p, RandomSource random) {
    const int rotations = shuffle_count(p.difficulty) - 1;
    if (rotations < 1) return std::nullopt;  // never spin on a bad difficulty
    Pivot last{};
    do {
        for (int i = 0; i < rotations; ++i) {
            last.col = random(5, 1);  // column first, then row
            last.row = random(5, 1);
            rotate_at(p.board, last.col, last.row);
        }
    } while (board_solved(p));  // until the board differs from the target
    return last;
}
