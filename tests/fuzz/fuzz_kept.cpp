// libFuzzer target: any bytes as a kept game. It must never read past the
// buffer, and a game it accepts must be one the game could have: its
// picture's tiles rearranged, with the same bytes when written again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "puzzle/board.h"
#include "puzzle/kept_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeptGame k;
    std::string why;
    if (!decode_kept_game(data, size, k, why)) {
        if (why.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (k.picture < 1 || k.picture > catalogue_pictures || k.level < 1 || k.level > 9) __builtin_trap();
    Puzzle p;
    p.puzzle_number = k.picture;
    load_puzzle(p);
    std::uint8_t kept[36], target[36];
    for (int i = 0; i < 36; ++i) {
        kept[i] = k.board[i % 6][i / 6];
        target[i] = p.target[i % 6][i / 6];
    }
    std::sort(kept, kept + 36);
    std::sort(target, target + 36);
    if (!std::equal(kept, kept + 36, target)) __builtin_trap();
    const KeptBytes again = encode_kept_game(k);
    if (size != again.size() || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    return 0;
}
