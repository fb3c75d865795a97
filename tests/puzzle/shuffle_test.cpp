#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <stdexcept>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/rotation.h"
#include "puzzle/shuffle.h"
#include "puzzle/solve.h"

namespace {

// The shuffle's chance: scripted values first (each checked against the
// range asked), then a seeded engine; every draw is counted.
struct Chance {
    std::deque<int> script;
    std::mt19937 engine{1};
    int draws = 0;
};
Chance chance;

int draw(int max, int min) {
    ++chance.draws;
    if (chance.script.empty()) return std::uniform_int_distribution<int>(min, max)(chance.engine);
    const int v = chance.script.front();
    chance.script.pop_front();
    if (v < min || v > max) throw std::logic_error("scripted value outside the range asked");
    return v;
}

void fresh_chance(unsigned seed, std::vector<int> script = {}) {
    chance = Chance{};
    chance.engine.seed(seed);
    chance.script.assign(script.begin(), script.end());
}

std::vector<int> sorted_cells(const Grid& g) {
    std::vector<int> v;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) v.push_back(g[c][r]);
    std::sort(v.begin(), v.end());
    return v;
}

Puzzle picture(int n, int level) {
    Puzzle p;
    p.puzzle_number = n;
    p.difficulty = static_cast<std::int8_t>(level);
    load_puzzle(p);
    return p;
}

}  // namespace

TEST(Shuffle, RotationsPerAttemptAreOneFewerThanTheCount) {
    const int counts[] = {2, 3, 5, 10, 15, 20, 50, 100, 500};
    for (int level = 1; level <= 9; ++level) {
        EXPECT_EQ(shuffle_count(level), counts[level - 1]);
        fresh_chance(static_cast<unsigned>(level));
        Puzzle p = picture(2, level);
        ASSERT_TRUE(shuffle_board(p, draw));
        // Two draws (column, row) per rotation; one attempt unless it came back.
        EXPECT_EQ(chance.draws % (2 * (counts[level - 1] - 1)), 0) << "level " << level;
        EXPECT_FALSE(board_solved(p));
    }
}

TEST(Shuffle, ABadDifficultyLeavesTheBoardAndDrawsNothing) {
    for (int level : {0, 10, -1}) {
        fresh_chance(3);
        Puzzle p = picture(7, level);
        EXPECT_EQ(shuffle_count(level), 0);
        EXPECT_FALSE(shuffle_board(p, draw));
        EXPECT_EQ(chance.draws, 0);
        EXPECT_TRUE(board_solved(p));
    }
}

// A rotation of four equal cells leaves the picture as it was: another
// attempt follows, from the board as it stands.
TEST(Shuffle, RepeatsUntilTheBoardDiffers) {
    Puzzle p = picture(1, 1);  // cells of quad (1, 2) and (5, 2) are all empty
    fresh_chance(1, {1, 2, 5, 2, 2, 1});
    const auto last = shuffle_board(p, draw);
    EXPECT_EQ(chance.draws, 6);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->col, 2);  // the last random pivot, for the game to leave the player on
    EXPECT_EQ(last->row, 1);
    Grid want;
    std::memcpy(want, p.target, sizeof(Grid));
    rotate_at(want, 2, 1);
    EXPECT_EQ(std::memcmp(p.board, want, sizeof(Grid)), 0);
}

TEST(Shuffle, GoesOnFromAShuffledBoardAndKeepsItsTiles) {
    fresh_chance(99);
    Puzzle p = picture(105, 3);
    const std::vector<int> tiles = sorted_cells(p.board);
    shuffle_board(p, draw);
    Grid first;
    std::memcpy(first, p.board, sizeof(Grid));
    fresh_chance(99, {1, 1, 1, 1, 1, 1, 1, 1});  // four quad turns at (1, 1): a full circle
    shuffle_board(p, draw);
    EXPECT_EQ(std::memcmp(p.board, first, sizeof(Grid)), 0);  // it already differed: one attempt
    EXPECT_EQ(sorted_cells(p.board), tiles);
    EXPECT_FALSE(board_solved(p));
}

TEST(Solve, EveryCellCountsEmptyOnesToo) {
    Puzzle p = picture(42, 1);
    EXPECT_TRUE(board_solved(p));
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) {
            Puzzle q = p;
            q.board[c][r] = static_cast<std::uint8_t>(q.board[c][r] == 0 ? 27 : 0);
            EXPECT_FALSE(board_solved(q)) << "cell " << c << ", " << r;
        }
    Puzzle outside = p;  // the unused cells of the 9 by 9 grids are not part of the picture
    outside.board[7][7] = 5;
    EXPECT_TRUE(board_solved(outside));
}
