#include "kept_game.h"

#include <algorithm>

namespace {

enum : std::uint8_t { flag_sound_on = 1, flag_target_full = 2, flag_in_play = 4 };
constexpr std::uint8_t known_flags = flag_sound_on | flag_target_full | flag_in_play;
constexpr std::size_t board_at = 4;

std::string number(long n) { return std::to_string(n); }

}  // namespace

KeptBytes encode_kept_game(const KeptGame& game) {
    KeptBytes b{};
    b[0] = kept_game_format;
    b[1] = static_cast<std::uint8_t>(game.picture);
    b[2] = static_cast<std::uint8_t>(game.level);
    b[3] = static_cast<std::uint8_t>((game.sound_on ? flag_sound_on : 0) | (game.target_full ? flag_target_full : 0) |
                                     (game.in_play ? flag_in_play : 0));
    std::size_t i = board_at;
    for (int row = 0; row < board_cells; ++row)
        for (int col = 0; col < board_cells; ++col) b[i++] = game.board[col][row];
    return b;
}

bool decode_kept_game(const std::uint8_t* data, std::size_t size, KeptGame& game, std::string& why) {
    if (size == 0) {
        why = "nothing in it";
        return false;
    }
    if (data[0] != kept_game_format) {
        why = "format " + number(data[0]) + ", not this game's " + number(kept_game_format);
        return false;
    }
    if (size != kept_game_bytes) {
        why = number(static_cast<long>(size)) + " bytes, not " + number(kept_game_bytes);
        return false;
    }
    KeptGame g;
    g.picture = data[1];
    g.level = static_cast<std::int8_t>(data[2]);
    if (data[1] < 1 || data[1] > catalogue_pictures) {
        why = "picture " + number(data[1]) + ", not 1.." + number(catalogue_pictures);
        return false;
    }
    if (data[2] < 1 || data[2] > 9) {
        why = "level " + number(data[2]) + ", not 1..9";
        return false;
    }
    const std::uint8_t flags = data[3];
    if (flags & ~known_flags) {
        why = "flags " + number(flags) + ", not a combination of 1, 2 and 4";
        return false;
    }
    g.sound_on = flags & flag_sound_on;
    g.target_full = flags & flag_target_full;
    g.in_play = flags & flag_in_play;
    std::size_t i = board_at;
    for (int row = 0; row < board_cells; ++row)
        for (int col = 0; col < board_cells; ++col) {
            const std::uint8_t cell = data[i++];
            if (cell != 0 && !is_tile(cell)) {
                why = "cell (" + number(col) + ", " + number(row) + ") holds " + number(cell) + ", no tile";
                return false;
            }
            g.board[col][row] = cell;
        }
    // Rotations only move cells about: the board holds the picture's own
    // cells, each as often as the picture has it.
    Puzzle p;
    p.puzzle_number = g.picture;
    load_puzzle(p);
    int count[tile_kinds + 1]{};
    bool solved = true;
    for (int col = 0; col < board_cells; ++col)
        for (int row = 0; row < board_cells; ++row) {
            ++count[g.board[col][row]];
            --count[p.target[col][row]];
            solved = solved && g.board[col][row] == p.target[col][row];
        }
    if (std::any_of(std::begin(count), std::end(count), [](int n) { return n != 0; })) {
        why = "a board that is not picture " + number(g.picture) + "'s tiles";
        return false;
    }
    // Solving a game in play celebrates at once, in the same pass: none
    // is ever kept solved and still in play.
    if (g.in_play && solved) {
        why = "a game in play on a solved board";
        return false;
    }
    game = g;
    return true;
}
