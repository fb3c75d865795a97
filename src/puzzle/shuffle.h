// Shuffling: random rotations, as many as the difficulty asks, repeated
// until the board differs from the target.
#pragma once

#include <optional>

#include "board.h"
#include "rotation.h"

// Where the shuffle's chance comes from: a uniform integer from min to max
// inclusive (the multimedia layer's, or a test's script).
using RandomSource = int (*)(int max, int min);

// Shuffle count of a difficulty (2, 3, 5, 10, 15, 20, 50, 100, 500); one
// attempt makes one rotation fewer than this. 0 outside 1..9.
int shuffle_count(int level);

// Shuffles p.board from where it stands, by p.difficulty, drawing each
// pivot's column and then its row. Returns the last pivot drawn (the game
// leaves the player there); nothing for a difficulty outside 1..9, which
// leaves the board as it is.
std::optional<Pivot> shuffle_board(Puzzle& p, RandomSource random);
