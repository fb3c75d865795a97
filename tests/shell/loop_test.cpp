// Start-up, the frame loop and its ending.
#include <vector>

#include "game_fixture.h"
#include "play/pivot.h"
#include "play/sound.h"
#include "shell/embedded.h"

using rec::Op;

namespace {

// The order in which the images are registered, the pointer first.
std::vector<int> registration_order() {
    std::vector<int> ids = {101, 103, 104, 105, 106, 107, 108, 124, 109, 111, 113, 115, 117, 119, 121,
                            110, 112, 114, 116, 118, 120, 122, 123, 102};
    for (int id = 5000; id <= 5015; ++id) ids.push_back(id);
    for (int id : {129, 126, 128, 127}) ids.push_back(id);
    for (int id = 130; id <= 153; ++id) ids.push_back(id);
    for (int id = 173; id <= 288; ++id) ids.push_back(id);
    ids.push_back(125);
    for (int id = 154; id <= 172; ++id) ids.push_back(id);
    return ids;
}

}  // namespace

class Loop : public GameTest {};

TEST_F(Loop, SetUpOpensTheWindowThenRegistersEverythingInOrder) {
    const auto& calls = rec::calls();
    // The first picture is the first random draw, over 1..105.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, Op::random);
    EXPECT_EQ(calls[0].min, 1);
    EXPECT_EQ(calls[0].max, 105);
    EXPECT_EQ(calls[1].op, Op::open_window);
    EXPECT_EQ(calls[1].x, 1024);
    EXPECT_EQ(calls[1].y, 719);
    EXPECT_EQ(rec::window_title(), " Quarvel 1.0");
    EXPECT_EQ(calls[2].op, Op::window_on_top);
    EXPECT_EQ(calls[3].op, Op::open_screen);
    EXPECT_EQ(calls[3].x, 1024);
    EXPECT_EQ(calls[3].y, 719);

    std::vector<int> sprites;
    std::vector<Op> rest;
    for (std::size_t i = 4; i < calls.size(); ++i) {
        const rec::Call& c = calls[i];
        if (c.op == Op::load_sprite || c.op == Op::copy_sprite) {
            sprites.push_back(c.id);
            if (c.id >= 5001 && c.id <= 5015) {
                EXPECT_EQ(c.op, Op::copy_sprite) << c.id;
                EXPECT_EQ(c.x, 5000) << c.id;
            } else if (c.id >= 164 && c.id <= 172) {
                EXPECT_EQ(c.op, Op::copy_sprite) << c.id;
                EXPECT_EQ(c.x, c.id - 9) << c.id;  // the digits 1..9 again
            } else {
                EXPECT_EQ(c.op, Op::load_sprite) << c.id;
            }
        } else {
            rest.push_back(c.op);
        }
    }
    EXPECT_EQ(sprites, registration_order());

    // The pointer is zoomed and the mouse placed before the other images.
    ASSERT_GE(calls.size(), 7u);
    EXPECT_EQ(calls[4].op, Op::load_sprite);
    EXPECT_EQ(calls[5].op, Op::zoom_sprite);
    EXPECT_EQ(calls[5].id, 101);
    EXPECT_EQ(calls[5].x, 24);
    EXPECT_EQ(calls[5].y, 24);
    EXPECT_EQ(rec::sprite_size(101), std::make_pair(24, 24));
    EXPECT_EQ(calls[6].op, Op::place_mouse);
    EXPECT_EQ(calls[6].x, 500);
    EXPECT_EQ(calls[6].y, 150);

    // After every image: the sounds 1..8, then their volumes 1..8.
    std::vector<std::pair<Op, int>> sound_calls;
    std::size_t last_sprite = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == Op::load_sprite || calls[i].op == Op::copy_sprite) last_sprite = i;
        if (calls[i].op == Op::load_sound) {
            EXPECT_GT(i, last_sprite);
            sound_calls.push_back({Op::load_sound, calls[i].id});
        }
        if (calls[i].op == Op::volume) sound_calls.push_back({Op::volume, calls[i].id * 1000 + calls[i].x});
    }
    const std::vector<std::pair<Op, int>> want = {
        {Op::load_sound, 1}, {Op::load_sound, 2}, {Op::load_sound, 3}, {Op::load_sound, 4},
        {Op::load_sound, 5}, {Op::load_sound, 6}, {Op::load_sound, 7}, {Op::load_sound, 8},
        {Op::volume, 1050},  {Op::volume, 2060},  {Op::volume, 3060},  {Op::volume, 4040},
        {Op::volume, 5008},  {Op::volume, 6100},  {Op::volume, 7050},  {Op::volume, 8045}};
    EXPECT_EQ(sound_calls, want);
    // The music goes over whole, with its byte length.
    EXPECT_EQ(rec::sound_bytes(8), embedded_sound(8).size);
    EXPECT_GT(rec::sound_bytes(8), 0u);

    // Nothing is drawn before the first pass.
    EXPECT_TRUE(rec::of(Op::draw).empty());
    EXPECT_TRUE(rec::of(Op::clear_screen).empty());
}

TEST_F(Loop, NoWindowMeansNoGame) {
    rec::reset();
    rec::fail_window(true);
    reset_game_variables();
    set_start_values();
    EXPECT_FALSE(setup_game());
    EXPECT_TRUE(rec::of(Op::load_sprite).empty());
    EXPECT_TRUE(rec::of(Op::load_sound).empty());
}

TEST_F(Loop, StartValues) {
    EXPECT_EQ(puzzle.puzzle_number, 1);
    EXPECT_EQ(board_now(), Cells::of(picture_1));
    EXPECT_EQ(target_now(), Cells::of(picture_1));
    EXPECT_EQ(puzzle.difficulty, 1);
    EXPECT_EQ(sounds.sound_on, 1);
    EXPECT_EQ(board_view.target_full, 0);
    EXPECT_EQ(board_view.board_intensity, 255);
    EXPECT_EQ(puzzle.game_state, GameState::not_in_play);
    EXPECT_EQ(control_bar.shuffle_anim_x, -109);
    EXPECT_EQ(control_bar.shuffle_anim_y, -30);
    EXPECT_EQ(pass_count, 0);
}

// One pass: event, (music), clear, the frame, flip, mouse, keyboard, and
// then the handlers.
TEST_F(Loop, OnePassInOrder) {
    ASSERT_TRUE(run());
    std::vector<Op> ops;
    for (const rec::Call& c : pass_calls(1))
        if (c.op != Op::draw) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<Op>{Op::next_event, Op::clear_screen, Op::flip, Op::poll_mouse, Op::poll_keyboard}));
    EXPECT_EQ(pass_calls(1, Op::clear_screen)[0].id, 0);  // black
}

TEST_F(Loop, FirstPassDrawsThePointerAtTheOriginAndNoPivot) {
    run();
    auto pointer = draws(1, 101);
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].x, 0);
    EXPECT_EQ(pointer[0].y, 0);
    EXPECT_EQ(pointer[0].intensity, 255);
    EXPECT_TRUE(draws(1, 102).empty());
    for (int id = 126; id <= 129; ++id) EXPECT_TRUE(draws(1, id).empty());
    // From the first sample on, the pointer stands where it was placed.
    run();
    pointer = draws(2, 101);
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].x, 500);
    EXPECT_EQ(pointer[0].y, 150);
    // With no solve and no button yet, no heart and no banner.
    for (const rec::Call& c : rec::of(Op::draw)) EXPECT_FALSE(c.id == 125 || c.id >= 5000) << c.id;
}

TEST_F(Loop, OneEventAPassAndCloseEndsThePassAtOnce) {
    rec::queue_event(MM_EVENT_OTHER);
    rec::queue_event(MM_EVENT_OTHER);
    rec::queue_event(MM_EVENT_CLOSE);
    EXPECT_TRUE(run());
    EXPECT_TRUE(run());
    EXPECT_FALSE(run());
    for (int n = 1; n <= 3; ++n) ASSERT_EQ(pass_calls(n, Op::next_event).size(), 1u) << n;
    EXPECT_EQ(pass_calls(1, Op::next_event)[0].id, MM_EVENT_OTHER);
    EXPECT_EQ(pass_calls(2, Op::next_event)[0].id, MM_EVENT_OTHER);
    // The closing pass does nothing after fetching the event.
    EXPECT_EQ(pass_calls(3).size(), 1u);
    EXPECT_EQ(pass_count, 2);
}

TEST_F(Loop, CloseDuringAMoveEndsWithoutFinishingIt) {
    start(105);
    mouse(pivot_x(3), pivot_x(3), true);  // the corner: 34 passes
    run(3);
    rec::input().left = false;
    ASSERT_TRUE(move_running());
    rec::queue_event(MM_EVENT_CLOSE);
    EXPECT_FALSE(run());
    EXPECT_EQ(pass_calls(passes_run()).size(), 1u);
    EXPECT_TRUE(move_running());
}

TEST_F(Loop, FrameCountCountsEveryPassAndIsNeverReset) {
    for (int n = 1; n <= 5; ++n) {
        run();
        EXPECT_EQ(pass_count, n);
    }
    click(spot::restart);
    run(20);  // the restart acts, loading the picture again
    EXPECT_EQ(pass_count, passes_run());
    EXPECT_GT(pass_count, 25);
}

// Switching away from the window while holding the button on a pivot: the
// pointer's place holds, but the press does not go on turning tiles.
TEST_F(GameTest, LosingTheFocusLetsGoOfTheButton) {
    mouse(pivot_x(1), pivot_x(1), true);
    run(2);  // the pivot is found, then a move starts
    ASSERT_EQ(rec::of(rec::Op::delay).size(), 2u);
    rec::input().focus = false;
    rec::input().mouse_x = 900;
    run(60);
    EXPECT_EQ(rec::of(rec::Op::delay).size(), 2u) << "no further move while the window has no focus";
    EXPECT_EQ(selection.mouse_x, pivot_x(1)) << "the position holds";
}
