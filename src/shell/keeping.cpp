#include "keeping.h"

#include <cstdint>
#include <string>

#include "../platform/mm.h"
#include "../play/board_view.h"
#include "../play/move_animation.h"
#include "../play/sound.h"
#include "../puzzle/board.h"
#include "../puzzle/kept_game.h"

namespace {

// The bytes kept last (or brought back, or of the new game): a pass that
// would keep the same bytes again writes nothing.
KeptBytes last_kept{};

// The game as it stands. A celebration ends with the game out of play and
// the board as it is; kept that way, it comes back settled.
KeptGame game_now() {
    KeptGame k;
    k.picture = puzzle.puzzle_number;
    k.level = puzzle.difficulty;
    k.sound_on = sounds.sound_on;
    k.target_full = board_view.target_full;
    k.in_play = puzzle.game_state == GameState::in_play;
    for (int col = 0; col < board_cells; ++col)
        for (int row = 0; row < board_cells; ++row) k.board[col][row] = puzzle.board[col][row];
    return k;
}

}  // namespace

void reset_keeping() { last_kept = KeptBytes{}; }

void restore_kept_game() {
    // One byte more than a kept game: a longer one is seen to be longer.
    std::uint8_t bytes[kept_game_bytes + 1];
    const std::size_t size = mm_kept_game(bytes, sizeof bytes);
    KeptGame k;
    std::string why;
    const bool valid = size > 0 && decode_kept_game(bytes, size, k, why);
    if (size > 0 && !valid) mm_forget_game(why.c_str());
    if (valid) {
        puzzle.puzzle_number = k.picture;
        load_puzzle(puzzle);
        for (int col = 0; col < board_cells; ++col)
            for (int row = 0; row < board_cells; ++row) puzzle.board[col][row] = k.board[col][row];
        puzzle.difficulty = k.level;
        puzzle.game_state = k.in_play ? GameState::in_play : GameState::not_in_play;
        sounds.sound_on = k.sound_on;
        board_view.target_full = k.target_full;
    }
    last_kept = encode_kept_game(game_now());
}

void keep_step() {
    // While a move's tiles slide, four cells of the board stand empty: the
    // game settles when they arrive.
    if (move_running()) return;
    const KeptBytes now = encode_kept_game(game_now());
    if (now == last_kept) return;
    last_kept = now;
    mm_keep_game(now.data(), now.size());
}

void forget_kept_game() { mm_forget_game(nullptr); }
