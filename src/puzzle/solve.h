// The test for a solved board.
#pragma once

#include "board.h"

// A board equal to the target, empty cells included, is solved. The game
// asks every pass while a game is in play.
bool board_solved(const Puzzle& p);
