// The frame: what is drawn, where, and in which order.
#include <string>
#include <tuple>
#include <vector>

#include "game_fixture.h"
#include "play/celebration.h"
#include "play/control_bar.h"
#include "play/pivot.h"
#include "play/sound.h"
#include "puzzle/shuffle.h"
#include "puzzle/solve.h"
#include "shell/frame.h"

using rec::Op;

namespace {

using Draw = std::tuple<int, int, int, int>;  // sprite, x, y, intensity

std::vector<Draw> as_draws(const std::vector<rec::Call>& calls) {
    std::vector<Draw> out;
    for (const rec::Call& c : calls) out.emplace_back(c.id, c.x, c.y, c.intensity);
    return out;
}

// The tiles of a grid, column by column, each column from the top, at the
// board's (x0 = 61) or the target's (x0 = 557) cell positions.
std::vector<Draw> tiles_of(const Cells& g, int x0, int intensity) {
    std::vector<Draw> out;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r)
            if (g.v[c][r] != 0) out.emplace_back(172 + g.v[c][r], x0 + 67 * c, 61 + 67 * r, intensity);
    return out;
}

void append(std::vector<Draw>& a, const std::vector<Draw>& b) { a.insert(a.end(), b.begin(), b.end()); }

}  // namespace

class Frame : public GameTest {};

// A frame with every element of the frame at once: the board fading in,
// a quad move at (1, 1) under way, the burst, hearts and the banner.
TEST_F(Frame, EveryElementInItsPlaceAndOrder) {
    start(105);
    mouse(pivot_x(1), pivot_x(1), true);
    run(2);  // the second pass takes the pivot and the click
    rec::input().left = false;
    ASSERT_TRUE(move_running());

    board_view.board_intensity = 100;
    control_bar.shuffle_anim_frame = 5;
    control_bar.shuffle_anim_on = 0;
    celebration.hearts_active = 1;
    for (int i = 1; i <= 15; ++i) {
        celebration.heart_x[i] = 60 * i;
        celebration.heart_y[i] = 300 + i;
        celebration.heart_speed[i] = 1;
    }
    puzzle.game_state = GameState::solved;
    celebration.banner_on = 1;
    celebration.banner_intensity = 255;
    celebration.banner_passes = 0;
    run();

    std::vector<Draw> want = {
        {103, 0, 0, 255},     {104, 50, 50, 255},   {105, 546, 50, 255},  {106, 985, 10, 255},
        {107, 50, 501, 210},  {108, 547, 501, 210}, {111, 72, 516, 255},  {115, 177, 516, 255},
        {109, 282, 516, 255}, {117, 387, 516, 255}, {113, 567, 516, 255}, {121, 672, 516, 255},
        {119, 777, 516, 255}, {159, 712, 535, 255}, {154, 692, 535, 255}, {155, 672, 535, 255},
        {122, 885, 516, 255}, {124, 486, 251, 104}, {164, 909, 537, 255}};
    const Cells picture = Cells::of(picture_105);
    const Cells moved = turned(picture, 1, 1);
    append(want, tiles_of(emptied(moved, 1, 1), 61, 101));  // the fade has stepped once
    // The target: grey where the board (with the move's cells empty) differs.
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) {
            int k = picture.v[c][r];
            if (k == 0) continue;
            bool same = emptied(moved, 1, 1).v[c][r] == k;
            want.emplace_back((same ? 172 : 230) + k, 557 + 67 * c, 61 + 67 * r, 255);
        }
    // Quad markers of (1, 1), steady; the burst; the pointer (no highlight
    // while a move runs); the tiles one step on; hearts; banner.
    append(want, {{129, 65, 64, 215}, {126, 132, 64, 215}, {128, 132, 131, 215}, {127, 65, 131, 215}});
    want.emplace_back(134, -109, -30, 255);
    want.emplace_back(101, pivot_x(1), pivot_x(1), 255);
    append(want, {{172 + 38, 71, 61, 255}, {172 + 38, 128, 71, 255}, {172 + 46, 118, 128, 255}, {172 + 38, 61, 118, 255}});
    for (int i = 1; i <= 15; ++i) want.emplace_back(5000 + i, 60 * i, 299 + i, 255);
    want.emplace_back(125, 296, 216, 255);

    EXPECT_EQ(as_draws(draws(3)), want);
    ASSERT_EQ(pass_calls(3, Op::clear_screen).size(), 1u);
    EXPECT_EQ(pass_calls(3, Op::clear_screen)[0].id, 0);
}

// Without a move the highlight stands just before the pointer, after the
// burst.
TEST_F(Frame, HighlightThenPointerAfterTheBurst) {
    control_bar.shuffle_anim_frame = 10;
    rest_on_pivot(2, 4);
    auto frame = as_draws(draws(2));
    ASSERT_GE(frame.size(), 3u);
    EXPECT_EQ(std::get<0>(frame[frame.size() - 3]), 139);
    EXPECT_EQ(frame[frame.size() - 2], Draw(102, 67 * 2 + 25, 67 * 4 + 23, 180));
    EXPECT_EQ(std::get<0>(frame.back()), 101);
}

TEST_F(Frame, PuzzleNumberDigits) {
    struct Case {
        int number;
        std::vector<int> x;  // of the digits, first digit first
    };
    const Case cases[] = {{7, {694}},           {9, {694}},           {10, {682, 702}},     {15, {682, 702}},
                          {19, {682, 702}},     {20, {684, 704}},     {42, {684, 704}},     {99, {684, 704}},
                          {100, {671, 691, 711}}, {101, {673, 693, 713}}, {102, {672, 692, 712}},
                          {105, {672, 692, 712}}};
    for (const Case& k : cases) {
        puzzle.puzzle_number = k.number;
        run();
        const std::string text = std::to_string(k.number);
        std::vector<Draw> want;
        for (int p = static_cast<int>(text.size()); p >= 1; --p)  // last digit first
            want.emplace_back(154 + (text[p - 1] - '0'), k.x[p - 1], 535, 255);
        std::vector<rec::Call> digits;
        for (const rec::Call& c : draws(passes_run()))
            if (c.id >= 154 && c.id <= 163) digits.push_back(c);
        EXPECT_EQ(as_draws(digits), want) << "puzzle " << k.number;
    }
}

TEST_F(Frame, DifficultyDigitOnTheLevelButton) {
    for (int d = 0; d <= 10; ++d) {
        puzzle.difficulty = static_cast<std::int8_t>(d);
        run();
        auto frame = draws(passes_run());
        std::vector<Draw> digits;
        std::size_t level_button = 0;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            if (frame[i].id == 122) level_button = i;
            if (frame[i].id >= 164 && frame[i].id <= 172) {
                digits.emplace_back(frame[i].id, frame[i].x, frame[i].y, frame[i].intensity);
                EXPECT_GT(i, level_button);
            }
        }
        if (d >= 1 && d <= 9)
            EXPECT_EQ(digits, std::vector<Draw>{Draw(163 + d, 909, 537, 255)}) << d;
        else
            EXPECT_TRUE(digits.empty()) << d;
    }
}

// The intensities of the board's tiles in pass n (none when nothing shows).
class BoardFade : public GameTest {
protected:
    std::vector<int> board_intensities(int n) {
        std::vector<int> out;
        for (const rec::Call& c : draws(n))
            if (c.id >= 173 && c.id <= 230 && c.x < 500) out.push_back(c.intensity);
        return out;
    }
    // The one intensity at which the whole board was drawn in pass n.
    int board_drawn_at(int n) {
        auto v = board_intensities(n);
        if (v.empty()) return -1;
        for (int i : v)
            if (i != v[0]) return -2;
        return v[0];
    }
};

TEST_F(BoardFade, ShuffleAndRestartFadeTheBoardBackIn) {
    for (spot::Point button : {spot::shuffle, spot::restart}) {
        start(50);
        run(2);
        EXPECT_EQ(board_drawn_at(2), 255);
        click(button);
        const int p = passes_run();
        run(260);
        EXPECT_EQ(board_drawn_at(p + 1), 3);
        EXPECT_EQ(board_drawn_at(p + 2), 4);
        EXPECT_EQ(board_drawn_at(p + 100), 102);
        EXPECT_EQ(board_drawn_at(p + 252), 254);
        EXPECT_EQ(board_drawn_at(p + 253), 255);
        EXPECT_EQ(board_drawn_at(p + 260), 255);
    }
}

TEST_F(BoardFade, HeldButtonKeepsTheBoardAtThree) {
    start(50);
    press(spot::restart);
    const int o = passes_run();
    run(30);
    for (int n = 2; n <= 30; ++n) EXPECT_EQ(board_drawn_at(o + n), 3) << n;
    rec::input().left = false;
    run(2);
    EXPECT_EQ(board_drawn_at(o + 31), 3);
    EXPECT_EQ(board_drawn_at(o + 32), 4);
}

TEST_F(BoardFade, RandomAndNextFieldDoNotFade) {
    for (spot::Point button : {spot::random, spot::next}) {
        start(50);
        rec::script_random({77});  // the random button's draw
        click(button);
        run(20);  // the new picture is loaded on the way
        for (int n = 1; n <= passes_run(); ++n) EXPECT_EQ(board_drawn_at(n), 255) << n;
        EXPECT_NE(puzzle.puzzle_number, 50);
    }
}

// Target: colour where the board matches (or always, in full mode), grey
// where it does not, nothing where the target cell is empty.
TEST_F(Frame, TargetInBothModes) {
    start(1);
    // Swap (0, 0), a tile, with (0, 1), empty: two cells now differ.
    puzzle.board[0][0] = 0;
    puzzle.board[0][1] = 10;
    for (int full : {0, 1}) {
        board_view.target_full = static_cast<std::uint8_t>(full);
        run();
        std::vector<Draw> target_draws, board_draws;
        for (const rec::Call& c : draws(passes_run())) {
            if (c.id < 173 || c.id > 288) continue;
            (c.x >= 557 ? target_draws : board_draws).emplace_back(c.id, c.x, c.y, c.intensity);
        }
        std::vector<Draw> want;
        const Cells t = Cells::of(picture_1);
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r)
                if (t.v[c][r] != 0)
                    want.emplace_back((full == 0 && c == 0 && r == 0 ? 240 : 182), 557 + 67 * c, 61 + 67 * r, 255);
        EXPECT_EQ(target_draws, want) << "target_full " << full;
        // The board's tile on a cell the target leaves empty is drawn on
        // the board only.
        EXPECT_NE(std::find(board_draws.begin(), board_draws.end(), Draw(182, 61, 128, 255)), board_draws.end());
    }
}

TEST_F(Frame, FreshPictureTargetAllInColour) {
    start(42);
    run();
    int target_tiles = 0;
    for (const rec::Call& c : draws(1))
        if (c.x >= 557 && c.id >= 173 && c.id <= 288) {
            ++target_tiles;
            EXPECT_LE(c.id, 230);
        }
    EXPECT_EQ(target_tiles, 8);
}
