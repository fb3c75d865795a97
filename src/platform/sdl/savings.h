// The savings of the SDL layer, and the one door through which the counting
// build of the benchmark (tests/bench/counting.h) leaves some of them out to
// measure them and watches the passes. The player's build never opens it:
// every saving is on and nothing is counted.
#pragma once

namespace sdl {

struct Savings {
    bool lazy = true;     // decode a sprite when first drawn, not at registration
    bool trim = true;     // textures cut to their visible part
    bool opaque = true;   // opaque images copied without blending
    bool skip = true;     // a frame equal to the one on screen is not drawn again
    bool partial = true;  // where the screen keeps its frame, redraw only what changed
    bool sounds = true;   // sounds decoded beside the game once the first frame is shown
};

struct Measuring {
    Savings savings;
    void (*passed)(bool presented) = nullptr;  // after every flip: whether it presented a frame
    void (*idled)(long long asked_ns, long long slept_ns) = nullptr;  // after the pacer's every sleep: asked, and had
    void (*ending)() = nullptr;                // first thing at shut-down
};

// Kept here, below every service, so that each reads it without calling
// another's file.
inline Measuring in_force;

inline void measure(const Measuring& m) { in_force = m; }  // the counting build, before start-up: in force from then on
inline const Measuring& measuring() { return in_force; }   // the services, whenever they choose: what is in force
// The counting build, before it stops itself for a test to look at the
// window: returns once the display shows every frame presented so far (a
// frame still on its way to the X server would be what the test missed).
void finish_showing();

}  // namespace sdl
