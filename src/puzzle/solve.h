// Whether a game is in play, and the test for a solved board.
#pragma once

#include <cstdint>

// 0 not in play, 1 in play (shuffled, not solved), 2 solved (banner runs).
extern std::int8_t game_state;

// Runs every pass while game_state is 1: a board equal to the target,
// empty cells included, is solved and starts the celebration.
void check_solved();

void solve_reset();
