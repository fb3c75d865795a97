// The rest of the SDL layer: sleeping, chance, shut-down, and what the
// counting build may change (savings.h).

#include <chrono>
#include <random>
#include <thread>

#include "../mm.h"
#include "../value_ranges.h"
#include "input.h"
#include "savings.h"
#include "sound.h"
#include "sprites.h"
#include "video.h"

namespace sdl {
namespace {

Measuring in_force;

std::mt19937& random_engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void measure(const Measuring& m) { in_force = m; }
const Measuring& measuring() { return in_force; }

}  // namespace sdl

void mm_delay(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int mm_random(int max, int min) { return RandomRange::of(max, min).pick(sdl::random_engine()); }

void mm_shutdown() {
    if (sdl::measuring().ending) sdl::measuring().ending();
    sdl::sound::close();
    sdl::sprites::release();
    sdl::input::unwatch();
    sdl::video::close();
}
