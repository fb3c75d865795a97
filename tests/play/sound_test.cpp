// The music's life and the sound switch.
#include <vector>

#include "game_fixture.h"

using rec::Op;

class Sound : public GameTest {
protected:
    int music_starts() {
        int n = 0;
        for (const rec::Call& c : rec::of(Op::play)) n += c.id == sound::music;
        return n;
    }
    bool stopped_in(int n) {
        for (const rec::Call& c : pass_calls(n, Op::stop))
            if (c.id == sound::music) return true;
        return false;
    }
};

// Once, at the head of the 36th pass, before the frame is drawn.
TEST_F(Sound, MusicStartsOnceInThe36thPass) {
    run(400);
    EXPECT_EQ(music_starts(), 1);
    std::vector<Op> head;
    for (const rec::Call& c : pass_calls(36)) {
        if (c.op == Op::clear_screen) break;
        head.push_back(c.op);
    }
    EXPECT_EQ(head, (std::vector<Op>{Op::next_event, Op::play}));
    EXPECT_EQ(pass_calls(36, Op::play)[0].id, sound::music);
    EXPECT_TRUE(rec::of(Op::stop).empty());
}

// Switched off: stopped in every pass from the next one on; switched on
// again: neither stopped nor started again.
TEST_F(Sound, OffStopsTheMusicEveryPassAndOnNeverRestartsIt) {
    run(50);
    click(spot::sound);
    const int off = passes_run();
    ASSERT_EQ(sounds.sound_on, 0);
    mouse(700, 100);
    run(30);
    EXPECT_FALSE(stopped_in(off));
    for (int n = off + 1; n <= off + 30; ++n) EXPECT_TRUE(stopped_in(n)) << n;
    click(spot::sound);
    const int on = passes_run();
    ASSERT_EQ(sounds.sound_on, 1);
    mouse(700, 100);
    run(100);
    for (int n = on + 1; n <= passes_run(); ++n) EXPECT_FALSE(stopped_in(n)) << n;
    EXPECT_EQ(music_starts(), 1);
    // Only the music is ever stopped.
    for (const rec::Call& c : rec::of(Op::stop)) EXPECT_EQ(c.id, sound::music);
}

// Switched off before the 36th pass: the music starts and stops in that
// pass, and stays silent after sound comes back on.
TEST_F(Sound, OffBeforeTheMusicStarts) {
    run(10);
    click(spot::sound);
    mouse(700, 100);
    run(30);
    ASSERT_GE(passes_run(), 36);
    std::vector<int> music;  // +1 start, -1 stop, in order
    for (const rec::Call& c : pass_calls(36))
        if ((c.op == Op::play || c.op == Op::stop) && c.id == sound::music) music.push_back(c.op == Op::play ? 1 : -1);
    EXPECT_EQ(music, (std::vector<int>{1, -1}));
    click(spot::sound);
    mouse(700, 100);
    run(100);
    EXPECT_EQ(music_starts(), 1);
}

// With sound off a move's click is silent; back on, effects sound again.
TEST_F(Sound, EffectsFollowTheSwitch) {
    start(105);
    click(spot::sound);
    mouse(pivot_x(1), pivot_x(1), true);
    run(2);
    ASSERT_TRUE(move_running());
    EXPECT_TRUE(effects(passes_run()).empty());
    rec::input().left = false;
    land_move();
    mouse(700, 100);  // off the pivot before the button goes down
    run(2);
    click(spot::sound);
    EXPECT_EQ(effects(passes_run()), std::vector<int>{sound::click});
    mouse(pivot_x(1), pivot_x(1), true);
    run(2);
    ASSERT_TRUE(move_running());
    EXPECT_EQ(effects(passes_run()), std::vector<int>{sound::rotate});
}
