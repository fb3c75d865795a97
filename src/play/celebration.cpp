/*
 * Runs the hearts and the banner after a solve, pass by pass, on the shared celebration record.
 * celebrate arms both and sets puzzle.game_state to solved, without which the banner does not
 * show. celebration_step moves the hearts, settles banner_shown and, once the fade ends, takes the
 * game out of play; draw_celebration only reads what the step left.
 */
#include "celebration.h"

#include "../layout/layout.h"
#include "../platform/mm.h"
#include "../puzzle/board.h"
#include "asset_ids.h"
#include "sound.h"

Celebration celebration;

namespace {

// A heart this far above the window has long left it; it stops there so
// that its coordinate never runs towards wrapping round.
constexpr std::int32_t heart_rest_y = -1000;
constexpr std::int32_t never_launched_x = -200;  // kept off screen

}  // namespace

void launch_hearts() {
    Celebration& c = celebration;
    const Layout& l = layout();
    c.hearts_active = 1;
    for (int i = 1; i <= heart_count; ++i) {
        c.heart_x[i] = mm_random(l.hearts_x.to, l.hearts_x.from);
        c.heart_y[i] = mm_random(l.hearts_y.to, l.hearts_y.from);
        if (i <= 10) c.heart_speed[i] = 1;
        else if (i <= 12) c.heart_speed[i] = static_cast<std::int8_t>(mm_random(2, 1));
        else c.heart_speed[i] = static_cast<std::int8_t>(mm_random(3, 1));
    }
}

void hearts_follow(int from_w, int from_h, int to_w, int to_h) {
    Celebration& c = celebration;
    for (int i = 1; i <= heart_count; ++i) {
        // The product is taken in 64 bits before dividing, so it cannot overflow: x 300 going from
        // width 800 to 600 gives 225. The old sizes must not be zero.
        c.heart_x[i] = static_cast<std::int32_t>(static_cast<std::int64_t>(c.heart_x[i]) * to_w / from_w);
        c.heart_y[i] = static_cast<std::int32_t>(static_cast<std::int64_t>(c.heart_y[i]) * to_h / from_h);
    }
}

void celebrate() {
    Celebration& c = celebration;
    c.banner_on = true;
    c.banner_intensity = 255;
    c.banner_passes = 0;
    puzzle.game_state = GameState::solved;
    play_if_on(sound::solved);
    launch_hearts();
}

// 2 is still above 0, so hearts in flight keep moving and being drawn.
void send_hearts_off() { celebration.hearts_active = 2; }

void end_celebration() {
    Celebration& c = celebration;
    c.banner_on = false;
    c.banner_passes = 0;
    c.banner_intensity = 0;
    send_hearts_off();
}

void celebration_step() {
    Celebration& c = celebration;
    if (c.hearts_active > 0) {
        for (int i = 1; i <= heart_count; ++i) {
            if (c.heart_y[i] > heart_rest_y) c.heart_y[i] -= c.heart_speed[i];
            // Hearts sent off before any launch still have x 0 and would otherwise show at the
            // left edge.
            if (c.heart_x[i] == 0) c.heart_x[i] = never_launched_x;
        }
    }
    c.banner_shown = puzzle.game_state == GameState::solved && c.banner_on;
    if (!c.banner_shown) return;
    ++c.banner_passes;
    if (c.banner_passes > banner_full_passes) --c.banner_intensity;
    // Passes 762 to 1016 take the 255 steps down to 0; stopping here keeps the unsigned intensity
    // from wrapping back to 255.
    if (c.banner_intensity == 0) {
        c.banner_on = false;
        c.banner_passes = 0;
        puzzle.game_state = GameState::not_in_play;
    }
}

void draw_celebration() {
    const Celebration& c = celebration;
    if (c.hearts_active > 0)
        for (int i = 1; i <= heart_count; ++i) mm_draw_sprite(sprite::rising_heart(i), c.heart_x[i], c.heart_y[i]);
    if (c.banner_shown) mm_draw_sprite(sprite::banner, layout().banner.x, layout().banner.y, c.banner_intensity);
}
