// Counts kept by the counting build of the game (and by the floor program it
// is measured against): passes run, frames rendered and presented, the time
// the loop slept between passes, when the first frame reached the screen, and
// when the last few passes were counted (a test tells by them how many
// passes came after something it did, such as a close request).
// The player's build has none of this; the benchmark build writes the
// figures to the file named by QUARVEL_STATS.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#ifdef _WIN32
#include <windows.h>
#endif

class PassStats {
public:
    // Start-up: the file to write, or none (nullptr or empty).
    explicit PassStats(const char* path) : path_(path ? path : "") {}

    // Once per pass, after the flip: whether a frame was presented in it.
    void pass(bool presented) {
        recent_ns_[passes_ % recent] = now_ns();
        ++passes_;
        if (presented) {
            ++presents_;
            if (first_present_ns_ == 0) first_present_ns_ = now_ns();
        }
        if (passes_ % write_every == 0) write();
    }

    // Shut-down, and every few passes: one "name value" per line, replaced
    // whole (written aside, then renamed) so a reader never sees half a file.
    void write() const {
        if (path_.empty()) return;
        const std::string aside = path_ + ".new";
        std::FILE* f = std::fopen(aside.c_str(), "w");
        if (!f) return;
        std::fprintf(f,
                     "passes %lld\npresents %lld\nidle_ns %lld\nasked_max_ns %lld\nfirst_present_ns %lld\nat_ns %lld\n"
                     "holds %lld\n",
                     passes_, presents_, idle_ns_, asked_max_ns_, first_present_ns_, now_ns(), holds_);
        // flip_ns_K: when the pass K before the last was counted (0: the
        // last), after its flip and the pacer's wait.
        for (long long k = 0; k < recent && k < passes_; ++k)
            std::fprintf(f, "flip_ns_%lld %lld\n", k, recent_ns_[(passes_ - 1 - k) % recent]);
        std::fclose(f);
#ifdef _WIN32
        // Windows' rename does not replace a file that is there; this does.
        MoveFileExA(aside.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
#else
        std::rename(aside.c_str(), path_.c_str());
#endif
    }

    // The counting build stops at the end of this pass for a test (see
    // counting.h): counted, and written at once for the test to read.
    void held() {
        ++holds_;
        write();
    }

    // After each of the pacer's sleeps: the time the pacer asked to sleep
    // (the game's own decision: never more than one pass) and the time the
    // loop slept (its time to spare, and what the system added to it).
    void idled(long long asked_ns, long long slept_ns) {
        idle_ns_ += slept_ns;
        if (asked_ns > asked_max_ns_) asked_max_ns_ = asked_ns;
    }

    long long passes() const { return passes_; }
    long long presents() const { return presents_; }

private:
    static constexpr long long write_every = 15;  // four times a second
    static constexpr long long recent = 16;       // passes whose time is kept

    // CLOCK_MONOTONIC, the clock the benchmark starts its programs by.
    static long long now_ns() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    std::string path_;
    long long passes_ = 0, presents_ = 0, idle_ns_ = 0, asked_max_ns_ = 0, first_present_ns_ = 0, holds_ = 0;
    long long recent_ns_[recent] = {};
};
