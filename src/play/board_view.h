// The board and the target as the player sees them: the board fading back
// in after a button sets it faint, and the target either in full colour or
// grey where the board does not match it yet.
#pragma once

#include <cstdint>

struct BoardView {
    bool target_full = false;          // the whole target in colour; else grey where the board differs
    std::uint8_t board_intensity = 0;  // the board's opacity; fades back in by 1 a pass
};

extern BoardView board_view;

// Frame: the board fades in by one step.
void board_fade_step();
// Frame: the board's tiles, then the target's.
void draw_board();
void draw_target();
