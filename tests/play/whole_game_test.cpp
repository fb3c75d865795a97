// Whole games: shuffle, solve, celebrate; and buttons pressed while tiles
// are sliding.
#include <random>
#include <vector>

#include "game_fixture.h"

using rec::Op;

class WholeGame : public GameTest {
protected:
    // Holds the button on pivot (c, r) until a move starts there, lets go,
    // and runs until it has landed. Returns the landing pass.
    int turn(int c, int r) {
        mouse(pivot_x(c), pivot_x(r), true);
        for (int i = 0; i < 3 && !move_running(); ++i) run();
        EXPECT_TRUE(move_running());
        rec::input().left = false;
        land_move();
        return passes_run();
    }
};

// Shuffle at difficulty 1, undo the shuffle's turn by three turns at its
// pivot, and watch the celebration to its end.
TEST_F(WholeGame, ShuffleSolveCelebrate) {
    for (std::uint32_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        start(105, seed);
        run(2);
        click(spot::shuffle);
        const int press = passes_run();
        mouse(700, 100);
        run(13);
        ASSERT_EQ(puzzle.game_state, GameState::in_play);
        const int c = selection.pivot_col, r = selection.pivot_row;
        ASSERT_TRUE(c >= 1 && c <= 5 && r >= 1 && r <= 5);
        // The shuffle made one clockwise turn (perhaps after turns that
        // changed nothing): three more at its pivot bring the picture back.
        const Cells picture = Cells::of(picture_105);
        ASSERT_EQ(board_now(), turned(picture, c, r));
        ASSERT_FALSE(turned(turned(picture, c, r), c, r) == picture);
        ASSERT_EQ(effects(press + 13), std::vector<int>{sound::shuffle});
        turn(c, r);
        turn(c, r);
        EXPECT_EQ(puzzle.game_state, GameState::in_play);
        const int solved = turn(c, r);
        EXPECT_EQ(board_now(), picture);
        EXPECT_EQ(puzzle.game_state, GameState::solved);
        EXPECT_EQ(effects(solved), std::vector<int>{sound::solved});
        EXPECT_EQ(draws(solved, sprite::banner).size(), 0u);

        // Fifteen hearts below the screen; 1..10 rise by 1, 11 and 12 by 1
        // or 2, 13..15 by 1 to 3; each value drawn over its own range.
        std::vector<std::pair<int, int>> asked;
        for (const rec::Call& k : pass_calls(solved, Op::random)) asked.push_back({k.min, k.max});
        std::vector<std::pair<int, int>> want;
        for (int i = 1; i <= 15; ++i) {
            want.push_back({10, 1000});
            want.push_back({750, 1400});
            if (i >= 11) want.push_back({1, i <= 12 ? 2 : 3});
        }
        EXPECT_EQ(asked, want);
        int x0[16], y0[16], v[16];
        for (int i = 1; i <= 15; ++i) {
            x0[i] = celebration.heart_x[i];
            y0[i] = celebration.heart_y[i];
            v[i] = celebration.heart_speed[i];
            EXPECT_TRUE(x0[i] >= 10 && x0[i] <= 1000) << i;
            EXPECT_TRUE(y0[i] >= 750 && y0[i] <= 1400) << i;
            const int fastest = i <= 10 ? 1 : i <= 12 ? 2 : 3;
            EXPECT_TRUE(v[i] >= 1 && v[i] <= fastest) << i;
        }

        mouse(700, 100);
        run(1020);
        for (int j = 1; j <= 761; ++j) ASSERT_EQ(draws(solved + j, sprite::banner).size(), 1u) << j;
        for (int j = 1; j <= 761; ++j) EXPECT_EQ(draws(solved + j, sprite::banner)[0].intensity, 255) << j;
        for (int j = 762; j <= 1015; ++j) {
            auto b = draws(solved + j, sprite::banner);
            ASSERT_EQ(b.size(), 1u) << j;
            EXPECT_EQ(b[0].intensity, 255 - (j - 761)) << j;
            EXPECT_EQ(b[0].x, 296);
            EXPECT_EQ(b[0].y, 216);
        }
        // Pass 1016: the intensity reaches 0 and the solved state ends.
        for (const rec::Call& b : draws(solved + 1016, sprite::banner)) EXPECT_EQ(b.intensity, 0);
        for (int j = 1017; j <= 1020; ++j) EXPECT_TRUE(draws(solved + j, sprite::banner).empty()) << j;
        EXPECT_EQ(puzzle.game_state, GameState::not_in_play);
        EXPECT_EQ(celebration.banner_on, 0);
        EXPECT_EQ(board_now(), picture);  // the banner's end leaves the board alone

        // The hearts rose straight up at their speeds, as long as they can
        // be seen; gone over the top edge, they stay out of sight.
        for (int j : {1, 300, 700, 1016}) {
            for (int i = 1; i <= 15; ++i) {
                auto h = draws(solved + j, sprite::rising_heart(i));
                ASSERT_EQ(h.size(), 1u);
                EXPECT_EQ(h[0].x, x0[i]);
                const int y = y0[i] - v[i] * j;
                if (y >= -24) EXPECT_EQ(h[0].y, y) << "heart " << i << ", pass " << j;
                else EXPECT_LT(h[0].y, -24) << "heart " << i << ", pass " << j;
            }
        }
        // The solve is seen in the landing pass alone.
        for (int n = press; n < solved; ++n) EXPECT_TRUE(draws(n, sprite::banner).empty()) << n;
    }
}

// A shuffle or a new picture that acts while tiles slide lands the move
// first: its tiles stop and the board keeps exactly its picture's tiles.
TEST_F(WholeGame, ActionDuringAMoveLandsItFirst) {
    for (spot::Point button : {spot::shuffle, spot::restart, spot::random, spot::next}) {
        SCOPED_TRACE(button.x);
        start(105, 4);
        mouse(pivot_x(3), pivot_x(3), true);  // the corner move: 34 passes
        run(2);
        ASSERT_TRUE(move_running());
        rec::input().left = false;
        run(2);
        click(button);
        mouse(700, 100);
        const bool next = button.x == spot::next.x;
        run(next ? 9 : 12);
        ASSERT_TRUE(move_running());  // still sliding just before the action
        run();  // the action
        EXPECT_FALSE(move_running());
        run();
        for (const rec::Call& d : draws_after_pointer(passes_run()))
            EXPECT_FALSE(is_tile_sprite(d.id)) << "a tile slides on";
        EXPECT_EQ(board_now().tiles(), target_now().tiles());
        const bool shuffled = button.x == spot::shuffle.x;
        EXPECT_EQ(board_now() == target_now(), !shuffled);
    }
}

// Buttons pressed at random moments while moves follow one another: once
// the tiles have landed, the board always holds exactly its picture's tiles.
TEST_F(WholeGame, BoardKeepsItsTilesWhateverActsDuringMoves) {
    const spot::Point buttons[] = {spot::shuffle, spot::restart, spot::random, spot::next};
    int actions_mid_move = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 dice(seed);
        auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(dice); };
        start(roll(1, 105), seed);
        puzzle.difficulty = static_cast<std::int8_t>(roll(1, 9));
        int hold = 0;  // passes left in the current gesture
        for (int n = 0; n < 400; ++n) {
            if (hold == 0) {
                hold = roll(1, 25);
                switch (roll(0, 3)) {
                    case 0:  // hold a pivot: moves follow one another
                    case 1: mouse(pivot_x(roll(1, 5)), pivot_x(roll(1, 5)), true); break;
                    case 2: {  // slide onto a button with the button still down
                        hold = roll(1, 3);
                        mouse(buttons[roll(0, 3)], true);
                        break;
                    }
                    default: mouse(700, 100, false); break;
                }
            }
            --hold;
            const bool due = (control_bar.shuffle.pressed == 1 && control_bar.shuffle.press_passes == 13) ||
                             (control_bar.restart.pressed == 1 && control_bar.restart.press_passes == 13) ||
                             (control_bar.random.pressed == 1 && control_bar.random.press_passes == 13) ||
                             (control_bar.next.pressed == 1 && control_bar.next.press_passes == 10);
            const bool sliding = move_running() && move_animation.moving_tile[1].x + 10 < move_animation.moving_tile[1].end;
            if (due && sliding) ++actions_mid_move;
            run();
            if (!move_running()) {
                ASSERT_EQ(board_now().tiles(), target_now().tiles()) << "pass " << passes_run();
            }
        }
        mouse(700, 100, false);
        land_move();
        ASSERT_FALSE(move_running());
        ASSERT_EQ(board_now().tiles(), target_now().tiles());
    }
    // The runs above did meet the case they are about.
    EXPECT_GE(actions_mid_move, 20);
}
