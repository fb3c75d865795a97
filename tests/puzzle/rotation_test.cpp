/*
 * Checks how four cells turn around a pivot: which pivots are accepted, which kind each one is,
 * which cells it takes and which way they go. The turning tests fill a grid, save a copy, call
 * rotate_at and compare the two, so a misplaced cell shows up as a wrong value. Grids are indexed
 * column first, and pivots run from 1 to 5 while used cells run from 0 to 5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "puzzle/rotation.h"

namespace {

// A grid whose used cells all hold different values: 1..36.
void number_cells(Grid& g) {
    // Clears the full array, including cells outside the 6 by 6 area, because later tests compare
    // whole grids and the callers' local grids start uninitialised.
    std::memset(g, 0, sizeof(Grid));
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) g[c][r] = static_cast<std::uint8_t>(1 + c + 6 * r);
}

std::vector<int> cells_of(const Grid& g) {
    std::vector<int> v;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) v.push_back(g[c][r]);
    return v;
}

}  // namespace

TEST(Rotation, KindOfEveryPivot) {
    // Each string is a row as seen on screen, so the row index comes first here, unlike in a Grid.
    // Pivot (2, 2) reads lattice[1][1], which is 'w'.
    const char* lattice[5] = {"qqqqq", "qwwwq", "qwcwq", "qwwwq", "qqqqq"};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            char want = lattice[r - 1][c - 1];
            RotationKind got = rotation_kind(c, r);
            char g = got == RotationKind::quad ? 'q' : got == RotationKind::wide ? 'w' : 'c';
            EXPECT_EQ(g, want) << "pivot (" << c << ", " << r << ")";
        }
}

TEST(Rotation, ValidPivotsAreOneToFive) {
    EXPECT_TRUE(pivot_is_valid(1, 1));
    EXPECT_TRUE(pivot_is_valid(5, 5));
    for (auto [c, r] : std::vector<std::pair<int, int>>{{0, 3}, {6, 3}, {3, 0}, {3, 6}, {-1, -1}})
        EXPECT_FALSE(pivot_is_valid(c, r)) << c << "," << r;
}

// Which cells turn, for the pivots whose cells are known by heart.
TEST(Rotation, CellsOfKnownPivots) {
    struct Case {
        int c, r;
        std::array<Cell, 4> cells;  // top-left, top-right, bottom-right, bottom-left
    };
    // Around pivot (c, r) a quad spans columns c-1 to c and a wide turn c-2 to c+1, so (4, 2)
    // takes columns 2 and 5 and rows 0 and 3. The centre takes the outermost corners.
    const Case cases[] = {
        {1, 1, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
        {5, 3, {{{4, 2}, {5, 2}, {5, 3}, {4, 3}}}},
        {2, 2, {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}}},
        {4, 2, {{{2, 0}, {5, 0}, {5, 3}, {2, 3}}}},
        {3, 3, {{{0, 0}, {5, 0}, {5, 5}, {0, 5}}}},
    };
    for (const Case& k : cases) {
        Cell got[4];
        rotation_cells(k.c, k.r, got);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i].col, k.cells[i].col) << "pivot (" << k.c << ", " << k.r << ") corner " << i;
            EXPECT_EQ(got[i].row, k.cells[i].row) << "pivot (" << k.c << ", " << k.r << ") corner " << i;
        }
    }
}

// Contents move clockwise on screen and nothing else moves, at every pivot.
TEST(Rotation, TurnsFourCellsClockwiseAndNothingElse) {
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r) {
            Grid before, g;
            number_cells(before);
            std::memcpy(g, before, sizeof(Grid));
            rotate_at(g, c, r);
            Cell cells[4];
            rotation_cells(c, r, cells);
            auto at = [](const Grid& grid, Cell x) { return grid[x.col][x.row]; };
            EXPECT_EQ(at(g, cells[top_right]), at(before, cells[top_left]));
            EXPECT_EQ(at(g, cells[bottom_right]), at(before, cells[top_right]));
            EXPECT_EQ(at(g, cells[bottom_left]), at(before, cells[bottom_right]));
            EXPECT_EQ(at(g, cells[top_left]), at(before, cells[bottom_left]));
            // All used cells hold different values, so each moved cell must differ from before; a
            // count of exactly 4 over the 9 by 9 array leaves no room for a stray write.
            int changed = 0;
            for (int i = 0; i < 9; ++i)
                for (int j = 0; j < 9; ++j) changed += g[i][j] != before[i][j];
            EXPECT_EQ(changed, 4) << "pivot (" << c << ", " << r << ")";
        }
}

TEST(Rotation, FourTurnsRestoreAndThreeUndoOne) {
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r) {
            Grid before, g;
            number_cells(before);
            std::memcpy(g, before, sizeof(Grid));
            for (int i = 0; i < 4; ++i) rotate_at(g, c, r);
            EXPECT_EQ(std::memcmp(g, before, sizeof(Grid)), 0);
            // One turn followed by three more restores the start, so three clockwise turns act as
            // one anticlockwise turn.
            rotate_at(g, c, r);
            for (int i = 0; i < 3; ++i) rotate_at(g, c, r);
            EXPECT_EQ(std::memcmp(g, before, sizeof(Grid)), 0);
        }
}

TEST(Rotation, EqualCellsLeaveTheBoardUnchangedAndTilesAreKept) {
    Grid g{};
    g[2][2] = 7;  // all cells of quad (1, 1) are empty
    Grid before;
    std::memcpy(before, g, sizeof(Grid));
    rotate_at(g, 1, 1);
    EXPECT_EQ(std::memcmp(g, before, sizeof(Grid)), 0);

    number_cells(g);
    std::vector<int> start = cells_of(g);
    std::sort(start.begin(), start.end());
    // Unsigned arithmetic wraps on overflow, so this sequence of pivots is the same on every run.
    unsigned seed = 12345;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1103515245 + 12345;
        // The remainder is 0 to 4, so adding 1 keeps both coordinates on valid pivots.
        rotate_at(g, 1 + (seed >> 8) % 5, 1 + (seed >> 16) % 5);
    }
    std::vector<int> after = cells_of(g);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, start);
}
