// Start-up, the frame loop and its ending.
#include <tuple>
#include <vector>

#include "version.h"
#include "game_fixture.h"
#include "play/pivot.h"
#include "play/sound.h"
#include "shell/embedded.h"

using rec::Op;

namespace {

// The order in which the images are registered, the pointer first.
std::vector<int> registration_order() {
    namespace s = sprite;
    std::vector<int> ids = {s::pointer,          s::background,     s::board_panel,   s::target_panel,
                            s::close,            s::bar_left,       s::bar_right,     s::arrow,
                            s::random,           s::shuffle,        s::next,          s::restart,
                            s::sound_on,         s::differences,    s::field,         s::random_pressed,
                            s::shuffle_pressed,  s::next_pressed,   s::restart_pressed, s::sound_off,
                            s::differences_full, s::level,          s::level_pressed, s::hover,
                            s::heart};
    for (int i = s::rising_heart_first; i <= s::rising_heart_last; ++i) ids.push_back(s::rising_heart(i));
    for (int id : markers) ids.push_back(id);  // right, down, left, up
    for (int i = s::burst_first; i <= s::burst_last; ++i) ids.push_back(s::burst(i));
    for (int i = s::tile_first; i <= s::tile_last; ++i) ids.push_back(s::tile(i));
    for (int i = s::grey_tile_first; i <= s::grey_tile_last; ++i) ids.push_back(s::grey_tile(i));
    ids.push_back(s::banner);
    for (int i = s::digit_first; i <= s::digit_last; ++i) ids.push_back(s::digit(i));
    for (int i = s::level_digit_first; i <= s::level_digit_last; ++i) ids.push_back(s::level_digit(i));
    // After all of the landscape screen's: the portrait screen's own images.
    for (int id : {s::portrait_background, s::portrait_target_panel, s::portrait_close, s::portrait_bar_top,
                   s::portrait_bar_bottom})
        ids.push_back(id);
    for (int i = s::small_tile_first; i <= s::small_tile_last; ++i) ids.push_back(s::small_tile(i));
    for (int i = s::small_grey_tile_first; i <= s::small_grey_tile_last; ++i) ids.push_back(s::small_grey_tile(i));
    // Then the wide screen's.
    for (int id : {s::wide_background, s::wide_close, s::wide_bar_top, s::wide_bar_bottom}) ids.push_back(id);
    return ids;
}

}  // namespace

class Loop : public GameTest {};

TEST_F(Loop, SetUpOpensTheWindowThenRegistersEverythingInOrder) {
    std::vector<rec::Call> calls = rec::calls();
    // The first picture is the first random draw, over 1..105.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, Op::random);
    EXPECT_EQ(calls[0].min, 1);
    EXPECT_EQ(calls[0].max, 105);
    // Then the device is asked for a game it kept (none here), still
    // before the window opens; the set-up follows.
    EXPECT_EQ(calls[1].op, Op::kept_game);
    calls.erase(calls.begin() + 1);
    EXPECT_EQ(calls[1].op, Op::open_window);
    EXPECT_EQ(calls[1].x, 1024);
    EXPECT_EQ(calls[1].y, 719);
    EXPECT_EQ(rec::window_title(), " Quarvel " QUARVEL_VERSION);  // the leading blank is part of it
    EXPECT_EQ(calls[2].op, Op::window_on_top);
    EXPECT_EQ(calls[3].op, Op::open_screen);
    EXPECT_EQ(calls[3].x, 1024);
    EXPECT_EQ(calls[3].y, 719);

    std::vector<int> sprites;
    std::vector<Op> rest;
    for (std::size_t i = 4; i < calls.size(); ++i) {
        const rec::Call& c = calls[i];
        if (c.op == Op::zoom_sprite) continue;  // the pointer's and the half-size tiles', checked here
        if (c.op == Op::load_sprite || c.op == Op::copy_sprite) {
            sprites.push_back(c.id);
            if (is_rising_heart_sprite(c.id)) {
                EXPECT_EQ(c.op, Op::copy_sprite) << c.id;
                EXPECT_EQ(c.x, sprite::heart) << c.id;
            } else if (is_level_digit_sprite(c.id)) {
                EXPECT_EQ(c.op, Op::copy_sprite) << c.id;
                EXPECT_EQ(c.x, sprite::digit(c.id - sprite::level_digit_base)) << c.id;  // the digits 1..9 again
            } else if (in_range(c.id, sprite::small_tile, sprite::small_tile_first, sprite::small_tile_last)) {
                EXPECT_EQ(c.op, Op::copy_sprite) << c.id;
                EXPECT_EQ(c.x, sprite::tile(c.id - sprite::small_tile_base)) << c.id;
                EXPECT_EQ(rec::sprite_size(c.id), std::make_pair(36, 36)) << "drawn at half size";
            } else if (in_range(c.id, sprite::small_grey_tile, sprite::small_grey_tile_first, sprite::small_grey_tile_last)) {
                EXPECT_EQ(c.op, Op::copy_sprite) << c.id;
                EXPECT_EQ(c.x, sprite::grey_tile(c.id - sprite::small_grey_tile_base)) << c.id;
                EXPECT_EQ(rec::sprite_size(c.id), std::make_pair(36, 36)) << "drawn at half size";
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
    EXPECT_EQ(calls[5].id, sprite::pointer);
    EXPECT_EQ(calls[5].x, 24);
    EXPECT_EQ(calls[5].y, 24);
    EXPECT_EQ(rec::sprite_size(sprite::pointer), std::make_pair(24, 24));
    EXPECT_EQ(calls[6].op, Op::place_mouse);
    EXPECT_EQ(calls[6].x, 500);
    EXPECT_EQ(calls[6].y, 150);

    // After every image: the sounds, then their volumes, in the same order.
    using SoundCall = std::tuple<Op, int, int>;  // the call, the sound, the volume (Op::volume only)
    std::vector<SoundCall> sound_calls;
    std::size_t last_sprite = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == Op::load_sprite || calls[i].op == Op::copy_sprite) last_sprite = i;
        if (calls[i].op == Op::load_sound) {
            EXPECT_GT(i, last_sprite);
            sound_calls.push_back({Op::load_sound, calls[i].id, 0});
        }
        if (calls[i].op == Op::volume) sound_calls.push_back({Op::volume, calls[i].id, calls[i].x});
    }
    namespace s = sound;
    const std::vector<SoundCall> want = {
        {Op::load_sound, s::rotate, 0}, {Op::load_sound, s::shuffle, 0}, {Op::load_sound, s::restart, 0},
        {Op::load_sound, s::tick, 0},   {Op::load_sound, s::random, 0},  {Op::load_sound, s::click, 0},
        {Op::load_sound, s::solved, 0}, {Op::load_sound, s::music, 0},   {Op::volume, s::rotate, 50},
        {Op::volume, s::shuffle, 60},   {Op::volume, s::restart, 60},    {Op::volume, s::tick, 40},
        {Op::volume, s::random, 8},     {Op::volume, s::click, 100},     {Op::volume, s::solved, 50},
        {Op::volume, s::music, 45}};
    EXPECT_EQ(sound_calls, want);
    // The music goes over whole, with its byte length.
    EXPECT_EQ(rec::sound_bytes(sound::music), embedded_sound(sound::music).size);
    EXPECT_GT(rec::sound_bytes(sound::music), 0u);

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
    auto pointer = draws(1, sprite::pointer);
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].x, 0);
    EXPECT_EQ(pointer[0].y, 0);
    EXPECT_EQ(pointer[0].intensity, 255);
    EXPECT_TRUE(draws(1, sprite::hover).empty());
    for (int id : markers) EXPECT_TRUE(draws(1, id).empty());
    // From the first sample on, the pointer stands where it was placed.
    run();
    pointer = draws(2, sprite::pointer);
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].x, 500);
    EXPECT_EQ(pointer[0].y, 150);
    // With no solve and no button yet, no heart and no banner.
    for (const rec::Call& c : rec::of(Op::draw)) EXPECT_FALSE(c.id == sprite::banner || c.id >= sprite::heart) << c.id;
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
