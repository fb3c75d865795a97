// Choosing a rotation by pointing at it: the pivot under the mouse, the four
// arrow markers on the cells it would turn (with their running light), the
// hover highlight, the pointer, and the click that starts a move.
#pragma once

#include <cstdint>

extern std::int32_t mouse_x;  // sampled after the last flip, screen pixels
extern std::int32_t mouse_y;

extern std::int32_t pivot_col;  // the current pivot; valid when both are 1..5
extern std::int32_t pivot_row;

extern std::int32_t dwell_count;  // passes since the pointer came to the remembered pivot
extern std::uint8_t dwell_armed;
extern std::int32_t dwell_col;
extern std::int32_t dwell_row;

extern std::uint8_t marker_intensity[5];  // markers 1..4; index 0 unused
extern std::uint8_t markers_hidden;       // set by the shuffle button while held
extern std::int8_t markers_hidden_count;

constexpr int pointer_sprite = 101;
constexpr int hover_sprite = 102;
// Marker 1 (top-left cell) points right, 2 down, 3 left, 4 up: the way the
// contents of its cell move.
constexpr int marker_sprite[5] = {0, 129, 126, 128, 127};

// Pivot column (or row) of a mouse coordinate: x * 0.01424348 - 0.7075791,
// in double precision, rounded to nearest with ties to even.
std::int32_t pivot_from_mouse(std::int32_t coordinate);

struct MarkerPosition {
    int x;
    int y;
};
// Top-left corners of markers 1..4 (index 0 unused) for a valid pivot.
void marker_positions(std::int32_t c, std::int32_t r, MarkerPosition out[5]);

// Frame: dwell tracking, hiding, the markers and their light.
void draw_pivot_markers();
// Frame: the pivot from the mouse (not while a move runs), the hover
// highlight, then the pointer.
void update_pivot();
// After input: a held left button or a released Return on a valid pivot
// starts a move there.
void handle_pivot_click();

void pivot_reset();
