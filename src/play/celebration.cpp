#include "celebration.h"

#include <cstring>

#include "../platform/mm.h"
#include "../puzzle/solve.h"

std::int32_t heart_x[16];
std::int32_t heart_y[16];
std::int8_t heart_speed[16];
std::int8_t hearts_active = 0;
std::uint8_t banner_on = 0;
std::uint8_t banner_intensity = 0;
std::int32_t banner_timer = 0;

namespace {
// A heart this far above the window has long left it; it stops there so
// that its coordinate never runs towards wrapping round.
constexpr std::int32_t heart_rest_y = -1000;
}  // namespace

void launch_hearts() {
    hearts_active = 1;
    for (int i = 1; i <= heart_count; ++i) {
        heart_x[i] = mm_random(1000, 10);
        heart_y[i] = mm_random(1400, 750);
        if (i <= 10) heart_speed[i] = 1;
        else if (i <= 12) heart_speed[i] = static_cast<std::int8_t>(mm_random(2, 1));
        else heart_speed[i] = static_cast<std::int8_t>(mm_random(3, 1));
    }
}

void celebration_step() {
    if (hearts_active > 0) {
        for (int i = 1; i <= heart_count; ++i) {
            if (heart_y[i] > heart_rest_y) heart_y[i] -= heart_speed[i];
            if (heart_x[i] == 0) heart_x[i] = -200;  // never launched: kept off screen
            mm_draw_sprite(heart_sprite_base + i, heart_x[i], heart_y[i], 255);
        }
    }
    if (game_state == 2 && banner_on == 1) {
        ++banner_timer;
        if (banner_timer > banner_full_passes) --banner_intensity;
        if (banner_intensity == 0) {
            banner_on = 0;
            banner_timer = 0;
            game_state = 0;
        }
        mm_draw_sprite(banner_sprite, 296, 216, banner_intensity);
    }
}

void celebration_reset() {
    std::memset(heart_x, 0, sizeof heart_x);
    std::memset(heart_y, 0, sizeof heart_y);
    std::memset(heart_speed, 0, sizeof heart_speed);
    hearts_active = 0;
    banner_on = 0;
    banner_intensity = 0;
    banner_timer = 0;
}
