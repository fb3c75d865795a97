#include "solve.h"

#include "../platform/mm.h"
#include "../play/celebration.h"
#include "../play/sound.h"
#include "board.h"

std::int8_t game_state = 0;

namespace {

bool board_matches_target() {
    for (int c = 0; c < board_cells; ++c)
        for (int r = 0; r < board_cells; ++r)
            if (board[c][r] != target[c][r]) return false;
    return true;
}

}  // namespace

void check_solved() {
    if (!board_matches_target()) return;
    banner_on = 1;
    banner_intensity = 255;
    banner_timer = 0;
    game_state = 2;
    if (sound_on == 1) mm_play_sound(sound_solved);
    launch_hearts();
}

void solve_reset() { game_state = 0; }
