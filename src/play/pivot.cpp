#include "pivot.h"

#include "../layout/layout.h"
#include "../platform/mm.h"
#include "../puzzle/rotation.h"
#include "asset_ids.h"
#include "keyboard_cursor.h"
#include "move_animation.h"
#include "sound.h"

PivotSelection selection;

namespace {

constexpr int light_starts_at = 250;  // dwell passes before the light runs
constexpr int steady_intensity = 215;
constexpr int hover_intensity = 180;
constexpr int hover_intensity_in_light = 121;
constexpr int markers_hidden_for = 20;  // passes after the shuffle button lets go
constexpr int click_pause_ms = 100;

void set_markers(int m1, int m2, int m3, int m4) {
    std::uint8_t* m = selection.marker_intensity;
    m[1] = static_cast<std::uint8_t>(m1);
    m[2] = static_cast<std::uint8_t>(m2);
    m[3] = static_cast<std::uint8_t>(m3);
    m[4] = static_cast<std::uint8_t>(m4);
}

// Remembers the pivot the pointer rests on and counts the passes it stays.
void track_dwell(bool valid) {
    PivotSelection& s = selection;
    if (valid) {
        if (!s.dwell_armed) {
            s.dwell_col = s.pivot_col;
            s.dwell_row = s.pivot_row;
            s.dwell_armed = true;
        }
        if (s.dwell_armed && (s.pivot_col != s.dwell_col || s.pivot_row != s.dwell_row)) {
            s.dwell_armed = false;
            s.dwell_passes = 0;
        }
    }
    if (s.dwell_armed) ++s.dwell_passes;
}

}  // namespace

int marker_sprite(int marker) {
    static const int sprites[5] = {0, sprite::marker_right, sprite::marker_down, sprite::marker_left,
                                   sprite::marker_up};
    return marker >= 1 && marker <= 4 ? sprites[marker] : 0;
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
    const Point shift = layout().markers_origin;
    for (int m = 1; m <= 4; ++m) out[m] = {out[m].x + shift.x, out[m].y + shift.y};
}

void pivot_markers_step() {
    PivotSelection& s = selection;
    // Dwell rule: steady below 250; the light starts at 250.
    if (s.dwell_passes < light_starts_at) set_markers(steady_intensity, steady_intensity, steady_intensity,
                                                      steady_intensity);
    else if (s.dwell_passes == light_starts_at) set_markers(255, 0, 0, 0);

    // A lifted finger points at nothing, even while its move runs on.
    const bool valid = pivot_is_valid(s.pivot_col, s.pivot_row) && s.pointer_kind != MM_POINTER_LIFTED;
    track_dwell(valid);

    if (s.markers_hidden) {
        ++s.markers_hidden_passes;
        if (s.markers_hidden_passes > markers_hidden_for) {
            s.markers_hidden = false;
            s.markers_hidden_passes = 0;
        }
    }
    s.markers_shown = false;
    if (s.markers_hidden) set_markers(0, 0, 0, 0);
    else if (!valid) set_markers(255, 0, 0, 0);
    else s.markers_shown = true;
}

void draw_pivot_markers() {
    const PivotSelection& s = selection;
    if (!s.markers_shown) return;
    MarkerPosition pos[5];
    marker_positions(s.pivot_col, s.pivot_row, pos);
    for (int m = 1; m <= 4; ++m) mm_draw_sprite(marker_sprite(m), pos[m].x, pos[m].y, s.marker_intensity[m]);
}

// The running light: each marker fades by 2 a pass down to a rest at 9 or
// 10, and hands the light on to the next at a fixed level.
void marker_light_step() {
    if (!selection.markers_shown) return;
    std::uint8_t* m = selection.marker_intensity;
    if (m[1] > 10) m[1] -= 2;
    if (m[1] == 171) m[2] = 255;
    if (m[2] > 10) m[2] -= 2;
    if (m[2] == 171) m[3] = 255;
    if (m[3] > 10) m[3] -= 2;
    if (m[3] == 171) m[4] = 255;
    if (m[4] > 10) m[4] -= 2;
    if (m[4] == 93) m[1] = 255;
}

void pivot_step() {
    if (move_running()) return;
    PivotSelection& s = selection;
    if (s.pointer_kind == MM_POINTER_LIFTED) {
        s.pivot_col = s.pivot_row = 0;  // no pivot
        return;
    }
    s.pivot_col = layout().pivot_map.col(s.mouse_x);
    s.pivot_row = layout().pivot_map.row(s.mouse_y);
}

void draw_hover_and_pointer() {
    const PivotSelection& s = selection;
    const Layout& l = layout();
    if (!move_running() && pivot_is_valid(s.pivot_col, s.pivot_row)) {
        const Point at = pivot_point(l, s.pivot_col, s.pivot_row);
        mm_draw_sprite(sprite::hover, at.x + l.hover.x, at.y + l.hover.y,
                       s.dwell_passes > light_starts_at ? hover_intensity_in_light : hover_intensity);
    }
    if (s.pointer_kind == MM_POINTER_MOUSE) mm_draw_sprite(sprite::pointer, s.mouse_x, s.mouse_y);
}

void handle_pivot_click() {
    const PivotSelection& s = selection;
    if (!pivot_is_valid(s.pivot_col, s.pivot_row) || move_running()) return;
    // The button is tested first: Return is asked only when it is not held,
    // so its release memory is untouched while the button works.
    if (!press_held() && !mm_key_released(MM_KEY_RETURN)) return;
    play_if_on(sound::rotate);
    mm_delay(click_pause_ms);
    start_move(s.pivot_col, s.pivot_row);
    mm_delay(click_pause_ms);
}
