// Pacing shared by every implementation of the layer: the game counts every
// duration in passes and was made for 60 passes a second, so it gets 60
// passes a second whatever the display's refresh rate.
//
// PassSchedule is the clock-driven part: absolute deadlines 1/60 s apart, so
// the long-run rate does not drift; a pass that comes late re-anchors the
// deadlines instead of making the next passes hurry to catch up.
//
// PassPacer is the desktop's present loop on top of it, driven by a clock
// and a present it is given:
//   - vsync at 59..61 Hz: every present waits for the next refresh;
//   - vsync at a multiple of 60 (119..121, 179..181, 239..241 Hz): present on
//     every 2nd, 3rd or 4th refresh, by sleeping until half a refresh before
//     the one wanted;
//   - anything else (75, 144, 165 Hz, no vsync, a present that does not wait
//     after all): the schedule's deadlines.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>

namespace pacing {

using Time = std::chrono::nanoseconds;  // since any fixed origin
constexpr Time pass_period{16'666'667};  // 1/60 s

class PassSchedule {
public:
    // `early`: a tick this much before the deadline still counts (display
    // ticks jitter). `late`: lateness beyond this re-anchors the deadlines.
    PassSchedule(Time early, Time late) : early_(early), late_(late) {}

    // The browser's display tick: true when a pass is due at `now` (at most
    // one pass per tick).
    bool due(Time now) {
        if (!started_) {
            anchor(now);
            return true;
        }
        if (now < next_ - early_) return false;
        if (now - next_ > late_) {
            anchor(now);  // a stall (or a hidden page): start afresh, no burst
        } else {
            next_ += pass_period;
        }
        return true;
    }

    // The desktop: the time the next pass should start, given that the
    // current one is ready at `now`; the caller sleeps until then.
    Time wait_until(Time now) {
        if (!started_) {
            anchor(now);
            return now;
        }
        Time at = next_;
        if (now - next_ > late_) {
            anchor(now);
            return now;
        }
        next_ += pass_period;
        return at;
    }

    void restart() { started_ = false; }
    // Deadlines from now on, the first one pass after `t`.
    void start_from(Time t) { anchor(t); }

private:
    void anchor(Time now) {
        started_ = true;
        next_ = now + pass_period;
    }

    Time early_, late_;
    Time next_{0};
    bool started_ = false;
};

class PassPacer {
public:
    struct Clock {
        std::function<Time()> now;
        std::function<void(Time)> sleep_until;
    };

    // `refresh_hz`: the display's rate, 0 when unknown (taken as 60).
    // `vsync`: whether presents were asked to wait for the refresh.
    PassPacer(Clock clock, double refresh_hz, bool vsync) : clock_(std::move(clock)) {
        if (refresh_hz <= 0) refresh_hz = 60;
        refresh_ = Time{static_cast<std::int64_t>(std::llround(1e9 / refresh_hz))};
        const int every = static_cast<int>(std::lround(refresh_hz / 60.0));
        const double multiple = 60.0 * every;
        if (vsync && every >= 1 && std::fabs(refresh_hz - multiple) <= every) every_ = every;
    }

    // Once per pass: presents the frame with `present` and returns when the
    // next pass may begin.
    void present(const std::function<void()>& present) {
        if (on_deadlines()) {
            present();
            clock_.sleep_until(schedule_.wait_until(clock_.now()));
            return;
        }
        // Under vsync: arrive half a refresh before the refresh wanted, so
        // that the present waits for exactly that one.
        const Time target = last_pass_ + pass_refreshes() - refresh_ / 2;
        const bool early = started_ && clock_.now() < target;
        if (early) clock_.sleep_until(target);
        const Time before = clock_.now();
        present();
        Time after = clock_.now();
        // A present that does not wait means vsync is not holding (software
        // renderers, some drivers, a virtual display). The clock makes up
        // for it; ten in a row decide it for good, and the pacer keeps its
        // own deadlines from then on.
        if (early) {
            const bool quick = after - before < refresh_ / 4;
            quick_presents_ = quick ? quick_presents_ + 1 : 0;
            if (quick) {
                clock_.sleep_until(last_pass_ + pass_refreshes());
                after = clock_.now();
            }
        }
        if (started_ && !after_skip_) watch_rate(after - last_pass_);
        last_pass_ = after;
        started_ = true;
        after_skip_ = false;
        if (quick_presents_ >= 10 || rate_off_) {
            every_ = 0;
            schedule_.start_from(last_pass_);
        }
    }

    // Once per pass instead of present() when there is nothing new to show:
    // the pass still takes its 1/60 s, by the clock, and under vsync it
    // keeps in step with the refreshes for the next present.
    void pass_without_present() {
        const Time now = clock_.now();
        if (on_deadlines()) {
            clock_.sleep_until(schedule_.wait_until(now));
            return;
        }
        if (!started_) {
            last_pass_ = now;
            started_ = true;
            return;
        }
        last_pass_ += pass_refreshes();
        if (last_pass_ < now) last_pass_ += (now - last_pass_ + refresh_ - Time{1}) / refresh_ * refresh_;
        clock_.sleep_until(last_pass_);
        after_skip_ = true;
    }

    // For the report and the tests: whether the pacer keeps its own
    // deadlines, and after how many refreshes it presents under vsync.
    bool on_deadlines() const { return every_ == 0; }
    int refreshes_per_pass() const { return every_; }

private:
    Time pass_refreshes() const { return refresh_ * every_; }

    // The other sign that vsync is not holding: presents that take their
    // time without waiting for the refresh (a software rasteriser), so that
    // passes come at some other rate. Over each second of ordinary passes
    // (stalls left out) the mean must be within 1% of the pass it should be.
    void watch_rate(Time pass) {
        const Time wanted = pass_refreshes();
        if (pass > wanted * 3 / 2) return;  // a stall: a click's pauses
        rate_sum_ += pass;
        if (++rate_count_ < 60) return;
        const Time mean = rate_sum_ / rate_count_;
        rate_off_ = mean < wanted - wanted / 100 || mean > wanted + wanted / 100;
        rate_sum_ = Time{0};
        rate_count_ = 0;
    }

    Clock clock_;
    int every_ = 0;  // refreshes per pass under vsync; 0: by deadlines
    Time refresh_{pass_period};
    Time last_pass_{0};
    bool started_ = false;
    int quick_presents_ = 0;
    bool after_skip_ = false;  // the last pass presented nothing
    Time rate_sum_{0};
    int rate_count_ = 0;
    bool rate_off_ = false;
    // A pass up to 6 ms late (oversleeping, a slow frame) is absorbed by the
    // next one, which still gets 10 ms or more; later re-anchors.
    PassSchedule schedule_{Time{0}, std::chrono::milliseconds(6)};
};

}  // namespace pacing
