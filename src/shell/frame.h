// The frame: every pass clears the screen and draws the whole picture again
// from sprites, in one fixed order.
#pragma once

#include <cstdint>

extern std::uint8_t target_full;      // 1: whole target in colour; 0: grey where the board differs
extern std::uint8_t board_intensity;  // board opacity; fades back in by 1 a pass

// Base x of the puzzle number's digits, by the number (they sit centred on
// the field plate); the digit at position p (from 1) lands at base + 20 p.
int puzzle_number_base_x(int number);

// Draws the whole frame, advancing every effect once.
void compose_frame();

void frame_reset();
