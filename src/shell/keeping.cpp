#include "keeping.h"

#include <cstdint>
#include <string>

#include "../platform/mm.h"
#include "../play/board_view.h"
#include "../play/move_animation.h"
#include "../play/sound.h"
#include "../puzzle/board.h"
#include "../puzzle/kept_game.h"
#include "../puzzle/solve.h"

namespace {

// The bytes kept last (or brought back, or of the new game): a pass that
// would keep the same bytes again writes nothing.
KeptBytes last_kept{};

// The game as it will stand once settled: a running move's tiles arrived,
// and a celebration over, which leaves the game out of play with the board
// as it is. Kept that way, a game dropped in the middle of either comes
// back where it would have come to rest.
KeptGame game_now() {
    Puzzle settled = puzzle;
    settled_board(settled.board);
    KeptGame k;
    k.picture = puzzle.puzzle_number;
    k.level = puzzle.difficulty;
    k.sound_on = sounds.sound_on;
    k.target_full = board_view.target_full;
    // A move that solves the board celebrates when its tiles arrive.
    k.in_play = puzzle.game_state == GameState::in_play && !board_solved(settled);
    for (int col = 0; col < board_cells; ++col)
        for (int row = 0; row < board_cells; ++row) k.board[col][row] = settled.board[col][row];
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
    // A move is kept in the pass it starts, as it will land: a page dropped
    // while its tiles slide comes back with the move made.
    const KeptBytes now = encode_kept_game(game_now());
    if (now == last_kept) return;
    last_kept = now;
    mm_keep_game(now.data(), now.size());
}

void forget_kept_game() { mm_forget_game(nullptr); }
