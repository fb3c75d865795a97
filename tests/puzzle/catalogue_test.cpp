/*
 * Checks the built-in table of 105 pictures and the loader that copies one of them into the game's
 * board and target. The table tests read the raw bytes through their own helper, so they do not
 * depend on the loader; the loader tests then compare the grids with those bytes or with known
 * values. Pictures are stored row by row while grids are indexed column first, so grids are
 * flattened into picture order before comparing. The loader tests share the global puzzle, so each
 * sets up the state it needs before it checks anything.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "puzzle/board.h"

namespace {

using Picture = std::array<int, 36>;  // row by row from the top, left to right

// Pictures count from 1 and copies from 0: picture(2, 1) skips one whole entry and then one
// picture. Nothing checks the range, so n must be 1 to 105 and copy 0 or 1.
Picture picture(int n, int copy = 0) {
    Picture p{};
    const std::uint8_t* entry = puzzle_catalogue + (n - 1) * catalogue_entry_bytes + copy * picture_bytes;
    for (int i = 0; i < 36; ++i) p[i] = entry[i];
    return p;
}

int cell(const Picture& p, int col, int row) { return p[row * 6 + col]; }

// Columns 0, 1 and 2 are compared with 5, 4 and 3; going further would only repeat the same pairs.
bool mirrored_left_right(const Picture& p) {
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            if (cell(p, c, r) != cell(p, 5 - c, r)) return false;
    return true;
}

bool mirrored_top_bottom(const Picture& p) {
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 3; ++r)
            if (cell(p, c, r) != cell(p, c, 5 - r)) return false;
    return true;
}

// The loader takes the picture's number from the puzzle itself, so it has to be set first.
void load(int n) {
    puzzle.puzzle_number = n;
    load_puzzle(puzzle);
}

// Rows form the outer loop though the column is the first index, which gives the same order as a
// Picture.
std::vector<int> grid_cells(const Grid& g) {
    std::vector<int> v;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) v.push_back(g[c][r]);
    return v;
}

}  // namespace

TEST(Catalogue, EveryEntryHoldsItsPictureTwice) {
    for (int n = 1; n <= 105; ++n) EXPECT_EQ(picture(n, 0), picture(n, 1)) << "picture " << n;
}

// The values are written out here, so a byte changed alike in both copies of an entry, which the
// comparison of copies would accept, still fails for these pictures.
TEST(Catalogue, PicturesKnownByHeart) {
    const std::map<int, Picture> known = {
        {1, {10, 10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 0, 0,
             0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10}},
        {2, {35, 0, 0, 0, 0, 35, 0, 0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 0,
             0, 12, 12, 12, 12, 0, 0, 0, 0, 0, 0, 0, 35, 0, 0, 0, 0, 35}},
        {42, {0, 0, 0, 0, 0, 0, 0, 36, 0, 0, 36, 0, 27, 0, 0, 0, 0, 27,
              27, 0, 0, 0, 0, 27, 0, 36, 0, 0, 36, 0, 0, 0, 0, 0, 0, 0}},
        {50, {55, 55, 55, 57, 57, 57, 55, 55, 55, 57, 57, 57, 55, 55, 55, 57, 57, 57,
              58, 58, 58, 56, 56, 56, 58, 58, 58, 56, 56, 56, 58, 58, 58, 56, 56, 56}},
        {105, {38, 38, 38, 38, 38, 38, 38, 46, 0, 0, 46, 38, 38, 0, 45, 45, 0, 38,
               42, 0, 45, 45, 0, 42, 42, 46, 0, 0, 46, 42, 42, 42, 42, 42, 42, 42}},
    };
    for (const auto& [n, p] : known) EXPECT_EQ(picture(n), p) << "picture " << n;
}

TEST(Catalogue, Figures) {
    std::map<int, int> by_tiles;
    std::set<Picture> distinct;
    std::set<int> kinds_used;
    int left_right = 0, top_bottom = 0;
    for (int n = 1; n <= 105; ++n) {
        Picture p = picture(n);
        int tiles = 0;
        std::set<int> kinds;
        for (int v : p) {
            // An assertion, so the test stops at the first value out of range. Zero is an empty
            // cell and counts neither as a tile nor as a kind.
            ASSERT_LE(v, 58) << "picture " << n;
            if (v) {
                ++tiles;
                kinds.insert(v);
            }
        }
        ++by_tiles[tiles];
        EXPECT_GE(kinds.size(), 1u) << "picture " << n;
        EXPECT_LE(kinds.size(), 9u) << "picture " << n;
        // A full board of a single kind looks the same after every turn.
        EXPECT_FALSE(tiles == 36 && kinds.size() == 1) << "picture " << n << " could never be shuffled";
        kinds_used.insert(kinds.begin(), kinds.end());
        distinct.insert(p);
        left_right += mirrored_left_right(p);
        top_bottom += mirrored_top_bottom(p);
    }
    // Tiles in a picture, then how many pictures have that many; the second numbers add up to 105.
    const std::map<int, int> want = {{8, 1}, {12, 8}, {14, 2}, {16, 12}, {18, 3}, {20, 11},
                                     {24, 22}, {26, 1}, {28, 24}, {32, 7}, {36, 14}};
    EXPECT_EQ(by_tiles, want);
    EXPECT_EQ(distinct.size(), 105u) << "two pictures are equal";
    // Zero never enters the set, so 58 distinct kinds with lowest 1 and highest 58 mean that each
    // kind from 1 to 58 is used.
    EXPECT_EQ(kinds_used.size(), 58u);
    EXPECT_EQ(*kinds_used.begin(), 1);
    EXPECT_EQ(*kinds_used.rbegin(), 58);
    EXPECT_EQ(left_right, 90);
    EXPECT_EQ(top_bottom, 82);
}

TEST(LoadPuzzle, FillsBoardAndTargetRowByRow) {
    // Cleared so that cells left by an earlier test cannot pass for loaded ones.
    std::memset(puzzle.board, 0, sizeof puzzle.board);
    std::memset(puzzle.target, 0, sizeof puzzle.target);
    load(50);
    // These two corners differ in picture 50, so a loader that swapped columns and rows would put
    // 58 here and 57 below.
    EXPECT_EQ(puzzle.board[5][0], 57);  // top right
    EXPECT_EQ(puzzle.board[0][5], 58);  // bottom left
    EXPECT_EQ(grid_cells(puzzle.board), grid_cells(puzzle.target));

    load(42);
    int empty = 0;
    for (int v : grid_cells(puzzle.board)) empty += v == 0;
    // Picture 42 has 8 tiles, and 36 - 8 = 28. Picture 50 had filled every cell, so the zeros must
    // have been written over its tiles.
    EXPECT_EQ(empty, 28);
    EXPECT_EQ(grid_cells(puzzle.board), grid_cells(puzzle.target));
}

TEST(LoadPuzzle, LeavesNoTraceOfThePreviousPictureOrBoard) {
    load(105);
    // Picture 1 has a 10 in this corner, so a 3 that survived the load would show.
    puzzle.board[0][0] = 3;  // as if the player had moved
    load(1);
    const Picture first = picture(1);
    const std::vector<int> want(first.begin(), first.end());
    EXPECT_EQ(grid_cells(puzzle.board), want);
    EXPECT_EQ(grid_cells(puzzle.target), want);
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            if (i > 5 || j > 5) {
                // The grid is larger than the 6 by 6 picture; cells beyond column or row 5 must be
                // 0.
                EXPECT_EQ(puzzle.board[i][j], 0);
            }
}

TEST(LoadPuzzle, NumberOutsideTheCatalogueLoadsNothing) {
    load(7);
    std::vector<int> before = grid_cells(puzzle.board);
    // 0 and 106 lie just past either end of the catalogue. One saved copy serves both grids, since
    // a load makes board and target equal.
    for (int n : {0, 106, -1}) {
        load(n);
        EXPECT_EQ(grid_cells(puzzle.board), before) << n;
        EXPECT_EQ(grid_cells(puzzle.target), before) << n;
    }
}
