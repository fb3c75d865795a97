// Shuffling: random rotations, as many as the difficulty asks, repeated
// until the board differs from the target.
#pragma once

#include <cstdint>

extern std::int8_t difficulty;  // 1..9

// Shuffle count of a difficulty (2, 3, 5, 10, 15, 20, 50, 100, 500); one
// attempt makes one rotation fewer than this. 0 outside 1..9.
int shuffle_count(int level);

// Shuffles the board from where it stands; leaves the last random pivot in
// pivot_col and pivot_row.
void shuffle_board();

void shuffle_reset();
