// Choosing a pivot with the mouse: its markers, their running light, the
// hover highlight and the click.
#include <vector>

#include "game_fixture.h"

using rec::Op;

namespace {

struct Pos {
    int x, y;
    bool operator==(const Pos& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Pos& p) { return os << "(" << p.x << ", " << p.y << ")"; }

}  // namespace

class PivotTest : public GameTest {
protected:
    // The markers drawn in pass n as sprite -> intensity (-1 when not drawn).
    int marker_at(int n, int sprite) {
        auto d = draws(n, sprite);
        return d.empty() ? -1 : d[0].intensity;
    }
    int hover_at(int n) {
        auto d = draws(n, sprite::hover);
        return d.empty() ? -1 : d[0].intensity;
    }
};

// The same ranges hold for x and columns as for y and rows.
TEST_F(PivotTest, MouseToPivot) {
    const int table[][2] = {{0, -1},  {84, 0},  {85, 1},  {154, 1}, {155, 2}, {225, 2}, {226, 3},
                            {295, 3}, {296, 4}, {365, 4}, {366, 5}, {435, 5}, {436, 6}, {718, 10}};
    for (const auto& row : table) {
        mouse(row[0], 200);
        run(2);
        EXPECT_EQ(selection.pivot_col, row[1]) << "x " << row[0];
        EXPECT_EQ(selection.pivot_row, 2);
        mouse(200, row[0]);
        run(2);
        EXPECT_EQ(selection.pivot_row, row[1]) << "y " << row[0];
        EXPECT_EQ(selection.pivot_col, 2);
        // No pivot: no highlight and, a pass later, no markers.
        mouse(row[0], row[0]);
        run(3);
        bool valid = row[1] >= 1 && row[1] <= 5;
        EXPECT_EQ(draws(passes_run(), sprite::hover).size(), valid ? 1u : 0u) << row[0];
        EXPECT_EQ(draws(passes_run(), sprite::marker_right).size(), valid ? 1u : 0u) << row[0];
        EXPECT_EQ(draws(passes_run(), sprite::pointer).size(), 1u);
    }
}

// Where the markers and the highlight stand for every pivot.
TEST_F(PivotTest, MarkerAndHighlightPositions) {
    const int wide_x1[] = {65, 132, 199}, wide_x23[] = {267, 334, 401}, wide_x4[] = {65, 133, 201};
    const int wide_y1[] = {64, 130, 196}, wide_y2[] = {64, 130, 197}, wide_y3[] = {266, 332, 398},
              wide_y4[] = {267, 333, 399};
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r) {
            start(50);
            mouse(pivot_x(c), pivot_x(r));
            run(3);  // sample; pivot and highlight; markers
            std::vector<Pos> want;
            if (c == 3 && r == 3) {
                want = {{65, 64}, {400, 64}, {400, 399}, {65, 399}};
            } else if (c >= 2 && c <= 4 && r >= 2 && r <= 4) {
                want = {{wide_x1[c - 2], wide_y1[r - 2]},
                        {wide_x23[c - 2], wide_y2[r - 2]},
                        {wide_x23[c - 2], wide_y3[r - 2]},
                        {wide_x4[c - 2], wide_y4[r - 2]}};
            } else {
                want = {{67 * c - 2, 67 * r - 3}, {67 * c + 65, 67 * r - 3}, {67 * c + 65, 67 * r + 64},
                        {67 * c - 2, 67 * r + 64}};
            }
            // Marker 1 (right arrow) on the top-left cell, 2 (down), 3
            // (left), 4 (up), drawn in that order.
            std::vector<Pos> got;
            std::vector<int> sprites;
            for (const rec::Call& d : draws(3))
                if (is_marker_sprite(d.id)) {
                    got.push_back({d.x, d.y});
                    sprites.push_back(d.id);
                }
            EXPECT_EQ(got, want) << "pivot " << c << ", " << r;
            EXPECT_EQ(sprites, (std::vector<int>{sprite::marker_right, sprite::marker_down, sprite::marker_left,
                                              sprite::marker_up}));
            auto hover = draws(3, sprite::hover);
            ASSERT_EQ(hover.size(), 1u);
            EXPECT_EQ((Pos{hover[0].x, hover[0].y}), (Pos{67 * c + 25, 67 * r + 23})) << c << ", " << r;
        }
}

// Resting on one pivot: steady markers, then the running light.
TEST_F(PivotTest, SteadyMarkersThenTheRunningLight) {
    rest_on_pivot(2, 1);
    int light = 0;
    for (int n = 0; n < 400 && light == 0; ++n) {
        run();
        const int p = passes_run();
        if (hover_at(p) == 121) {
            light = p;
            break;
        }
        ASSERT_EQ(hover_at(p), 180) << p;
        for (int s : markers) ASSERT_EQ(marker_at(p, s), 215) << p;
    }
    ASSERT_GT(light, 200);
    // The light starts in the pass whose highlight first drops.
    EXPECT_EQ(marker_at(light, sprite::marker_right), 255);
    EXPECT_EQ(marker_at(light, sprite::marker_down), 0);
    EXPECT_EQ(marker_at(light, sprite::marker_left), 0);
    EXPECT_EQ(marker_at(light, sprite::marker_up), 0);
    EXPECT_EQ(selection.dwell_passes, 251);

    run(420);
    // The light runs marker 1, 2, 3, 4 and comes back to 1 after 204 passes.
    auto first_at = [&](int sprite, int level, int from) {
        for (int p = from; p <= passes_run(); ++p)
            if (marker_at(p, sprite) == level) return p - light;
        return -1;
    };
    EXPECT_EQ(first_at(sprite::marker_down, 253, light), 42);
    EXPECT_EQ(first_at(sprite::marker_left, 253, light), 83);
    EXPECT_EQ(first_at(sprite::marker_up, 253, light), 124);
    EXPECT_EQ(first_at(sprite::marker_right, 255, light + 1), 204);
    EXPECT_EQ(first_at(sprite::marker_down, 253, light + 43), 204 + 42);
    EXPECT_EQ(first_at(sprite::marker_right, 255, light + 205), 408);
    // Between its lights a marker rests at 9, fading by 2 a pass.
    EXPECT_EQ(marker_at(light + 1, sprite::marker_right), 253);
    EXPECT_EQ(marker_at(light + 200, sprite::marker_right), 9);
    EXPECT_EQ(marker_at(light + 200, sprite::marker_down), 9);
    for (int p = light; p <= passes_run(); ++p) EXPECT_EQ(hover_at(p), 121) << p;
}

TEST_F(PivotTest, DwellRestartsOnAnotherPivotAndGoesOnOffTheLattice) {
    rest_on_pivot(4, 4);
    run(100);
    const int before = selection.dwell_passes;
    mouse(700, 100);  // on no pivot
    run(50);
    EXPECT_EQ(selection.dwell_passes, before + 50);
    mouse(pivot_x(4), pivot_x(4));
    run(120);  // back to the same pivot: the count goes on past 250
    EXPECT_EQ(hover_at(passes_run()), 121);
    mouse(pivot_x(1), pivot_x(4));
    run(4);  // sample, new pivot, count restarted, steady again
    EXPECT_EQ(selection.dwell_passes, 1);
    EXPECT_EQ(hover_at(passes_run()), 180);
    EXPECT_EQ(marker_at(passes_run(), sprite::marker_right), 215);
}

// A shuffle press hides the markers for the next 20 passes; the 21st
// draws them again.
TEST_F(PivotTest, ShufflePressHidesTheMarkers) {
    start(50);
    rest_on_pivot(2, 2);
    run();
    click(spot::shuffle);
    const int p = passes_run();
    mouse(pivot_x(2), pivot_x(2));
    run(30);
    for (int n = p + 1; n <= p + 20; ++n)
        for (int s : markers) EXPECT_TRUE(draws(n, s).empty()) << "pass after press " << n - p;
    for (int s : markers) EXPECT_EQ(draws(p + 21, s).size(), 1u) << s;
    EXPECT_EQ(marker_at(p + 21, sprite::marker_right), 215);
}

// The click: its sound (with sound on), a pause, the move, a pause; all after
// the flip.
TEST_F(PivotTest, ClickPlaysPausesAndMoves) {
    for (int on : {1, 0}) {
        start(105);
        sounds.sound_on = static_cast<std::uint8_t>(on);
        mouse(pivot_x(1), pivot_x(1), true);
        run(2);
        rec::input().left = false;
        std::vector<Op> after_flip;
        bool flipped = false;
        for (const rec::Call& c : pass_calls(2)) {
            if (c.op == Op::flip) flipped = true;
            else if (flipped && c.op != Op::poll_mouse && c.op != Op::poll_keyboard && c.op != Op::stop &&
                     c.op != Op::keep_game)  // the move kept as it will land, at the pass's end
                after_flip.push_back(c.op);
        }
        const std::vector<Op> want_on = {Op::play, Op::delay, Op::delay}, want_off = {Op::delay, Op::delay};
        EXPECT_EQ(after_flip, on ? want_on : want_off);
        EXPECT_EQ(sounds_in(2), on ? std::vector<int>{sound::rotate} : std::vector<int>{});
        EXPECT_EQ(delays(2), (std::vector<int>{100, 100}));
        EXPECT_EQ(board_now(), emptied(turned(Cells::of(picture_105), 1, 1), 1, 1));
        EXPECT_TRUE(move_running());
    }
}

// Moves can be made before a shuffle, in play and during the celebration.
TEST_F(PivotTest, ClickWorksInEveryGameState) {
    for (int state : {0, 1, 2}) {
        start(105);
        puzzle.game_state = static_cast<GameState>(state);
        celebration.banner_on = 1;
        celebration.banner_intensity = 255;
        mouse(pivot_x(5), pivot_x(2), true);
        run(2);
        EXPECT_TRUE(move_running()) << state;
    }
}

// Return: a release seen on a valid pivot starts a move.
TEST_F(PivotTest, ReturnReleaseStartsAMove) {
    start(105);
    rest_on_pivot(1, 1);
    rec::input().return_down = true;
    run();
    EXPECT_FALSE(move_running());
    rec::input().return_down = false;
    run();
    EXPECT_TRUE(move_running());
    EXPECT_EQ(sounds_in(passes_run()), std::vector<int>{sound::rotate});
    land_move();
    run(3);  // one release, one move
    EXPECT_FALSE(move_running());
}

// A press and release of Return while the pointer is on no pivot is never
// seen.
TEST_F(PivotTest, ReturnOffTheLatticeIsNotSeen) {
    start(105);
    mouse(700, 100);
    run(2);
    rec::input().return_down = true;
    run(2);
    rec::input().return_down = false;
    run(2);
    mouse(pivot_x(1), pivot_x(1));
    run(5);
    EXPECT_FALSE(move_running());
    EXPECT_EQ(board_now(), Cells::of(picture_105));
}

// Return is asked only while the button is up: a release during a move the
// button started is reported once the button is up and the move has landed.
TEST_F(PivotTest, ReturnIsNotAskedWhileTheButtonWorks) {
    start(105);
    rest_on_pivot(1, 1);
    rec::input().return_down = true;
    run();  // seen down
    rec::input().left = true;
    rec::input().return_down = false;
    run();  // the button starts the move; Return is not asked
    ASSERT_TRUE(move_running());
    rec::input().left = false;
    run(7);
    // The landing pass found no move running and asked Return: the release
    // it had not yet heard of starts the second move.
    EXPECT_EQ(sounds_in(passes_run()), std::vector<int>{sound::rotate});
    EXPECT_TRUE(move_running());
    land_move();
    EXPECT_EQ(board_now(), turned(turned(Cells::of(picture_105), 1, 1), 1, 1));
}
