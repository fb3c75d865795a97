#include "pivot.h"

#include <cmath>
#include <cstring>

#include "../platform/mm.h"
#include "../puzzle/rotation.h"
#include "move_animation.h"
#include "sound.h"

std::int32_t mouse_x = 0;
std::int32_t mouse_y = 0;
std::int32_t pivot_col = 0;
std::int32_t pivot_row = 0;
std::int32_t dwell_count = 0;
std::uint8_t dwell_armed = 0;
std::int32_t dwell_col = 0;
std::int32_t dwell_row = 0;
std::uint8_t marker_intensity[5];
std::uint8_t markers_hidden = 0;
std::int8_t markers_hidden_count = 0;

namespace {

constexpr int light_starts_at = 250;  // dwell passes before the light runs
constexpr int steady_intensity = 215;
constexpr int click_pause_ms = 100;

// Rounds to nearest, ties to even (the default rounding mode).
std::int32_t round_even(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

void set_markers(int m1, int m2, int m3, int m4) {
    marker_intensity[1] = static_cast<std::uint8_t>(m1);
    marker_intensity[2] = static_cast<std::uint8_t>(m2);
    marker_intensity[3] = static_cast<std::uint8_t>(m3);
    marker_intensity[4] = static_cast<std::uint8_t>(m4);
}

// The running light: each marker fades by 2 a pass down to a rest at 9 or
// 10, and hands the light on to the next at a fixed level.
void step_marker_light() {
    std::uint8_t* m = marker_intensity;
    if (m[1] > 10) m[1] -= 2;
    if (m[1] == 171) m[2] = 255;
    if (m[2] > 10) m[2] -= 2;
    if (m[2] == 171) m[3] = 255;
    if (m[3] > 10) m[3] -= 2;
    if (m[3] == 171) m[4] = 255;
    if (m[4] > 10) m[4] -= 2;
    if (m[4] == 93) m[1] = 255;
}

}  // namespace

std::int32_t pivot_from_mouse(std::int32_t coordinate) {
    return round_even(static_cast<double>(coordinate) * 0.01424348 - 0.7075791);
}

void marker_positions(std::int32_t c, std::int32_t r, MarkerPosition out[5]) {
    switch (rotation_kind(c, r)) {
        case RotationKind::quad:
            out[1] = {67 * c - 2, 67 * r - 3};
            out[2] = {67 * c + 65, 67 * r - 3};
            out[3] = {67 * c + 65, 67 * r + 64};
            out[4] = {67 * c - 2, 67 * r + 64};
            break;
        case RotationKind::corner:
            out[1] = {65, 64};
            out[2] = {400, 64};
            out[3] = {400, 399};
            out[4] = {65, 399};
            break;
        case RotationKind::wide:
            // The wide markers keep their own hand-tuned placement; marker
            // 4's x steps by 68, not 67.
            out[1] = {67 * c - 69, round_even(66.5 * r - 69.5)};
            out[2] = {67 * c + 133, round_even(66.5 * r - 69.166666)};
            out[3] = {67 * c + 133, round_even(66.0 * r + 134.333333)};
            out[4] = {68 * c - 71, round_even(66.0 * r + 134.666666)};
            break;
    }
}

void draw_pivot_markers() {
    // Dwell rule: steady below 250; the light starts at 250.
    if (dwell_count < light_starts_at) set_markers(steady_intensity, steady_intensity, steady_intensity,
                                                   steady_intensity);
    else if (dwell_count == light_starts_at) set_markers(255, 0, 0, 0);

    bool valid = pivot_is_valid(pivot_col, pivot_row);
    if (valid) {
        if (dwell_armed == 0) {
            dwell_col = pivot_col;
            dwell_row = pivot_row;
            dwell_armed = 1;
        }
        if (dwell_armed == 1 && (pivot_col != dwell_col || pivot_row != dwell_row)) {
            dwell_armed = 0;
            dwell_count = 0;
        }
    }
    if (dwell_armed == 1) ++dwell_count;

    if (markers_hidden == 1) {
        ++markers_hidden_count;
        if (markers_hidden_count > 20) {
            markers_hidden = 0;
            markers_hidden_count = 0;
        }
    }
    if (markers_hidden == 1) {
        set_markers(0, 0, 0, 0);
        return;
    }

    if (!valid) {
        set_markers(255, 0, 0, 0);
        return;
    }
    MarkerPosition pos[5];
    marker_positions(pivot_col, pivot_row, pos);
    for (int m = 1; m <= 4; ++m) mm_draw_sprite(marker_sprite[m], pos[m].x, pos[m].y, marker_intensity[m]);
    step_marker_light();
}

void update_pivot() {
    bool moving = move_running();
    if (!moving) {
        pivot_col = pivot_from_mouse(mouse_x);
        pivot_row = pivot_from_mouse(mouse_y);
        if (pivot_is_valid(pivot_col, pivot_row))
            mm_draw_sprite(hover_sprite, 67 * pivot_col + 25, 67 * pivot_row + 23,
                           dwell_count > light_starts_at ? 121 : 180);
    }
    mm_draw_sprite(pointer_sprite, mouse_x, mouse_y, 255);
}

void handle_pivot_click() {
    if (!pivot_is_valid(pivot_col, pivot_row) || move_running()) return;
    // The button is tested first: Return is asked only when it is not held,
    // so its release memory is untouched while the button works.
    if (!mm_mouse_button(1) && !mm_key_released(MM_KEY_RETURN)) return;
    if (sound_on == 1) mm_play_sound(sound_rotate);
    mm_delay(click_pause_ms);
    start_move(pivot_col, pivot_row);
    mm_delay(click_pause_ms);
}

void pivot_reset() {
    mouse_x = mouse_y = 0;
    pivot_col = pivot_row = 0;
    dwell_count = 0;
    dwell_armed = 0;
    dwell_col = dwell_row = 0;
    std::memset(marker_intensity, 0, sizeof marker_intensity);
    markers_hidden = 0;
    markers_hidden_count = 0;
}
