// The control bar along the bottom of the window, the close button in the
// top right corner, and the shuffle burst drawn over the board.
//
// Latched buttons (shuffle, restart, random, next field, level) act a fixed
// number of passes after a hit, showing their pressed image meanwhile;
// immediate buttons (differences, sound, close) act in the pass of the hit.
#pragma once

#include <cstdint>

extern std::int32_t shuffle_pressed, shuffle_press_frames;
extern std::int32_t restart_pressed, restart_press_frames;
extern std::int32_t random_pressed, random_press_frames;
extern std::int32_t next_pressed, next_press_frames;
extern std::int32_t level_pressed, level_press_frames;

extern std::uint8_t shuffle_anim_on;     // 1 while the burst runs
extern std::uint8_t shuffle_anim_frame;  // 0 nothing shown, 1..24 image shown
extern std::uint8_t shuffle_anim_tick;   // passes towards the next image
extern std::int8_t shuffle_anim_x;       // -109: the burst centres on the board
extern std::int8_t shuffle_anim_y;       // -30

// A button's hit box, as the strict bounds the mouse must lie within.
struct HitBox {
    int left, right, top, bottom;  // hit when left < x < right and top < y < bottom
};
bool inside(const HitBox& box, int x, int y);

// Control bar images and where they stand.
constexpr int button_y = 516;
constexpr int close_sprite = 106;

// After the click test: handles the close button and then the bar buttons
// with this pass's mouse sample. Returns true when the close button was
// hit: the game ends at once.
bool handle_control_bar();

// Frame: draws the current burst image and advances it.
void shuffle_anim_step();

void control_bar_reset();
