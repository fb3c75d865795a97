// The game as it is kept on the device between visits (the browser keeps
// it; the desktop keeps nothing): what the player would miss on coming
// back, as a few dozen bytes, and the rules' test of bytes read back.
//
// The bytes, format 1 (40 in all):
//   0      0xA1: this format (a kept game of another format is not read)
//   1      the picture, 1..105
//   2      the level, 1..9
//   3      flags: 1 sound on, 2 the target in full colour, 4 a shuffled game
//          in play (solving it celebrates); the other bits 0
//   4..39  the board, row by row from the top, each row left to right
//          (0 empty, 1..58 a tile kind)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "board.h"

constexpr std::uint8_t kept_game_format = 0xA1;
constexpr std::size_t kept_game_bytes = 4 + board_cells * board_cells;

using KeptBytes = std::array<std::uint8_t, kept_game_bytes>;

struct KeptGame {
    std::int32_t picture = 0;  // 1..105
    std::int8_t level = 0;     // 1..9
    bool sound_on = false;
    bool target_full = false;
    bool in_play = false;      // shuffled and not solved yet
    std::uint8_t board[board_cells][board_cells]{};  // [column][row]
};

KeptBytes encode_kept_game(const KeptGame& game);

// Reads `size` bytes back. Reads data[0] when size > 0 and the rest only
// when size is the format's own, so `data` may hold fewer bytes than a
// longer `size` says. A kept game the game could not have had (another
// format, cut short or too long, a picture or level out of range, a cell
// that is no tile, a board that is not its picture's tiles rearranged, a
// game in play on a solved board) is refused: false, and `why` says what is
// wrong in a few words.
bool decode_kept_game(const std::uint8_t* data, std::size_t size, KeptGame& game, std::string& why);
