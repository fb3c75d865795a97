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
            if (g.v[c][r] != 0) out.emplace_back(sprite::tile(g.v[c][r]), x0 + 67 * c, 61 + 67 * r, intensity);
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

    std::vector<Draw> want = {{sprite::background, 0, 0, 255},
                              {sprite::board_panel, 50, 50, 255},
                              {sprite::target_panel, 546, 50, 255},
                              {sprite::close, 985, 10, 255},
                              {sprite::bar_left, 50, 501, 210},
                              {sprite::bar_right, 547, 501, 210},
                              {sprite::shuffle, 72, 516, 255},
                              {sprite::restart, 177, 516, 255},
                              {sprite::random, 282, 516, 255},
                              {sprite::sound_on, 387, 516, 255},
                              {sprite::next, 567, 516, 255},
                              {sprite::field, 672, 516, 255},
                              {sprite::differences, 777, 516, 255},
                              {sprite::digit(5), 712, 535, 255},  // 105, last digit first
                              {sprite::digit(0), 692, 535, 255},
                              {sprite::digit(1), 672, 535, 255},
                              {sprite::level, 885, 516, 255},
                              {sprite::arrow, 486, 251, 104},
                              {sprite::level_digit(1), 909, 537, 255}};
    const Cells picture = Cells::of(picture_105);
    const Cells moved = turned(picture, 1, 1);
    append(want, tiles_of(emptied(moved, 1, 1), 61, 101));  // the fade has stepped once
    // The target: grey where the board (with the move's cells empty) differs.
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) {
            int k = picture.v[c][r];
            if (k == 0) continue;
            bool same = emptied(moved, 1, 1).v[c][r] == k;
            want.emplace_back(same ? sprite::tile(k) : sprite::grey_tile(k), 557 + 67 * c, 61 + 67 * r, 255);
        }
    // Quad markers of (1, 1), steady; the burst; the pointer (no highlight
    // while a move runs); the tiles one step on; hearts; banner.
    append(want, {{sprite::marker_right, 65, 64, 215},
                  {sprite::marker_down, 132, 64, 215},
                  {sprite::marker_left, 132, 131, 215},
                  {sprite::marker_up, 65, 131, 215}});
    want.emplace_back(sprite::burst(5), -109, -30, 255);
    want.emplace_back(sprite::pointer, pivot_x(1), pivot_x(1), 255);
    append(want, {{sprite::tile(38), 71, 61, 255},
                  {sprite::tile(38), 128, 71, 255},
                  {sprite::tile(46), 118, 128, 255},
                  {sprite::tile(38), 61, 118, 255}});
    for (int i = 1; i <= 15; ++i) want.emplace_back(sprite::rising_heart(i), 60 * i, 299 + i, 255);
    want.emplace_back(sprite::banner, 296, 216, 255);

    EXPECT_EQ(as_draws(draws(3)), want);
    ASSERT_EQ(pass_calls(3, Op::clear_screen).size(), 1u);
    EXPECT_EQ(pass_calls(3, Op::clear_screen)[0].id, 0);  // black
}

// Without a move the highlight stands just before the pointer, after the
// burst.
TEST_F(Frame, HighlightThenPointerAfterTheBurst) {
    control_bar.shuffle_anim_frame = 10;
    rest_on_pivot(2, 4);
    auto frame = as_draws(draws(2));
    ASSERT_GE(frame.size(), 3u);
    EXPECT_EQ(std::get<0>(frame[frame.size() - 3]), sprite::burst(10));
    EXPECT_EQ(frame[frame.size() - 2], Draw(sprite::hover, 67 * 2 + 25, 67 * 4 + 23, 180));
    EXPECT_EQ(std::get<0>(frame.back()), sprite::pointer);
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
            want.emplace_back(sprite::digit(text[p - 1] - '0'), k.x[p - 1], 535, 255);
        std::vector<rec::Call> digits;
        for (const rec::Call& c : draws(passes_run()))
            if (is_digit_sprite(c.id)) digits.push_back(c);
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
            if (frame[i].id == sprite::level) level_button = i;
            if (is_level_digit_sprite(frame[i].id)) {
                digits.emplace_back(frame[i].id, frame[i].x, frame[i].y, frame[i].intensity);
                EXPECT_GT(i, level_button);
            }
        }
        if (d >= 1 && d <= 9)
            EXPECT_EQ(digits, std::vector<Draw>{Draw(sprite::level_digit(d), 909, 537, 255)}) << d;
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
            if (is_tile_sprite(c.id) && c.x < 500) out.push_back(c.intensity);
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
            if (!is_tile_sprite(c.id) && !is_grey_tile_sprite(c.id)) continue;
            (c.x >= 557 ? target_draws : board_draws).emplace_back(c.id, c.x, c.y, c.intensity);
        }
        std::vector<Draw> want;
        const Cells t = Cells::of(picture_1);
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r)
                if (t.v[c][r] != 0) {
                    const int image = full == 0 && c == 0 && r == 0 ? sprite::grey_tile(10) : sprite::tile(10);
                    want.emplace_back(image, 557 + 67 * c, 61 + 67 * r, 255);
                }
        EXPECT_EQ(target_draws, want) << "target_full " << full;
        // The board's tile on a cell the target leaves empty is drawn on
        // the board only.
        const Draw lone_tile(sprite::tile(10), 61, 128, 255);
        EXPECT_NE(std::find(board_draws.begin(), board_draws.end(), lone_tile), board_draws.end());
    }
}

TEST_F(Frame, FreshPictureTargetAllInColour) {
    start(42);
    run();
    int target_tiles = 0;
    for (const rec::Call& c : draws(1))
        if (c.x >= 557 && (is_tile_sprite(c.id) || is_grey_tile_sprite(c.id))) {
            ++target_tiles;
            EXPECT_TRUE(is_tile_sprite(c.id)) << c.id;
        }
    EXPECT_EQ(target_tiles, 8);
}
