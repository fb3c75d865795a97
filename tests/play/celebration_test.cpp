// The celebration of a solve: hearts rising from below the window and the
// congratulations banner.
#include <climits>
#include <vector>

#include "game_fixture.h"

using rec::Op;

class CelebrationTest : public GameTest {
protected:
    // A solve in the next pass: in play with the board as loaded.
    void solve_now() {
        puzzle.game_state = GameState::in_play;
        run();
        ASSERT_EQ(puzzle.game_state, GameState::solved);
    }
    int banner_in(int n) {
        auto d = draws(n, sprite::banner);
        return d.empty() ? -1 : d[0].intensity;
    }
    struct Heart {
        int x, y, speed;
    };
    static std::vector<Heart> hearts() {
        std::vector<Heart> h;
        for (int i = 1; i <= 15; ++i) h.push_back({celebration.heart_x[i], celebration.heart_y[i], celebration.heart_speed[i]});
        return h;
    }
};

// A solve with sound off does everything but play its sound.
TEST_F(CelebrationTest, SolveWithSoundOff) {
    start(50);
    sounds.sound_on = 0;
    solve_now();
    EXPECT_TRUE(effects(1).empty());
    EXPECT_EQ(celebration.banner_on, 1);
    EXPECT_EQ(celebration.hearts_active, 1);
    run();
    EXPECT_EQ(banner_in(2), 255);
    EXPECT_EQ(draws(2, sprite::rising_heart(15)).size(), 1u);
}

// A game-starting button before any solve makes the hearts active, but
// every unlaunched heart stands off the screen.
TEST_F(CelebrationTest, HeartsBeforeTheFirstSolveShowNothing) {
    start(50);
    click(spot::restart);
    mouse(700, 100);
    run(13);
    ASSERT_EQ(celebration.hearts_active, 2);
    run();
    std::vector<rec::Call> h;
    for (const rec::Call& c : draws(passes_run()))
        if (is_rising_heart_sprite(c.id)) h.push_back(c);
    ASSERT_EQ(h.size(), 15u);
    for (std::size_t i = 0; i < h.size(); ++i) {
        EXPECT_EQ(h[i].id, sprite::rising_heart(1 + static_cast<int>(i)));
        EXPECT_EQ(h[i].x, -200);
        EXPECT_EQ(h[i].y, 0);
    }
    EXPECT_TRUE(draws(passes_run(), sprite::banner).empty());
}

// Game-starting buttons during the banner: restart, random and next field
// end it when they act; shuffle ends it by leaving the solved state. The
// banner still shows until the action, and the hearts rise on.
TEST_F(CelebrationTest, ButtonsDuringTheBanner) {
    struct Case {
        spot::Point at;
        int acts_after;
        bool clears_banner;
    };
    for (const Case& k : {Case{spot::shuffle, 13, false}, Case{spot::restart, 13, true},
                          Case{spot::random, 13, true}, Case{spot::next, 10, true}}) {
        start(50);
        solve_now();
        run(5);
        click(k.at);
        const int p = passes_run();
        mouse(700, 100);
        run(k.acts_after + 2);
        const int a = p + k.acts_after;
        EXPECT_EQ(banner_in(a), 255) << k.at.x;
        EXPECT_EQ(banner_in(a + 1), -1) << k.at.x;
        EXPECT_EQ(puzzle.game_state, k.clears_banner ? GameState::not_in_play : GameState::in_play);
        if (k.clears_banner) {
            EXPECT_EQ(celebration.banner_on, 0);
            EXPECT_EQ(celebration.banner_passes, 0);
            EXPECT_EQ(celebration.banner_intensity, 0);
        } else {
            EXPECT_EQ(celebration.banner_on, 1);
            EXPECT_EQ(celebration.banner_intensity, 255);
        }
        // Hearts keep rising: pass a + 2 draws them one step above a + 1.
        EXPECT_EQ(celebration.hearts_active, 2);
        for (int i = 1; i <= 15; ++i) {
            auto before = draws(a + 1, sprite::rising_heart(i)), after = draws(a + 2, sprite::rising_heart(i));
            ASSERT_EQ(before.size(), 1u);
            ASSERT_EQ(after.size(), 1u);
            EXPECT_EQ(after[0].y, before[0].y - celebration.heart_speed[i]);
            EXPECT_EQ(after[0].x, before[0].x);
        }
    }
}

// Turning the board away and back during the banner starts no second
// celebration; the banner runs on.
TEST_F(CelebrationTest, NoSecondCelebrationWhileSolved) {
    start(105);
    solve_now();
    mouse(pivot_x(1), pivot_x(5), true);
    run(40);  // four quad turns and more: the board passes through the picture
    rec::input().left = false;
    land_move();
    for (int n = 2; n <= passes_run(); ++n) EXPECT_EQ(banner_in(n), 255) << n;
    for (int n = 2; n <= passes_run(); ++n)
        for (int id : effects(n)) EXPECT_NE(id, sound::solved) << "pass " << n;
    EXPECT_EQ(celebration.banner_passes, passes_run() - 1);
}

// A new solve while hearts are in the air sends all fifteen below the
// screen again and restarts the banner.
TEST_F(CelebrationTest, SolvingAgainRelaunches) {
    start(50);
    solve_now();
    run(900);
    ASSERT_LT(celebration.banner_intensity, 255);
    solve_now();
    EXPECT_EQ(celebration.banner_intensity, 255);
    EXPECT_EQ(celebration.banner_passes, 0);
    for (const Heart& h : hearts()) {
        EXPECT_GE(h.y, 750);
        EXPECT_LE(h.y, 1400);
    }
    run();
    EXPECT_EQ(banner_in(passes_run()), 255);
}

// Hearts far above the screen rest there: their heights never wrap round
// to below the screen.
TEST_F(CelebrationTest, HeartsThatLeftTheScreenNeverComeBack) {
    start(50);
    solve_now();
    std::vector<int> last(16, INT_MAX);
    for (int n = 0; n < 3000; ++n) {
        run();
        for (int i = 1; i <= 15; ++i) {
            auto d = draws(passes_run(), sprite::rising_heart(i));
            ASSERT_EQ(d.size(), 1u);
            ASSERT_LE(d[0].y, last[i]) << "heart " << i << " moved down";
            last[i] = d[0].y;
        }
    }
    for (int i = 1; i <= 15; ++i) EXPECT_LT(last[i], -24) << "heart " << i << " still on screen";
    // Even from the very top of the coordinate range.
    for (int i = 1; i <= 15; ++i) {
        celebration.heart_y[i] = INT_MIN + 1;
        celebration.heart_speed[i] = 3;
    }
    run(5);
    for (int i = 1; i <= 15; ++i) {
        auto d = draws(passes_run(), sprite::rising_heart(i));
        ASSERT_EQ(d.size(), 1u);
        EXPECT_LT(d[0].y, -24) << "heart " << i;
    }
}
