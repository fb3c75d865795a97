// The frames the floors draw, from passes of the real game in the recording
// layer: the game's first settled frame with the pointer parked off the
// board, and the frames of the markers' light with the pointer resting on a
// pivot.
#pragma once

#include <vector>

#include "recording_layer.h"
#include "shell/game.h"

// A fresh game in the recording layer, its pointer at x, y.
inline void start_game_with_pointer_at(int x, int y) {
    rec::reset();
    reset_game_variables();
    set_start_values();
    setup_game();
    rec::input().mouse_x = x;
    rec::input().mouse_y = y;
}

inline std::vector<rec::Call> typical_frame() {
    start_game_with_pointer_at(1000, 300);
    for (int i = 0; i < 3; ++i) game_pass();
    return rec::last_frame();
}

// One lap of the markers' light (204 passes) with the pointer resting where
// the cells around pivot (3, 3) meet, as the benchmark's pointer rests:
// every pass's frame, once the light has run two laps (in its first lap the
// markers not yet lit are drawn at 0, not resting at 9), so that the lap
// repeats as it is.
inline std::vector<std::vector<rec::Call>> light_frames() {
    start_game_with_pointer_at(262, 262);
    for (int i = 0; i < 250 + 2 * 204; ++i) game_pass();
    std::vector<std::vector<rec::Call>> lap;
    for (int i = 0; i < 204; ++i) {
        game_pass();
        lap.push_back(rec::last_frame());
    }
    return lap;
}
