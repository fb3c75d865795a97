// The frame the floors draw: the game's first settled frame with the pointer
// parked off the board, from passes of the real game in the recording layer.
#pragma once

#include <vector>

#include "recording_layer.h"
#include "shell/game.h"

inline std::vector<rec::Call> typical_frame() {
    rec::reset();
    reset_game_variables();
    set_start_values();
    setup_game();
    rec::input().mouse_x = 1000;
    rec::input().mouse_y = 300;
    for (int i = 0; i < 3; ++i) game_pass();
    return rec::last_frame();
}
