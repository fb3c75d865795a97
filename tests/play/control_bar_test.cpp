// The control bar: hit boxes, latched and immediate buttons, their sounds,
// and the shuffle burst.
#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"

using rec::Op;

namespace {

struct Latched {
    const char* name;
    spot::Point at;
    int acts_after;     // passes after the press
    int repeat;         // passes between actions while held
    int sound;
    int normal, pressed;  // images
    int image_x;
};

const Latched latched[] = {
    {"shuffle", spot::shuffle, 13, 16, sound::shuffle, sprite::shuffle, sprite::shuffle_pressed, 72},
    {"restart", spot::restart, 13, 16, sound::restart, sprite::restart, sprite::restart_pressed, 177},
    {"random", spot::random, 13, 16, sound::random, sprite::random, sprite::random_pressed, 282},
    {"next field", spot::next, 10, 13, sound::tick, sprite::next, sprite::next_pressed, 567},
    {"level", spot::level, 10, 13, sound::tick, sprite::level, sprite::level_pressed, 885},
};

}  // namespace

class ControlBarTest : public GameTest {
protected:
    // The image a button shows in pass n (the one drawn at its x on the bar).
    int image_at(int n, int x) {
        for (const rec::Call& c : draws(n))
            if (c.x == x && c.y == 516) return c.id;
        return -1;
    }
};

// One pass of the button, then nothing: the action comes 13 passes later
// (10 for next field and level), the pressed image shows meanwhile.
TEST_F(ControlBarTest, SinglePressActsOnceLater) {
    for (const Latched& b : latched) {
        start(50);
        run(2);
        click(b.at);
        const int p = passes_run();
        mouse(700, 100);
        run(40);
        for (int n = p; n <= p + 40; ++n) {
            std::vector<int> want = n == p + b.acts_after ? std::vector<int>{b.sound} : std::vector<int>{};
            EXPECT_EQ(effects(n), want) << b.name << ", pass after press " << n - p;
        }
        const int shows = b.acts_after + 2;  // pressed until the latch clears
        EXPECT_EQ(image_at(p, b.image_x), b.normal) << b.name;
        for (int n = p + 1; n <= p + shows; ++n) EXPECT_EQ(image_at(n, b.image_x), b.pressed) << b.name << n - p;
        EXPECT_EQ(image_at(p + shows + 1, b.image_x), b.normal) << b.name;
    }
}

// Held without a break: an action every 16 passes (13 for next and level).
TEST_F(ControlBarTest, HeldButtonRepeats) {
    for (const Latched& b : latched) {
        start(50);
        run(2);
        press(b.at);
        const int first = passes_run() + 1;  // the first pass held
        run(60);
        std::vector<int> acted;
        for (int n = first; n <= passes_run(); ++n)
            if (!effects(n).empty()) acted.push_back(n - first);
        std::vector<int> want;
        for (int a = b.acts_after; a < 60; a += b.repeat) want.push_back(a);
        EXPECT_EQ(acted, want) << b.name;
    }
}

// A second click while the latch runs does not act again.
TEST_F(ControlBarTest, PressDuringTheLatchIsIgnored) {
    start(50);
    click(spot::level);
    run(3);
    click(spot::level);
    run(30);
    EXPECT_EQ(puzzle.difficulty, 2);
}

// Hit boxes, inclusive as the bar is drawn: every corner hits, one pixel
// further out misses.
TEST_F(ControlBarTest, HitBoxBounds) {
    struct Box {
        const char* name;
        int left, right, top, bottom;
        std::function<bool()> was_hit;  // after one pass with the button down
    };
    const Box boxes[] = {
        {"close", 985, 1013, 11, 38, [] { return false; }},
        {"shuffle", 74, 137, 518, 580, [] { return control_bar.shuffle.pressed == 1; }},
        {"restart", 180, 242, 518, 580, [] { return control_bar.restart.pressed == 1; }},
        {"random", 284, 347, 518, 580, [] { return control_bar.random.pressed == 1; }},
        {"sound", 389, 451, 518, 580, [] { return sounds.sound_on == 0; }},
        {"next field", 569, 632, 518, 580, [] { return control_bar.next.pressed == 1; }},
        {"differences", 779, 842, 518, 580, [] { return board_view.target_full == 1; }},
        {"level", 886, 954, 518, 580, [] { return control_bar.level.pressed == 1; }},
    };
    for (const Box& b : boxes) {
        const int in_x[] = {b.left, b.right, b.left, b.right};
        const int in_y[] = {b.top, b.top, b.bottom, b.bottom};
        for (int i = 0; i < 4; ++i) {
            start(50);
            press(in_x[i], in_y[i]);
            const bool went_on = run();
            const bool hit = std::string(b.name) == "close" ? !went_on : b.was_hit();
            EXPECT_TRUE(hit) << b.name << " at " << in_x[i] << ", " << in_y[i];
        }
        const int out_x[] = {b.left - 1, b.right + 1, (b.left + b.right) / 2, (b.left + b.right) / 2};
        const int out_y[] = {(b.top + b.bottom) / 2, (b.top + b.bottom) / 2, b.top - 1, b.bottom + 1};
        for (int i = 0; i < 4; ++i) {
            start(50);
            press(out_x[i], out_y[i]);
            const bool went_on = run();
            const bool hit = std::string(b.name) == "close" ? !went_on : b.was_hit();
            EXPECT_FALSE(hit) << b.name << " at " << out_x[i] << ", " << out_y[i];
        }
    }
}

// The field plate and the gaps between the buttons do nothing.
TEST_F(ControlBarTest, FieldPlateAndGapsDoNothing) {
    for (spot::Point p : {spot::field, spot::Point{160, 550}, spot::Point{500, 550}, spot::Point{865, 550}}) {
        start(50);
        mouse(p, true);
        run(30);
        EXPECT_TRUE(rec::of(Op::play).empty()) << p.x;
        EXPECT_TRUE(rec::of(Op::delay).empty()) << p.x;
        EXPECT_EQ(control_bar.shuffle.pressed + control_bar.restart.pressed + control_bar.random.pressed + control_bar.next.pressed + control_bar.level.pressed, 0);
        EXPECT_EQ(puzzle.puzzle_number, 50);
        EXPECT_EQ(puzzle.difficulty, 1);
        EXPECT_EQ(board_view.target_full, 0);
        EXPECT_EQ(sounds.sound_on, 1);
    }
}

// Every button's sound with sound on and off: only the sound and close
// buttons' click sounds while sound is off.
TEST_F(ControlBarTest, ButtonSounds) {
    struct Case {
        spot::Point at;
        int with_sound;
        bool always;
    };
    const Case cases[] = {{spot::shuffle, sound::shuffle, false}, {spot::restart, sound::restart, false},
                          {spot::random, sound::random, false},   {spot::next, sound::tick, false},
                          {spot::differences, sound::tick, false}, {spot::level, sound::tick, false},
                          {spot::sound, sound::click, true},      {spot::close, sound::click, true}};
    for (const Case& k : cases)
        for (int on : {1, 0}) {
            start(50);
            run(40);  // past the start of the music
            sounds.sound_on = static_cast<std::uint8_t>(on);
            click(k.at);
            mouse(700, 100);
            run(20);
            std::vector<int> heard;
            for (const rec::Call& c : rec::of(Op::play))
                if (c.id != sound::music) heard.push_back(c.id);
            std::vector<int> want;
            if (on || k.always) want.push_back(k.with_sound);
            EXPECT_EQ(heard, want) << "button at x " << k.at.x << ", sound_on " << on;
        }
}

TEST_F(ControlBarTest, NextFieldWrapsAndLoadsThePicture) {
    start(105);
    click(spot::next);
    run(10);
    EXPECT_EQ(puzzle.puzzle_number, 1);
    EXPECT_EQ(board_now(), Cells::of(picture_1));
    EXPECT_EQ(target_now(), Cells::of(picture_1));
    run(2);  // the latch clears
    click(spot::next);
    run(10);
    EXPECT_EQ(puzzle.puzzle_number, 2);
}

TEST_F(ControlBarTest, LevelWrapsAndShowsAtOnce) {
    start(50);
    puzzle.difficulty = 9;
    click(spot::level);
    const int p = passes_run();
    run(11);
    EXPECT_EQ(puzzle.difficulty, 1);
    EXPECT_EQ(draws(p + 10, sprite::level_digit(9)).size(), 1u);
    EXPECT_EQ(draws(p + 11, sprite::level_digit(1)).size(), 1u);
}

// Random draws over the whole catalogue and loads that picture unshuffled.
TEST_F(ControlBarTest, RandomLoadsADrawnPicture) {
    start(50);
    rec::script_random({42});
    click(spot::random);
    run(13);
    auto draws_asked = rec::of(Op::random);
    ASSERT_FALSE(draws_asked.empty());
    EXPECT_EQ(draws_asked.back().min, 1);
    EXPECT_EQ(draws_asked.back().max, 105);
    EXPECT_EQ(puzzle.puzzle_number, 42);
    EXPECT_EQ(board_now(), Cells::of(picture_42));
    EXPECT_EQ(puzzle.game_state, GameState::not_in_play);
}

// Restart brings back the picture as loaded, from a shuffled game.
TEST_F(ControlBarTest, RestartUnshufflesAndEndsPlay) {
    start(105, 3);
    click(spot::shuffle);
    run(14);
    ASSERT_EQ(puzzle.game_state, GameState::in_play);
    ASSERT_FALSE(board_now() == Cells::of(picture_105));
    click(spot::restart);
    run(14);
    EXPECT_EQ(board_now(), Cells::of(picture_105));
    EXPECT_EQ(puzzle.game_state, GameState::not_in_play);
    EXPECT_EQ(puzzle.puzzle_number, 105);
}

// Differences toggles in every pass it is held, between two pauses.
TEST_F(ControlBarTest, DifferencesTogglesEveryPassHeld) {
    start(50);
    press(spot::differences);
    const int o = passes_run();
    for (int n = 1; n <= 4; ++n) {
        run();
        EXPECT_EQ(board_view.target_full, n % 2) << n;
        EXPECT_EQ(delays(o + n), (std::vector<int>{90, 90}));
        EXPECT_EQ(sounds_in(o + n), std::vector<int>{sound::tick});
    }
    // The image follows the mode a pass later.
    EXPECT_EQ(image_at(o + 2, 777), sprite::differences_full);
    EXPECT_EQ(image_at(o + 3, 777), sprite::differences);
}

TEST_F(ControlBarTest, SoundButtonTogglesBetweenPauses) {
    start(50);
    press(spot::sound);
    const int o = passes_run();
    run(3);
    EXPECT_EQ(sounds.sound_on, 0);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(sounds_in(o + n), std::vector<int>{sound::click});
        EXPECT_EQ(delays(o + n), (std::vector<int>{90, 90}));
    }
    EXPECT_EQ(image_at(o + 2, 387), sprite::sound_off);
    EXPECT_EQ(image_at(o + 3, 387), sprite::sound_on);
}

// The close button: its click, 11 ms, and the end, whatever else is held.
TEST_F(ControlBarTest, CloseButtonEndsTheGame) {
    for (int on : {1, 0}) {
        start(50);
        sounds.sound_on = static_cast<std::uint8_t>(on);
        run(2);
        press(spot::close);
        EXPECT_FALSE(run());
        const int n = passes_run();
        EXPECT_EQ(sounds_in(n), std::vector<int>{sound::click});
        EXPECT_EQ(delays(n), std::vector<int>{11});
        const auto calls = pass_calls(n);
        // Nothing after the pause but the player's own end: the game the
        // device kept is forgotten.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2].op, Op::delay) << "nothing after the pause";
        EXPECT_EQ(calls.back().op, Op::forget_game);
        EXPECT_EQ(pass_count, passes_run() - 1) << "the closing pass is not counted";
    }
}

// When two latches complete in one pass, shuffle acts before next field:
// the new picture ends up shown unshuffled.
TEST_F(ControlBarTest, SameAfterLatchesActInHandlingOrder) {
    start(50, 5);
    click(spot::shuffle);
    const int p = passes_run();
    mouse(700, 100);
    run(1);
    click(spot::next);  // pressed 3 passes later (the pointer's way there is one), acts 10 after
    mouse(700, 100);
    run(15);
    EXPECT_EQ(sounds_in(p + 13), (std::vector<int>{sound::shuffle, sound::tick}));
    EXPECT_EQ(puzzle.puzzle_number, 51);
    EXPECT_EQ(board_now(), target_now());
    EXPECT_EQ(puzzle.game_state, GameState::not_in_play);
}

// Next field, then shuffle a few passes later: the new picture, shuffled.
TEST_F(ControlBarTest, NextThenShuffle) {
    start(50, 5);
    click(spot::next);
    mouse(700, 100);
    run(2);
    click(spot::shuffle);
    mouse(700, 100);
    run(20);
    EXPECT_EQ(puzzle.puzzle_number, 51);
    EXPECT_EQ(puzzle.game_state, GameState::in_play);
    EXPECT_FALSE(board_now() == target_now());
    EXPECT_EQ(board_now().tiles(), target_now().tiles());
}

// The burst: nothing for three passes, then the 24 images three passes
// each, all at (-109, -30).
TEST_F(ControlBarTest, ShuffleBurst) {
    start(50);
    run(2);
    click(spot::shuffle);
    const int p = passes_run();
    mouse(700, 100);
    run(80);
    auto burst = [&](int n) {
        std::vector<rec::Call> out;
        for (const rec::Call& c : draws(n))
            if (is_burst_sprite(c.id)) out.push_back(c);
        return out;
    };
    for (int n = p; n <= p + 3; ++n) EXPECT_TRUE(burst(n).empty()) << n - p;
    for (int n = p + 4; n <= p + 75; ++n) {
        auto b = burst(n);
        ASSERT_EQ(b.size(), 1u) << n - p;
        EXPECT_EQ(b[0].id, sprite::burst(1 + (n - p - 4) / 3)) << n - p;
        EXPECT_EQ(b[0].x, -109);
        EXPECT_EQ(b[0].y, -30);
        EXPECT_EQ(b[0].intensity, 255);
    }
    for (int n = p + 76; n <= p + 80; ++n) EXPECT_TRUE(burst(n).empty()) << n - p;
    // Pressed again after it has ended, it starts from the beginning.
    click(spot::shuffle);
    const int q = passes_run();
    run(6);
    EXPECT_TRUE(burst(q + 3).empty());
    ASSERT_EQ(burst(q + 4).size(), 1u);
    EXPECT_EQ(burst(q + 4)[0].id, sprite::burst(1));
}
