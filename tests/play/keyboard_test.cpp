// Playing without a mouse: the arrow keys and a gamepad walk the pointer
// over the pivots and along the control bar; Return, Space or the pad's
// south button held there is the held left button. And the pointer away
// from the window: nothing of it shows.
#include <vector>

#include "game_fixture.h"

using rec::Op;

namespace {

struct At {
    int x, y;
    bool operator==(const At& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const At& p) { return os << "(" << p.x << ", " << p.y << ")"; }

// Where the keys put the pointer: a pivot's lattice point (where its four
// tiles meet), a button's centre.
At pivot(int c, int r) { return {67 * c + 61, 67 * r + 61}; }
const At shuffle{105, 549}, restart{211, 549}, random_button{315, 549}, sound_button{420, 549},
    next_field{600, 549}, differences{810, 549}, level{920, 549};

}  // namespace

class Keys : public GameTest {
protected:
    // A tap of `key` (MM_KEY_...) and the pass that sees it.
    void tap(int key) {
        rec::tap_key(key);
        run();
    }
    static At pointer() { return {selection.mouse_x, selection.mouse_y}; }
    // The pointer image in the last pass, or (-1, -1) when none was drawn.
    At pointer_drawn() const {
        const auto d = draws(passes_run(), sprite::pointer);
        return d.empty() ? At{-1, -1} : At{d[0].x, d[0].y};
    }
    int moves_started() const { return static_cast<int>(rec::of(Op::delay).size()) / 2; }
    // Turns at the pivot under the pointer with a tap of Return, and lets
    // the move land.
    void turn_with_return() {
        tap(MM_KEY_RETURN);
        ASSERT_TRUE(move_running());
        land_move();
    }
};

TEST_F(Keys, TheFirstArrowGoesToTheCentrePivotAndTheSystemPointerFollows) {
    run(2);
    ASSERT_EQ(pointer(), (At{500, 150})) << "the pointer starts on no pivot and no button";
    tap(MM_KEY_LEFT);
    EXPECT_EQ(pointer(), pivot(3, 3)) << "whichever arrow it is";
    const auto placed = rec::of(Op::place_mouse);
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ((At{placed.back().x, placed.back().y}), pivot(3, 3)) << "the layer is asked to move the pointer";
    run(2);
    EXPECT_EQ(pointer_drawn(), pivot(3, 3));
    EXPECT_EQ(selection.pivot_col, 3);
    EXPECT_EQ(selection.pivot_row, 3);
    EXPECT_EQ(draws(passes_run(), sprite::hover).size(), 1u);
}

// Every pivot and every button of the bar, by the arrows alone: the pointer
// goes one pivot at a time and stops at the board's edges; Down from the
// bottom row goes to the nearest button; Left and Right walk the bar's
// seven buttons, stepping over the field plate, and stop at its ends; Up
// goes back to the nearest pivot of the bottom row.
TEST_F(Keys, EveryPivotAndButtonIsReachable) {
    tap(MM_KEY_UP);
    ASSERT_EQ(pointer(), pivot(3, 3));
    struct Step {
        int key;
        At to;
    };
    std::vector<Step> steps = {
        {MM_KEY_UP, pivot(3, 2)}, {MM_KEY_UP, pivot(3, 1)}, {MM_KEY_UP, pivot(3, 1)},
        {MM_KEY_LEFT, pivot(2, 1)}, {MM_KEY_LEFT, pivot(1, 1)}, {MM_KEY_LEFT, pivot(1, 1)},
    };
    // Row by row, there and back.
    for (int r = 1; r <= 5; ++r) {
        const bool rightwards = r % 2 == 1;
        for (int i = 1; i < 5; ++i) {
            const int c = rightwards ? 1 + i : 5 - i;
            steps.push_back({rightwards ? MM_KEY_RIGHT : MM_KEY_LEFT, pivot(c, r)});
        }
        steps.push_back({rightwards ? MM_KEY_RIGHT : MM_KEY_LEFT, pivot(rightwards ? 5 : 1, r)});
        if (r < 5) steps.push_back({MM_KEY_DOWN, pivot(rightwards ? 5 : 1, r + 1)});
    }
    // Row 5 ends on (5, 5): down to SOUND, the nearest button; the bar.
    const std::vector<Step> bar = {
        {MM_KEY_DOWN, sound_button}, {MM_KEY_DOWN, sound_button},  {MM_KEY_RIGHT, next_field},
        {MM_KEY_RIGHT, differences}, {MM_KEY_RIGHT, level},        {MM_KEY_RIGHT, level},
        {MM_KEY_UP, pivot(5, 5)},    {MM_KEY_LEFT, pivot(4, 5)},   {MM_KEY_LEFT, pivot(3, 5)},
        {MM_KEY_DOWN, restart},      {MM_KEY_LEFT, shuffle},       {MM_KEY_LEFT, shuffle},
        {MM_KEY_UP, pivot(1, 5)},    {MM_KEY_RIGHT, pivot(2, 5)},  {MM_KEY_DOWN, restart},
        {MM_KEY_RIGHT, random_button}, {MM_KEY_UP, pivot(4, 5)},   {MM_KEY_DOWN, random_button},
        {MM_KEY_RIGHT, sound_button},  {MM_KEY_RIGHT, next_field}, {MM_KEY_UP, pivot(5, 5)},
    };
    steps.insert(steps.end(), bar.begin(), bar.end());

    std::vector<At> pivots_seen, buttons_seen;
    for (const Step& s : steps) {
        tap(s.key);
        ASSERT_EQ(pointer(), s.to) << "after pass " << passes_run();
        run();
        EXPECT_EQ(pointer_drawn(), s.to) << "the pointer is drawn where the keys put it";
        const bool on_bar = s.to.y == 549;
        auto& seen = on_bar ? buttons_seen : pivots_seen;
        if (std::find(seen.begin(), seen.end(), s.to) == seen.end()) seen.push_back(s.to);
        if (!on_bar) {
            EXPECT_EQ(selection.pivot_col, (s.to.x - 61) / 67);
            EXPECT_EQ(selection.pivot_row, (s.to.y - 61) / 67);
        }
    }
    EXPECT_EQ(pivots_seen.size(), 25u);
    EXPECT_EQ(buttons_seen.size(), 7u);
}

// Return held where the keys put the pointer is the held left button: at a
// pivot it turns and, held, turns again as each move lands, like the
// mouse's button.
TEST_F(Keys, ReturnHeldAtAPivotTurnsLikeTheHeldButton) {
    start(105);
    const Cells before = board_now();
    tap(MM_KEY_RIGHT);
    tap(MM_KEY_UP);  // (3, 2): a wide turn
    tap(MM_KEY_LEFT);  // (2, 2)
    run(2);
    rec::input().return_down = true;
    run();
    EXPECT_TRUE(move_running()) << "the move starts in the pass that sees Return down";
    EXPECT_EQ(effects(passes_run()), std::vector<int>{sound::rotate});
    const int first = passes_run();
    while (moves_started() < 2 && passes_run() < first + 40) run();
    EXPECT_EQ(passes_run(), first + 21) << "held, it turns again in the pass where the wide move lands";
    rec::input().return_down = false;
    run(60);
    EXPECT_EQ(moves_started(), 2);
    EXPECT_EQ(board_now(), turned(turned(before, 2, 2), 2, 2));
}

// Space and a gamepad's south button are Return.
TEST_F(Keys, SpaceAndThePadsSouthButtonAreReturn) {
    tap(MM_KEY_DOWN);  // (3, 3)
    run(2);
    rec::tap_key(MM_KEY_SPACE);
    run(60);
    EXPECT_EQ(moves_started(), 1);
    rec::input().pad_south = true;
    run();
    EXPECT_EQ(moves_started(), 2);
    rec::input().pad_south = false;
    run(60);
    EXPECT_EQ(moves_started(), 2);
}

// On a button Return held presses it, under the same latches as the mouse:
// a tap acts once, later; held, a latched button acts again only when its
// latch has run out.
TEST_F(Keys, ReturnOnTheBarPressesUnderTheLatches) {
    for (int key : {MM_KEY_DOWN, MM_KEY_DOWN, MM_KEY_DOWN, MM_KEY_DOWN})  // (3,3) (3,4) (3,5) RESTART
        tap(key);
    for (int i = 0; i < 5; ++i) tap(MM_KEY_RIGHT);
    ASSERT_EQ(pointer(), level);
    run();
    tap(MM_KEY_RETURN);
    const int press = passes_run();
    run(20);
    EXPECT_EQ(puzzle.difficulty, 2);
    EXPECT_EQ(effects(press + 10), std::vector<int>{sound::tick}) << "the level acts 10 passes after the press";

    rec::input().return_down = true;
    run(26);
    rec::input().return_down = false;
    run(20);
    EXPECT_EQ(puzzle.difficulty, 4) << "held for 26 passes: acts, then again 13 passes later";

    tap(MM_KEY_LEFT);  // DIFFERENCES: an immediate switch
    ASSERT_EQ(pointer(), differences);
    run();
    tap(MM_KEY_RETURN);
    EXPECT_TRUE(board_view.target_full);
    EXPECT_EQ(delays(passes_run()), (std::vector<int>{90, 90}));
}

// A move of the mouse takes the pointer back at once: Return is no longer
// the held button there, and turns the pivot under the mouse once per
// release, as always.
TEST_F(Keys, AMouseMoveTakesOver) {
    tap(MM_KEY_UP);  // (3, 3)
    run(2);
    ASSERT_TRUE(keyboard_cursor.placed);
    mouse(pivot_x(1), pivot_x(4));
    run(2);
    EXPECT_FALSE(keyboard_cursor.placed);
    EXPECT_EQ(selection.pivot_col, 1);
    EXPECT_EQ(selection.pivot_row, 4);
    rec::input().return_down = true;
    run(3);
    EXPECT_EQ(moves_started(), 0) << "Return held under the mouse does not turn";
    rec::input().return_down = false;
    run(40);
    EXPECT_EQ(moves_started(), 1) << "its release turns once";

    // A pixel's move is the echo of the layer moving the system pointer: the
    // keys keep the pointer.
    tap(MM_KEY_RIGHT);
    ASSERT_EQ(pointer(), pivot(2, 4));
    mouse(pivot(2, 4).x + 1, pivot(2, 4).y - 1);
    run(2);
    EXPECT_TRUE(keyboard_cursor.placed);
    EXPECT_EQ(pointer(), pivot(2, 4));
}

// A whole game at level 1 with the keyboard alone: to SHUFFLE and press it,
// find the turn the shuffle made, go there, turn three times, and the
// celebration follows.
TEST_F(Keys, AWholeGameWithTheKeyboardAlone) {
    for (std::uint32_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        start(105, seed);
        run(2);
        for (int key : {MM_KEY_DOWN, MM_KEY_DOWN, MM_KEY_DOWN, MM_KEY_DOWN, MM_KEY_LEFT}) tap(key);
        ASSERT_EQ(pointer(), shuffle);
        tap(MM_KEY_RETURN);
        const int press = passes_run();
        run(14);
        ASSERT_EQ(puzzle.game_state, GameState::in_play);
        ASSERT_EQ(effects(press + 13), std::vector<int>{sound::shuffle});

        // As a player would, find on the board the turn that undoes it.
        const Cells picture = Cells::of(picture_105);
        ASSERT_FALSE(board_now() == picture);
        int tc = 0, tr = 0;
        for (int c = 1; c <= 5 && !tc; ++c)
            for (int r = 1; r <= 5 && !tc; ++r)
                if (turned(picture, c, r) == board_now()) tc = c, tr = r;
        ASSERT_NE(tc, 0) << "one turn at level 1";

        // Up from SHUFFLE to (1, 5), then across and up to the pivot.
        tap(MM_KEY_UP);
        ASSERT_EQ(pointer(), pivot(1, 5));
        for (int c = 1; c < tc; ++c) tap(MM_KEY_RIGHT);
        for (int r = 5; r > tr; --r) tap(MM_KEY_UP);
        ASSERT_EQ(pointer(), pivot(tc, tr));
        run();
        turn_with_return();
        turn_with_return();
        EXPECT_EQ(puzzle.game_state, GameState::in_play);
        tap(MM_KEY_RETURN);
        land_move();
        const int solved = passes_run();
        EXPECT_EQ(board_now(), picture);
        EXPECT_EQ(puzzle.game_state, GameState::solved);
        EXPECT_EQ(effects(solved), std::vector<int>{sound::solved});
        run(2);
        EXPECT_EQ(draws(passes_run(), sprite::banner).size(), 1u) << "CONGRATULATIONS";
        EXPECT_EQ(draws(passes_run(), sprite::rising_heart(1)).size(), 1u);
    }
}

// A gamepad: the D-pad and the stick move like the arrows, with a repeat
// while held; the south button turns and presses; unplugged, it lets go.
TEST_F(Keys, AGamepadPlaysToo) {
    start(105);
    const Cells before = board_now();
    rec::input().pad_down = true;
    run();
    EXPECT_EQ(pointer(), pivot(3, 3));
    run(23);
    EXPECT_EQ(pointer(), pivot(3, 3)) << "no repeat before 24 passes";
    run();
    EXPECT_EQ(pointer(), pivot(3, 4)) << "the D-pad held repeats";
    run(6);
    EXPECT_EQ(pointer(), pivot(3, 5));
    rec::input().pad_down = false;
    run(30);
    EXPECT_EQ(pointer(), pivot(3, 5));

    // The stick, pushed left past half way, held: (2, 5), then the repeat.
    rec::input().stick_x = -0.8;
    rec::input().stick_y = 0.1;
    run();
    EXPECT_EQ(pointer(), pivot(2, 5));
    run(24);
    EXPECT_EQ(pointer(), pivot(1, 5));
    rec::input().stick_x = -0.4;  // still held: above 0.35
    run(6);
    EXPECT_EQ(pointer(), pivot(1, 5)) << "at the edge it stays";
    rec::input().stick_x = 0;
    rec::input().stick_y = -0.9;
    run();
    EXPECT_EQ(pointer(), pivot(1, 4));
    rec::input().stick_y = 0;
    run(2);

    // The south button held turns (1, 4) until the pad is unplugged.
    rec::input().pad_south = true;
    run();
    ASSERT_TRUE(move_running());
    for (int i = 0; i < 40 && moves_started() < 2; ++i) run();
    ASSERT_EQ(moves_started(), 2) << "held, it turns again";
    rec::pads_gone();
    run(40);
    EXPECT_EQ(moves_started(), 2);
    EXPECT_EQ(board_now(), turned(turned(before, 1, 4), 1, 4));

    // Down to the bar and LEVEL with the D-pad, pressed with the south button.
    for (int i = 0; i < 2; ++i) {
        rec::input().pad_down = true;
        run();
        rec::input().pad_down = false;
        run();
    }
    ASSERT_EQ(pointer(), shuffle);
    for (int i = 0; i < 6; ++i) {
        rec::input().pad_right = true;
        run();
        rec::input().pad_right = false;
        run();
    }
    ASSERT_EQ(pointer(), level);
    rec::input().pad_south = true;
    run();
    rec::input().pad_south = false;
    run(15);
    EXPECT_EQ(puzzle.difficulty, 2);
}

// The pointer away from the window: no pointer image, no pivot, no
// highlight, no markers; back, it shows where it came in.
TEST_F(Keys, ThePointerAwayShowsNothing) {
    rest_on_pivot(2, 4);
    run();
    ASSERT_EQ(draws(passes_run(), sprite::hover).size(), 1u);
    ASSERT_EQ(draws(passes_run(), sprite::marker_right).size(), 1u);
    rec::input().away = true;
    run(3);
    const int p = passes_run();
    EXPECT_TRUE(draws(p, sprite::pointer).empty());
    EXPECT_TRUE(draws(p, sprite::hover).empty());
    for (int m : markers) EXPECT_TRUE(draws(p, m).empty());
    EXPECT_FALSE(pivot_is_valid(selection.pivot_col, selection.pivot_row));

    // Return released while it is away turns nothing.
    rec::tap_return();
    run(30);
    EXPECT_EQ(moves_started(), 0);

    // Back in the window.
    rec::input().away = false;
    mouse(pivot_x(4), pivot_x(1));
    run(3);
    EXPECT_EQ(pointer_drawn(), (At{pivot_x(4), pivot_x(1)}));
    EXPECT_EQ(draws(passes_run(), sprite::hover).size(), 1u);

    // Away, then an arrow: the keys bring the pointer back, to the centre.
    rec::input().away = true;
    run(2);
    tap(MM_KEY_RIGHT);
    EXPECT_EQ(pointer(), pivot(3, 3));
    run();
    EXPECT_EQ(pointer_drawn(), pivot(3, 3));
}

// The pointer leaving while tiles slide: as with a lifted finger, the
// markers and the pointer go at once, and the move lands as it would have.
TEST_F(Keys, AwayDuringAMoveTheMarkersGoAndTheMoveLands) {
    const Cells before = board_now();
    rest_on_pivot(1, 1);
    rec::tap_left();
    run();
    ASSERT_TRUE(move_running());
    rec::input().away = true;
    run(2);
    EXPECT_TRUE(draws(passes_run(), sprite::marker_right).empty());
    EXPECT_TRUE(draws(passes_run(), sprite::pointer).empty());
    land_move();
    EXPECT_EQ(board_now(), turned(before, 1, 1));
}

// An arrow and Return typed within one pass: Return turns the pivot the
// arrow went to, not the one it left.
TEST_F(Keys, ReturnRightAfterAnArrowTurnsWhereItWent) {
    start(105);
    const Cells before = board_now();
    ASSERT_NE(turned(before, 1, 1), turned(before, 2, 1)) << "a picture where the two turns differ";
    for (int key : {MM_KEY_UP, MM_KEY_UP, MM_KEY_UP, MM_KEY_LEFT, MM_KEY_LEFT}) tap(key);
    ASSERT_EQ(pointer(), pivot(1, 1));
    run(2);
    rec::tap_key(MM_KEY_RIGHT);
    rec::tap_key(MM_KEY_RETURN);
    run(60);
    EXPECT_EQ(moves_started(), 1);
    EXPECT_EQ(board_now(), turned(before, 2, 1));
}
