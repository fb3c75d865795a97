// The control bar along the bottom of the window, the close button in the
// top right corner, and the shuffle burst drawn over the board.
//
// Latched buttons (shuffle, restart, random, next field, level) act a fixed
// number of passes after a hit, showing their pressed image meanwhile;
// immediate buttons (differences, sound, close) act in the pass of the hit.
#pragma once

#include <cstdint>

// A latched button: pressed from its hit until it has counted its passes.
struct Latch {
    bool pressed = false;
    std::int32_t press_passes = 0;
};

struct ControlBar {
    Latch shuffle, restart, random, next, level;

    bool shuffle_anim_on = false;          // while the burst runs
    std::uint8_t shuffle_anim_frame = 0;   // 0 nothing shown, 1..24 image shown
    std::uint8_t shuffle_anim_passes = 0;  // passes towards the next image
    std::int8_t shuffle_anim_x = 0;        // -109: the burst centres on the board
    std::int8_t shuffle_anim_y = 0;        // -30
};

extern ControlBar control_bar;

// After the click test: handles the close button and then the bar buttons
// with this pass's mouse sample. Returns true when the close button was
// hit: the game ends at once.
bool handle_control_bar();

// Frame: the current burst image.
void draw_shuffle_anim();
// Frame, after it is drawn: the burst moves on to its next image.
void shuffle_anim_step();

// Frame: the button images, lit or pressed, with the puzzle number on the
// field plate.
void draw_control_bar();
// Frame: the difficulty's digit on the level button.
void draw_level_digit();
