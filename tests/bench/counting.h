// The counting build's switches: what makes quarvel_counted more than the
// player's game. Its SDL layer (the same library as the player's) counts
// its passes and presents into the file named by QUARVEL_STATS (see
// pass_stats.h), and leaves out the savings named in QUARVEL_BENCH_OFF, a
// list of lazy, trim, opaque, skip, partial and sounds (see
// platform/sdl/savings.h), so that each can be measured on its own.
//
// A test may also have it stop at a pass of its choosing: `hold`, asked
// after every pass, says whether the game stops there. It then writes its
// counts (with the number of holds so far), waits for the display to show
// the pass's frame and stops itself (SIGSTOP); the test looks at the window,
// whose frame is then that pass's however late the look comes, and lets it
// go on (SIGCONT). Not on Windows, which has no such signal: there a hold
// does nothing.
#pragma once

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "pass_stats.h"
#include "platform/sdl/savings.h"

inline bool (*counting_hold)() = nullptr;

// First thing in main, before the game starts.
inline void start_counting(bool (*hold)() = nullptr) {
    static PassStats stats{std::getenv("QUARVEL_STATS")};
    counting_hold = hold;
    const char* off = std::getenv("QUARVEL_BENCH_OFF");
    auto left_out = [off](const char* name) { return off && std::strstr(off, name); };
    sdl::Measuring m;
    m.savings.lazy = !left_out("lazy");
    m.savings.trim = !left_out("trim");
    m.savings.opaque = !left_out("opaque");
    m.savings.skip = !left_out("skip");
    m.savings.partial = !left_out("partial");
    m.savings.sounds = !left_out("sounds");
    m.passed = [](bool presented) {
        stats.pass(presented);
#ifndef _WIN32
        if (counting_hold && counting_hold()) {
            stats.held();
            sdl::finish_showing();
            std::raise(SIGSTOP);
        }
#endif
    };
    m.idled = [](long long asked_ns, long long slept_ns) { stats.idled(asked_ns, slept_ns); };
    m.ending = [] { stats.write(); };
    sdl::measure(m);
}
