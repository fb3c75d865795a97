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
//   - vsync at 59..61 Hz: every present waits for one refresh; nothing else;
//   - vsync at a multiple of 60 (119..121, 179..181, 239..241 Hz): present on
//     every 2nd, 3rd or 4th refresh, by sleeping until just past the middle
//     of the refresh before the one wanted;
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
        const bool near_multiple = every >= 1 && std::fabs(refresh_hz - multiple) <= every;
        if (!vsync || !near_multiple) {
            mode_ = Mode::deadlines;
        } else {
            mode_ = every == 1 ? Mode::every_refresh : Mode::every_nth_refresh;
            every_ = every;
        }
    }

    // Once per pass: presents the frame with `present` and returns when the
    // next pass may begin.
    void present(const std::function<void()>& present) {
        switch (mode_) {
            case Mode::every_refresh:
                present();
                after_vsync_present();
                break;
            case Mode::every_nth_refresh:
                if (last_present_ != Time{0})
                    clock_.sleep_until(last_present_ + refresh_ * (every_ - 1) + refresh_ / 2);
                present();
                after_vsync_present();
                break;
            case Mode::deadlines:
                present();
                clock_.sleep_until(schedule_.wait_until(clock_.now()));
                break;
        }
    }

    // Once per pass instead of present() when there is nothing new to show:
    // the pass still takes its 1/60 s, by the clock.
    void pass_without_present() {
        const Time now = clock_.now();
        if (mode_ == Mode::deadlines) {
            clock_.sleep_until(schedule_.wait_until(now));
            return;
        }
        const Time from = last_pass_ != Time{0} ? last_pass_ : now;
        clock_.sleep_until(from + pass_period);
        last_pass_ = clock_.now();
        last_present_ = Time{0};  // the next present's wait says nothing about vsync
        quick_presents_ = 0;
    }

    // For the report and the tests: whether the pacer fell back to its own
    // deadlines, and after how many refreshes it presents under vsync.
    bool on_deadlines() const { return mode_ == Mode::deadlines; }
    int refreshes_per_pass() const { return mode_ == Mode::deadlines ? 0 : every_; }

private:
    enum class Mode { every_refresh, every_nth_refresh, deadlines };

    // A present that returns well before the refresh it should have waited
    // for means vsync is not holding (software renderers, some drivers, a
    // virtual display): ten in a row decide it for good.
    void after_vsync_present() {
        const Time now = clock_.now();
        const Time expected = mode_ == Mode::every_refresh ? refresh_ : refresh_ * every_;
        if (last_present_ != Time{0} && now - last_present_ < expected / 2) {
            if (++quick_presents_ >= 10) mode_ = Mode::deadlines;
        } else {
            quick_presents_ = 0;
        }
        last_present_ = now;
        last_pass_ = now;
    }

    Clock clock_;
    Mode mode_ = Mode::deadlines;
    int every_ = 1;
    Time refresh_{pass_period};
    Time last_present_{0};
    Time last_pass_{0};
    int quick_presents_ = 0;
    // Up to 2 ms late is oversleeping and is absorbed; later re-anchors.
    PassSchedule schedule_{Time{0}, std::chrono::milliseconds(2)};
};

}  // namespace pacing
