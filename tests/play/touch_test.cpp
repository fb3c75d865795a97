// A finger on a touch screen: no pointer image ever; while it touches, it is
// the pointer with the button down (holding keeps turning); once it lifts,
// it points at nothing: no pivot, no highlight, no markers, even while the
// move it started finishes. A mouse afterwards shows its pointer again.
#include "game_fixture.h"

using rec::Op;

class Touch : public GameTest {
protected:
    void SetUp() override { start(42, 7, true); }

    bool pointer_drawn(int pass) const { return !draws(pass, sprite::pointer).empty(); }
    bool hover_drawn(int pass) const { return !draws(pass, sprite::hover).empty(); }
    int markers_drawn(int pass) const {
        int n = 0;
        for (const rec::Call& c : draws(pass))
            if (is_marker_sprite(c.id)) ++n;
        return n;
    }
    int moves_started() const { return static_cast<int>(rec::of(Op::delay).size()) / 2; }
};

// Before any touch: no pointer image, no pivot.
TEST_F(Touch, NothingPointsBeforeTheFirstTouch) {
    run(5);
    for (int pass = 1; pass <= 5; ++pass) EXPECT_TRUE(draws(pass, sprite::pointer).empty()) << "pass " << pass;
    EXPECT_FALSE(hover_drawn(5));
    EXPECT_EQ(markers_drawn(5), 0);
}

// A tap: press and release before the next sample, the finger coming down
// where nothing was before.
TEST_F(Touch, ATapTurnsThePivotOnceAndLeavesNothingBehind) {
    const Cells before = board_now();
    mouse(pivot_x(2), pivot_x(2));
    rec::tap_left();
    const int first = passes_run() + 1;
    run(3);
    // The sample after the tap shows where the finger came down: the pivot
    // is chosen there (its highlight), the next sample presses and the move
    // starts; the frame after it shows the move's markers (the finger was
    // still down at that sample).
    EXPECT_TRUE(hover_drawn(first + 1));
    EXPECT_EQ(moves_started(), 1);
    EXPECT_EQ(markers_drawn(first + 2), 4);
    // From the sample that finds the finger lifted: nothing points anywhere,
    // though the tiles still slide.
    ASSERT_TRUE(move_running());
    run();
    EXPECT_FALSE(hover_drawn(passes_run()));
    EXPECT_EQ(markers_drawn(passes_run()), 0) << "markers while the lifted finger's move runs";
    land_move();
    run(5);
    EXPECT_EQ(board_now(), turned(before, 2, 2));
    EXPECT_EQ(moves_started(), 1);
    EXPECT_FALSE(pivot_is_valid(selection.pivot_col, selection.pivot_row));
    EXPECT_FALSE(hover_drawn(passes_run()));
    EXPECT_EQ(markers_drawn(passes_run()), 0);
    for (int pass = first; pass <= passes_run(); ++pass) EXPECT_FALSE(pointer_drawn(pass)) << "pass " << pass;
}

// Tapping one pivot again and again turns it each time: each touch points
// before it presses, though the finger lifted on that very spot.
TEST_F(Touch, EveryTapOnOnePivotTurnsIt) {
    const Cells before = board_now();
    mouse(pivot_x(4), pivot_x(2));
    for (int tap = 0; tap < 4; ++tap) {
        rec::tap_left();
        run(3);
        land_move();
        run(3);
    }
    EXPECT_EQ(moves_started(), 4);
    EXPECT_EQ(board_now(), before) << "four turns of one pivot bring the board back";
}

// Holding the finger on a pivot turns it again and again, as a held button
// does; lifting it stops the turning after the move that runs.
TEST_F(Touch, HoldingKeepsTurningAndLiftingStops) {
    mouse(pivot_x(3), pivot_x(4));
    run();
    mouse(pivot_x(3), pivot_x(4), true);
    run(60);
    const int held = moves_started();
    EXPECT_GE(held, 3);
    for (int pass = 1; pass <= passes_run(); ++pass) EXPECT_FALSE(pointer_drawn(pass)) << "pass " << pass;
    EXPECT_GT(markers_drawn(passes_run()), 0) << "a finger that touches points at its pivot";
    rec::input().left = false;
    run(60);
    EXPECT_EQ(moves_started(), held);
    EXPECT_EQ(markers_drawn(passes_run()), 0);
    EXPECT_FALSE(hover_drawn(passes_run()));
}

// The mouse after a touch: its pointer is drawn again, and it points.
TEST_F(Touch, AMouseAfterwardsShowsItsPointerAgain) {
    mouse(pivot_x(2), pivot_x(3));
    rec::tap_left();
    run(3);
    land_move();
    run();
    ASSERT_FALSE(pointer_drawn(passes_run()));
    rec::input().finger = false;
    mouse(pivot_x(5), pivot_x(5));
    run(3);  // sampled, the pivot chosen, its markers drawn
    ASSERT_EQ(draws(passes_run(), sprite::pointer).size(), 1u);
    EXPECT_EQ(draws(passes_run(), sprite::pointer)[0].x, pivot_x(5));
    EXPECT_TRUE(hover_drawn(passes_run()));
    EXPECT_EQ(markers_drawn(passes_run()), 4);
}
