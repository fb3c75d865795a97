// The celebration of a solve: fifteen hearts rising from below the window
// and the congratulations banner, full for a while and then fading out.
#pragma once

#include <cstdint>

constexpr int heart_count = 15;  // entries 1..15 of the arrays; 0 unused
constexpr int banner_full_passes = 761;

struct Celebration {
    std::int32_t heart_x[16]{};
    std::int32_t heart_y[16]{};
    std::int8_t heart_speed[16]{};  // pixels a pass upwards
    std::int8_t hearts_active = 0;  // > 0: hearts move and are drawn

    bool banner_on = false;
    std::uint8_t banner_intensity = 0;
    std::int32_t banner_passes = 0;  // passes the banner has stood
    bool banner_shown = false;       // drawn this pass (its last pass too, at 0)
};

extern Celebration celebration;

// The board was solved: the game state becomes solved, the banner shows at
// full strength, the solved sound plays (when sound is on) and the hearts
// are launched.
void celebrate();

// Sends all fifteen hearts to new random places below the window: ten
// slow, two a little faster, three faster still.
void launch_hearts();

// The screen changed from from_w x from_h to to_w x to_h pixels: every
// heart keeps its place in proportion (one in view stays in view, one
// below or above the screen stays there).
void hearts_follow(int from_w, int from_h, int to_w, int to_h);

// A shuffle or a new picture: the hearts fly on out of the window.
void send_hearts_off();
// A new picture: the banner goes at once and the hearts fly off.
void end_celebration();

// Once per pass, last in the frame: the hearts rise; the banner stands,
// then fades, and when it has faded the game is no longer in play.
void celebration_step();
// Draws the hearts and the banner.
void draw_celebration();
