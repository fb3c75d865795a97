// A move as the player sees it: four tiles sliding along the sides of the
// rotation's square while their cells stand empty.
#include <vector>

#include "game_fixture.h"

using rec::Op;

namespace {

struct Tile {
    int sprite, x, y;
    bool operator==(const Tile& o) const { return sprite == o.sprite && x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Tile& t) {
    return os << "[" << t.sprite << " at " << t.x << ", " << t.y << "]";
}

}  // namespace

class Move : public GameTest {
protected:
    // The moving tiles drawn in pass n: the draws after the pointer (no
    // hearts or banner in these tests).
    std::vector<Tile> moving(int n) {
        std::vector<Tile> out;
        for (const rec::Call& c : draws_after_pointer(n)) out.push_back({c.id, c.x, c.y});
        return out;
    }
    // Holds the button on pivot (c, r) until the move starts; returns its pass.
    int click_pivot(int c, int r) {
        mouse(pivot_x(c), pivot_x(r), true);
        for (int i = 0; i < 3 && !move_running(); ++i) run();
        rec::input().left = false;
        return passes_run();
    }
};

TEST_F(Move, QuadMoveAtOneOne) {
    start(105);  // cells (0,0), (1,0), (0,1) hold 38, (1,1) holds 46
    const int p = click_pivot(1, 1);
    ASSERT_TRUE(move_running());
    run(8);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(moving(p + k), (std::vector<Tile>{{sprite::tile(38), 61 + 10 * k, 61},
                                                    {sprite::tile(38), 128, 61 + 10 * k},
                                                    {sprite::tile(46), 128 - 10 * k, 128},
                                                    {sprite::tile(38), 61, 128 - 10 * k}}))
            << "pass " << k;
    EXPECT_TRUE(moving(p + 8).empty());
    // Tile 1 ends at 131, tile 3 at 58, tiles 2 and 4 at y 131 and 58.
    EXPECT_EQ(moving(p + 7)[0].x, 131);
    EXPECT_EQ(moving(p + 7)[2].x, 58);
    EXPECT_EQ(moving(p + 7)[1].y, 131);
    EXPECT_EQ(moving(p + 7)[3].y, 58);
}

// Each kind of move: how long it runs, where its tiles go, and the board
// during and after it.
TEST_F(Move, KindsTheirLengthsAndTheBoard) {
    struct Case {
        int c, r, passes, path;
    };
    for (const Case& k : {Case{1, 1, 7, 67}, Case{4, 5, 7, 67}, Case{2, 2, 21, 201}, Case{4, 3, 21, 201},
                          Case{3, 3, 34, 335}}) {
        start(50);  // a full picture: every moving tile shows
        const Cells before = board_now();
        const int p = click_pivot(k.c, k.r);
        const Four f = four_cells(k.c, k.r);
        const int left = 67 * f.col[0] + 61, right = 67 * f.col[1] + 61;
        const int top = 67 * f.row[0] + 61, bottom = 67 * f.row[2] + 61;
        const Cells after = turned(before, k.c, k.r);
        EXPECT_EQ(board_now(), emptied(after, k.c, k.r)) << k.c << ", " << k.r;
        int drawn_passes = 0;
        for (int n = 1; n <= k.passes + 3; ++n) {
            run();
            if (!moving(p + n).empty()) ++drawn_passes;
            if (n < k.passes) {
                ASSERT_TRUE(move_running()) << n;
                EXPECT_EQ(board_now(), emptied(after, k.c, k.r)) << n;
            }
        }
        EXPECT_EQ(drawn_passes, k.passes) << k.c << ", " << k.r;
        EXPECT_EQ(board_now(), after);
        // Last positions: 10 pixels a pass, past the destination cell.
        const int travel = 10 * k.passes;
        EXPECT_GE(travel, k.path);
        EXPECT_LT(travel - 10, k.path);
        EXPECT_EQ(moving(p + k.passes),
                  (std::vector<Tile>{{sprite::tile(before.v[f.col[0]][f.row[0]]), left + travel, top},
                                     {sprite::tile(before.v[f.col[1]][f.row[1]]), right, top + travel},
                                     {sprite::tile(before.v[f.col[2]][f.row[2]]), right - travel, bottom},
                                     {sprite::tile(before.v[f.col[3]][f.row[3]]), left, bottom - travel}}));
        // In the landing pass the board is still drawn with the cells empty.
        int tiles_on_board = 0;
        for (const rec::Call& d : draws(p + k.passes))
            if (is_tile_sprite(d.id) && d.x < 500 && d.intensity == 255) ++tiles_on_board;
        EXPECT_EQ(tiles_on_board, 32 + 4);  // 32 resting cells, then the 4 moving tiles
    }
}

// An empty cell moves too: it draws nothing, and the move still blocks
// clicks for its whole length.
TEST_F(Move, EmptyCellsMoveUnseen) {
    start(1);  // quad (1, 2): four empty cells
    const int p = click_pivot(1, 2);
    ASSERT_TRUE(move_running());
    mouse(pivot_x(1), pivot_x(1), true);
    run(6);
    for (int n = p + 1; n <= p + 6; ++n) {
        EXPECT_TRUE(moving(n).empty());
        EXPECT_TRUE(sounds_in(n).empty()) << "no click during the move";
    }
    run();  // the landing pass: the held button takes its turn at the same pivot
    EXPECT_EQ(sounds_in(p + 7), std::vector<int>{sound::rotate});
    EXPECT_EQ(selection.pivot_col, 1);
    EXPECT_EQ(selection.pivot_row, 2);
}

// No click, no Return, no highlight and no new pivot while tiles slide.
TEST_F(Move, NothingStartsDuringAMove) {
    start(105);
    const int p = click_pivot(3, 3);
    mouse(pivot_x(1), pivot_x(5), true);
    run(10);
    rec::input().left = false;
    rec::input().return_down = true;
    run(5);
    rec::input().return_down = false;
    run(5);
    for (int n = p + 1; n <= p + 20; ++n) {
        EXPECT_TRUE(sounds_in(n).empty()) << n;
        EXPECT_TRUE(draws(n, sprite::hover).empty()) << n;
        EXPECT_EQ(draws(n, sprite::pointer).size(), 1u) << n;
    }
    EXPECT_EQ(selection.pivot_col, 3);
    EXPECT_EQ(selection.pivot_row, 3);
    // The markers stay on the four corners of the board.
    auto m = draws(p + 20, sprite::marker_right);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].x, 65);
    EXPECT_EQ(m[0].y, 64);
}

// A button held through the landing starts the next move at the same pivot
// in the landing pass, wherever the pointer has gone.
TEST_F(Move, HeldButtonTurnsAgainAtTheSamePivot) {
    start(105);
    mouse(pivot_x(2), pivot_x(3), true);
    run(2);
    const int p = passes_run();
    ASSERT_TRUE(move_running());
    mouse(pivot_x(5), pivot_x(5), true);  // moved away, still held
    run(21);
    EXPECT_EQ(sounds_in(p + 21), std::vector<int>{sound::rotate});
    EXPECT_TRUE(move_running());
    EXPECT_EQ(selection.pivot_col, 2);
    EXPECT_EQ(selection.pivot_row, 3);
    rec::input().left = false;
    land_move();
    const Cells twice = turned(turned(Cells::of(picture_105), 2, 3), 2, 3);
    EXPECT_EQ(board_now(), twice);
}
