// The kept game's bytes, and which bytes the rules refuse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/kept_game.h"
#include "puzzle/rotation.h"

namespace {

// Picture 50 turned at a few pivots, level 9, sound off, the full target,
// in play.
KeptGame mid_game() {
    Puzzle p;
    p.puzzle_number = 50;
    load_puzzle(p);
    rotate_at(p.board, 3, 3);
    rotate_at(p.board, 2, 4);
    rotate_at(p.board, 1, 1);
    KeptGame k;
    k.picture = 50;
    k.level = 9;
    k.sound_on = false;
    k.target_full = true;
    k.in_play = true;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) k.board[c][r] = p.board[c][r];
    return k;
}

// Picture n as it is loaded (the board equal to the target), level 1.
KeptGame as_loaded(int n) {
    Puzzle p;
    p.puzzle_number = n;
    load_puzzle(p);
    KeptGame k;
    k.picture = n;
    k.level = 1;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) k.board[c][r] = p.board[c][r];
    return k;
}

std::vector<std::uint8_t> bytes_of(const KeptGame& k) {
    const KeptBytes b = encode_kept_game(k);
    return {b.begin(), b.end()};
}

TEST(KeptGame, BytesGoBackToTheSameGame) {
    const KeptGame k = mid_game();
    const std::vector<std::uint8_t> b = bytes_of(k);
    ASSERT_EQ(b.size(), 40u);
    EXPECT_EQ(b[0], 0xA1);
    EXPECT_EQ(b[1], 50);
    EXPECT_EQ(b[2], 9);
    EXPECT_EQ(b[3], 2 | 4);
    // Row by row: cell (5, 0) is the fifth byte of the board after the
    // corner turn put picture 50's bottom-right kind there.
    EXPECT_EQ(b[4 + 5], k.board[5][0]);
    KeptGame back;
    std::string why;
    ASSERT_TRUE(decode_kept_game(b.data(), b.size(), back, why)) << why;
    EXPECT_EQ(bytes_of(back), b);
    EXPECT_EQ(back.picture, 50);
    EXPECT_EQ(back.level, 9);
    EXPECT_FALSE(back.sound_on);
    EXPECT_TRUE(back.target_full);
    EXPECT_TRUE(back.in_play);
}

TEST(KeptGame, APictureAsLoadedOutOfPlayIsValid) {
    KeptGame k = as_loaded(105);
    k.sound_on = true;
    const std::vector<std::uint8_t> b = bytes_of(k);
    KeptGame back;
    std::string why;
    EXPECT_TRUE(decode_kept_game(b.data(), b.size(), back, why)) << why;
}

struct Bad {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    const char* why;  // a part of the reason given
};

TEST(KeptGame, BytesTheGameCouldNotHaveAreRefused) {
    const std::vector<Bad> cases = {
        {"empty", [](auto& b) { b.clear(); }, "nothing"},
        {"another format", [](auto& b) { b[0] = 0xA2; }, "format 162"},
        {"garbage", [](auto& b) { for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11); }, "format"},
        {"text", [](auto& b) { b.assign({'{', '"', 'a', '"', '}'}); }, "format 123"},
        {"cut short", [](auto& b) { b.resize(20); }, "20 bytes"},
        {"one byte", [](auto& b) { b.resize(1); }, "1 bytes"},
        {"one byte more", [](auto& b) { b.push_back(0); }, "41 bytes"},
        {"megabytes", [](auto& b) { b.resize(3 << 20, 'A'); }, "3145728 bytes"},
        {"picture 0", [](auto& b) { b[1] = 0; }, "picture 0"},
        {"picture 106", [](auto& b) { b[1] = 106; }, "picture 106"},
        {"level 0", [](auto& b) { b[2] = 0; }, "level 0"},
        {"level 10", [](auto& b) { b[2] = 10; }, "level 10"},
        {"unknown flag", [](auto& b) { b[3] |= 8; }, "flags"},
        {"no tile", [](auto& b) { b[4 + 7] = 59; }, "holds 59"},
        {"a tile swapped for another kind", [](auto& b) { b[4] = b[4] == 55 ? 56 : 55; }, "tiles"},
        {"another picture's tiles", [](auto& b) { b[1] = 1; }, "picture 1's tiles"},
        {"a tile for an empty cell", [](auto& b) {
             // Picture 50 has no empty cell: an empty cell is a tile lost.
             b[4 + 35] = 0;
         }, "tiles"},
    };
    const std::vector<std::uint8_t> good = bytes_of(mid_game());
    for (const Bad& c : cases) {
        std::vector<std::uint8_t> b = good;
        c.spoil(b);
        KeptGame out;
        out.picture = -1;
        std::string why;
        EXPECT_FALSE(decode_kept_game(b.data(), b.size(), out, why)) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(out.picture, -1) << c.name << ": a refused game leaves nothing";
    }
}

TEST(KeptGame, ASolvedBoardStillInPlayIsRefused) {
    KeptGame k = as_loaded(1);
    k.level = 3;
    k.in_play = true;
    std::vector<std::uint8_t> b = bytes_of(k);
    KeptGame out;
    std::string why;
    EXPECT_FALSE(decode_kept_game(b.data(), b.size(), out, why));
    EXPECT_EQ(why, "a game in play on a solved board");
    b[3] &= static_cast<std::uint8_t>(~4);  // out of play, the same board is the picture as loaded
    EXPECT_TRUE(decode_kept_game(b.data(), b.size(), out, why)) << why;
}

}  // namespace
