#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "play/pivot.h"
#include "puzzle/board.h"
#include "puzzle/rotation.h"
#include "puzzle/shuffle.h"
#include "recording_layer.h"

namespace {

std::vector<int> sorted_cells(const Grid& g) {
    std::vector<int> v;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) v.push_back(g[c][r]);
    std::sort(v.begin(), v.end());
    return v;
}

bool equal_to_target() {
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r)
            if (board[c][r] != target[c][r]) return false;
    return true;
}

void load(int n) {
    puzzle_number = n;
    load_puzzle();
}

}  // namespace

TEST(Shuffle, RotationsPerAttemptAreOneFewerThanTheCount) {
    const int counts[] = {2, 3, 5, 10, 15, 20, 50, 100, 500};
    for (int level = 1; level <= 9; ++level) {
        EXPECT_EQ(shuffle_count(level), counts[level - 1]);
        rec::reset();
        rec::seed_random(static_cast<unsigned>(level));
        load(2);
        difficulty = static_cast<std::int8_t>(level);
        shuffle_board();
        // Two draws (column, row) per rotation; one attempt unless it came back.
        std::size_t draws = rec::of(rec::Op::random).size();
        EXPECT_EQ(draws % (2 * (counts[level - 1] - 1)), 0u) << "level " << level;
        EXPECT_FALSE(equal_to_target());
    }
}

// A rotation of four equal cells leaves the picture as it was: another
// attempt follows, from the board as it stands.
TEST(Shuffle, RepeatsUntilTheBoardDiffers) {
    rec::reset();
    load(1);  // cells of quad (1, 2) and (5, 2) are all empty
    difficulty = 1;
    rec::script_random({1, 2, 5, 2, 2, 1});
    shuffle_board();
    EXPECT_EQ(rec::of(rec::Op::random).size(), 6u);
    EXPECT_EQ(pivot_col, 2);  // the last random pivot is left behind
    EXPECT_EQ(pivot_row, 1);
    Grid want;
    std::memcpy(want, target, sizeof(Grid));
    rotate_at(want, 2, 1);
    EXPECT_EQ(std::memcmp(board, want, sizeof(Grid)), 0);
}

TEST(Shuffle, GoesOnFromAShuffledBoardAndKeepsItsTiles) {
    rec::reset();
    rec::seed_random(99);
    load(105);
    const std::vector<int> tiles = sorted_cells(board);
    difficulty = 3;
    shuffle_board();
    Grid first;
    std::memcpy(first, board, sizeof(Grid));
    rec::script_random({1, 1, 1, 1, 1, 1, 1, 1});  // four quad turns at (1, 1): a full circle
    shuffle_board();
    EXPECT_EQ(std::memcmp(board, first, sizeof(Grid)), 0);  // it already differed: one attempt
    EXPECT_EQ(sorted_cells(board), tiles);
    EXPECT_FALSE(equal_to_target());
}
