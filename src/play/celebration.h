// The celebration of a solve: fifteen hearts rising from below the window
// and the congratulations banner, full for a while and then fading out.
#pragma once

#include <cstdint>

constexpr int heart_count = 15;  // entries 1..15 of the arrays; 0 unused

extern std::int32_t heart_x[16];
extern std::int32_t heart_y[16];
extern std::int8_t heart_speed[16];
extern std::int8_t hearts_active;  // > 0: hearts move and are drawn

extern std::uint8_t banner_on;
extern std::uint8_t banner_intensity;
extern std::int32_t banner_timer;

constexpr int banner_full_passes = 761;
constexpr int heart_sprite_base = 5000;  // heart i is sprite 5000 + i
constexpr int banner_sprite = 125;

// Sends all fifteen hearts to new random places below the window.
void launch_hearts();

// Once per pass, last in the frame: moves and draws hearts and banner.
void celebration_step();

void celebration_reset();
