// The pacer on a simulated display: a fake clock, a fake present that waits
// for the next refresh (or not, where vsync is ignored), a simulated minute.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/pass_pacer.h"

namespace {

using pacing::Time;
using std::chrono::milliseconds;

struct FakeDisplay {
    double hz;
    bool vsync_works;  // a present waits for the next refresh
    Time cost{0};      // what a present takes where it does not wait
    Time now{milliseconds(1000)};

    Time refresh() const { return Time{static_cast<long long>(std::llround(1e9 / hz))}; }
    void present() {
        if (!vsync_works) {
            now += cost;
            return;
        }
        const Time r = refresh();
        now = (now / r + 1) * r;  // the next refresh after now
    }
    pacing::PassPacer::Clock clock() {
        return {[this] { return now; }, [this](Time t) { now = std::max(now, t); }};
    }
};

struct PassTimes {
    std::vector<Time> pass_ends;  // when each pass's flip returned
    double rate(std::size_t from, std::size_t to) const {
        const double seconds = std::chrono::duration<double>(pass_ends[to] - pass_ends[from]).count();
        return static_cast<double>(to - from) / seconds;
    }
    Time shortest(std::size_t from) const {
        Time least = Time::max();
        for (std::size_t i = from + 1; i < pass_ends.size(); ++i) least = std::min(least, pass_ends[i] - pass_ends[i - 1]);
        return least;
    }
};

// `passes` passes of 2 ms work each; pass `stall_at` works `stall` longer.
PassTimes simulate(FakeDisplay& d, double reported_hz, bool vsync_asked, int passes, int stall_at = -1,
             Time stall = Time{0}) {
    pacing::PassPacer pacer(d.clock(), reported_hz, vsync_asked);
    PassTimes run;
    for (int i = 0; i < passes; ++i) {
        d.now += milliseconds(2);
        if (i == stall_at) d.now += stall;
        pacer.present([&] { d.present(); });
        run.pass_ends.push_back(d.now);
    }
    return run;
}

struct Display {
    double hz;
    bool vsync_works;
    double reported_hz;
    Time cost{0};  // of a present that does not wait
};

TEST(PassPacer, SixtyPassesASecondOnEveryDisplay) {
    const std::vector<Display> displays = {
        {60, true, 60},    {59.94, true, 59},  {75, true, 75},   {120, true, 120}, {119.88, true, 119},
        {144, true, 144},  {165, true, 165},   {240, true, 240}, {60, false, 60},  {144, false, 144},
        {60, false, 0},    {60, true, 0},
        // A software rasteriser: vsync claimed, ignored, each present slow.
        {60, false, 0, milliseconds(3)}, {60, false, 0, milliseconds(7)}, {60, false, 60, milliseconds(11)},
    };
    for (const Display& shown : displays) {
        FakeDisplay d{shown.hz, shown.vsync_works, shown.cost};
        const int minute = 3600;
        PassTimes run = simulate(d, shown.reported_hz, true, minute + 60);
        const double rate = run.rate(60, run.pass_ends.size() - 1);
        EXPECT_NEAR(rate, 60.0, 0.6) << shown.hz << " Hz, vsync " << shown.vsync_works;
        EXPECT_GE(run.shortest(20), milliseconds(10)) << shown.hz << " Hz, vsync " << shown.vsync_works;
    }
}

TEST(PassPacer, PresentsOnEveryNthRefreshOfAMultipleOfSixty) {
    for (auto [hz, every] : std::vector<std::pair<double, int>>{{60, 1}, {120, 2}, {180, 3}, {240, 4}}) {
        FakeDisplay d{hz, true};
        pacing::PassPacer pacer(d.clock(), hz, true);
        EXPECT_EQ(pacer.refreshes_per_pass(), every) << hz;
        PassTimes run = simulate(d, hz, true, 200);
        for (std::size_t i = 21; i < run.pass_ends.size(); ++i)
            EXPECT_EQ(run.pass_ends[i] - run.pass_ends[i - 1], d.refresh() * every) << hz << " Hz, pass " << i;
    }
    FakeDisplay odd{144, true};
    EXPECT_TRUE(pacing::PassPacer(odd.clock(), 144, true).on_deadlines());
}

TEST(PassPacer, FallsBackToItsOwnDeadlinesWhereVsyncIsIgnored) {
    FakeDisplay d{60, false};
    pacing::PassPacer pacer(d.clock(), 60, true);
    for (int i = 0; i < 12; ++i) {
        d.now += milliseconds(2);
        pacer.present([&] { d.present(); });
    }
    EXPECT_TRUE(pacer.on_deadlines());
}

TEST(PassPacer, ALongStallIsFollowedByNoBurst) {
    const std::vector<Display> displays = {{60, true, 60}, {120, true, 120}, {144, true, 144}, {60, false, 60},
                                           {240, true, 240}};
    for (const Display& shown : displays) {
        FakeDisplay d{shown.hz, shown.vsync_works};
        // Pass 1000 holds the loop for 300 ms (two click pauses and more);
        // pass 2000 runs 12 ms late, less than one pass.
        pacing::PassPacer pacer(d.clock(), shown.reported_hz, true);
        PassTimes run;
        for (int i = 0; i < 3000; ++i) {
            d.now += milliseconds(2);
            if (i == 1000) d.now += milliseconds(300);
            if (i == 2000) d.now += milliseconds(12);
            pacer.present([&] { d.present(); });
            run.pass_ends.push_back(d.now);
        }
        EXPECT_GE(run.shortest(20), milliseconds(10)) << shown.hz << " Hz";
        EXPECT_NEAR(run.rate(1001, 1999), 60.0, 0.6) << shown.hz << " Hz";
        EXPECT_NEAR(run.rate(2001, 2999), 60.0, 0.6) << shown.hz << " Hz";
    }
}

TEST(PassPacer, APassWithoutPresentStillTakesItsSixtieth) {
    for (const Display& shown : std::vector<Display>{{60, true, 60}, {120, true, 120}, {60, false, 60}}) {
        FakeDisplay d{shown.hz, shown.vsync_works};
        pacing::PassPacer pacer(d.clock(), shown.reported_hz, true);
        PassTimes run;
        for (int i = 0; i < 1200; ++i) {
            d.now += milliseconds(2);
            if (i % 10 == 0)
                pacer.present([&] { d.present(); });
            else
                pacer.pass_without_present();  // nothing changed on screen
            run.pass_ends.push_back(d.now);
        }
        EXPECT_NEAR(run.rate(20, 1199), 60.0, 0.6) << shown.hz << " Hz";
        EXPECT_GE(run.shortest(20), milliseconds(10)) << shown.hz << " Hz";
        EXPECT_EQ(pacer.on_deadlines(), !shown.vsync_works) << "skipped presents were taken for ignored vsync";
    }
}

// The browser's display ticks: one pass at most per tick, 60 a second of
// game time whatever the tick rate.
TEST(PassSchedule, DisplayTicksGiveSixtyPassesASecond) {
    for (double hz : {60.0, 75.0, 120.0, 144.0, 165.0, 240.0}) {
        pacing::PassSchedule schedule(pacing::pass_period / 4, pacing::pass_period);
        int passes = 0;
        const int ticks = static_cast<int>(hz * 60);
        for (int i = 0; i < ticks; ++i) {
            // Timestamps as a browser gives them: milliseconds, a little jitter.
            const double ms = 1000.0 * i / hz + ((i * 7919) % 5) * 0.1;
            passes += schedule.due(Time{static_cast<long long>(ms * 1e6)});
        }
        EXPECT_NEAR(passes / 60.0, 60.0, 0.6) << hz << " Hz";
    }
}

TEST(PassSchedule, AHiddenPageResumesWithoutABurst) {
    pacing::PassSchedule schedule(pacing::pass_period / 4, pacing::pass_period);
    Time t{0};
    for (int i = 0; i < 60; ++i, t += milliseconds(8)) schedule.due(t);
    t += std::chrono::seconds(30);  // the page was hidden
    int passes = 0;
    for (int i = 0; i < 120; ++i, t += milliseconds(8)) passes += schedule.due(t);  // 0.96 s of ticks
    EXPECT_NEAR(passes, 58, 2);
}

}  // namespace
