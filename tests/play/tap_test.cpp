// Input as real hardware delivers it, through the layer's sampler: taps
// whose press and release fall between two samples, and a press that comes
// with a jump of the pointer.
#include "game_fixture.h"

using rec::Op;

class Taps : public GameTest {
protected:
    int moves_started() const { return static_cast<int>(rec::of(Op::delay).size()) / 2; }
};

TEST_F(Taps, ATapOnAPivotTurnsItOnce) {
    const Cells before = board_now();
    rest_on_pivot(2, 3);
    rec::tap_left();
    run(60);
    EXPECT_EQ(moves_started(), 1);
    EXPECT_EQ(board_now(), turned(before, 2, 3));
}

TEST_F(Taps, ATapOfReturnOnAPivotTurnsItOnce) {
    const Cells before = board_now();
    rest_on_pivot(4, 4);
    rec::tap_return();
    run(60);
    EXPECT_EQ(moves_started(), 1);
    EXPECT_EQ(board_now(), turned(before, 4, 4));
}

TEST_F(Taps, EachTapOnTheLevelButtonStepsItOnce) {
    mouse(spot::level);
    run(2);
    for (int tap = 0; tap < 5; ++tap) {
        rec::tap_left();
        run(20);  // the button takes a new press 12 passes after the last
    }
    EXPECT_EQ(puzzle.difficulty, 6);
}

// From a rest on one pivot, the pointer jumps to another and presses in the
// same instant (a touch screen): the pivot under the press turns.
TEST_F(Taps, APressThatComesWithAJumpTurnsThePivotWhereItLands) {
    const Cells before = board_now();
    ASSERT_NE(turned(before, 1, 1), turned(before, 5, 5)) << "pick a picture where the two turns differ";
    rest_on_pivot(1, 1);
    mouse(pivot_x(5), pivot_x(5), true);
    run();
    rec::input().left = false;
    run(60);
    EXPECT_EQ(moves_started(), 1);
    EXPECT_EQ(board_now(), turned(before, 5, 5));
}
