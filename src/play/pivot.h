// Choosing a rotation by pointing at it: the pivot under the mouse, the four
// arrow markers on the cells it would turn (with their running light), the
// hover highlight, the pointer, and the click that starts a move.
#pragma once

#include <cstdint>

struct PivotSelection {
    std::int32_t mouse_x = 0;  // sampled after the last flip, screen pixels
    std::int32_t mouse_y = 0;
    // Sampled with it: a mouse or pen (its image drawn), a finger on the
    // screen (no image), or pointing at nothing, a finger lifted or the
    // mouse away from the window (no pivot, button, highlight or markers);
    // mm.h's MM_POINTER_MOUSE, _FINGER, _LIFTED.
    std::int32_t pointer_kind = 0;

    std::int32_t pivot_col = 0;  // the current pivot; valid when both are 1..5
    std::int32_t pivot_row = 0;

    std::int32_t dwell_passes = 0;  // passes since the pointer came to the remembered pivot
    bool dwell_armed = false;
    std::int32_t dwell_col = 0;
    std::int32_t dwell_row = 0;

    std::uint8_t marker_intensity[5]{};  // markers 1..4; index 0 unused
    bool markers_shown = false;          // drawn this pass
    bool markers_hidden = false;         // set by the shuffle button while held
    std::int8_t markers_hidden_passes = 0;
};

extern PivotSelection selection;

// Marker 1 (top-left cell) points right, 2 down, 3 left, 4 up: the way the
// contents of its cell move.
int marker_sprite(int marker);

struct MarkerPosition {
    int x;
    int y;
};
// Top-left corners of markers 1..4 (index 0 unused) for a valid pivot.
void marker_positions(std::int32_t c, std::int32_t r, MarkerPosition out[5]);

// Frame: dwell tracking, hiding, which markers show and at what strength.
void pivot_markers_step();
// Frame: the markers of this pass.
void draw_pivot_markers();
// Frame, after the markers are drawn: the running light moves on.
void marker_light_step();

// Frame: the pivot under the mouse (not while a move runs); none while the
// pointer is away.
void pivot_step();
// Frame: the hover highlight on a valid pivot, then the pointer (unless it
// is away).
void draw_hover_and_pointer();

// After input: a held left button (or Return held where the keys put the
// pointer) or a released Return on a valid pivot starts a move there.
void handle_pivot_click();
