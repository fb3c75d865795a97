// The game kept on the device: written when the game settles after a
// change (a move as it will land) and not in between, brought back as it was kept, dropped when it
// is not valid, forgotten at the close button.
#include <string>
#include <vector>

#include "game_fixture.h"
#include "puzzle/kept_game.h"
#include "puzzle/rotation.h"

namespace {

KeptGame decoded(const std::vector<std::uint8_t>& b) {
    KeptGame k;
    std::string why;
    EXPECT_TRUE(decode_kept_game(b.data(), b.size(), k, why)) << why;
    return k;
}

Cells cells_of(const KeptGame& k) {
    Cells c;
    for (int col = 0; col < 6; ++col)
        for (int row = 0; row < 6; ++row) c.v[col][row] = k.board[col][row];
    return c;
}

// Picture 50 after one corner turn, level 9, sound off, the full target, in play.
std::vector<std::uint8_t> level_9_game() {
    KeptGame k;
    k.picture = 50;
    k.level = 9;
    k.target_full = true;
    k.in_play = true;
    const Cells board = turned(Cells::of(picture_50), 3, 3);
    for (int col = 0; col < 6; ++col)
        for (int row = 0; row < 6; ++row) k.board[col][row] = static_cast<std::uint8_t>(board.v[col][row]);
    const KeptBytes b = encode_kept_game(k);
    return {b.begin(), b.end()};
}

using KeepTest = GameTest;

TEST_F(KeepTest, WrittenWhenAMovesTilesArriveAndWhenAButtonActs) {
    start(50);
    run(3);
    EXPECT_TRUE(rec::keeps().empty()) << "nothing changed";

    // A turn of four equal tiles changes nothing: nothing to write.
    rest_on_pivot(1, 1);
    click(pivot_x(1), pivot_x(1));
    land_move();
    EXPECT_TRUE(rec::keeps().empty());

    // The corner turn is kept in the pass of the click, as it will land:
    // a page dropped while its tiles slide (34 passes) comes back with the
    // move made. Nothing more is written while they slide or as they arrive.
    rest_on_pivot(3, 3);
    click(pivot_x(3), pivot_x(3));
    ASSERT_TRUE(move_running());
    ASSERT_EQ(rec::keeps().size(), 1u);
    EXPECT_EQ(rec::keeps()[0].pass, rec::passes()) << "in the pass of the click";
    land_move();
    EXPECT_EQ(rec::keeps().size(), 1u) << "written again while the tiles slid or as they arrived";
    const KeptGame moved = decoded(rec::keeps()[0].bytes);
    EXPECT_EQ(cells_of(moved), turned(Cells::of(picture_50), 3, 3));
    EXPECT_EQ(moved.picture, 50);
    EXPECT_FALSE(moved.in_play);

    // The level button acts 10 passes after its hit: written then.
    click(spot::level);
    run(9);
    EXPECT_EQ(rec::keeps().size(), 1u) << "written while the button counts";
    run();
    ASSERT_EQ(rec::keeps().size(), 2u);
    EXPECT_EQ(decoded(rec::keeps()[1].bytes).level, 2);

    // The sound and differences buttons act in the pass of the hit.
    click(spot::sound);
    ASSERT_EQ(rec::keeps().size(), 3u);
    EXPECT_FALSE(decoded(rec::keeps()[2].bytes).sound_on);
    click(spot::differences);
    ASSERT_EQ(rec::keeps().size(), 4u);
    EXPECT_TRUE(decoded(rec::keeps()[3].bytes).target_full);
    run(30);
    EXPECT_EQ(rec::keeps().size(), 4u);

    // The shuffle: written once, when it acts (13 passes after the hit), in play.
    click(spot::shuffle);
    run(12);
    EXPECT_EQ(rec::keeps().size(), 4u);
    run();
    ASSERT_EQ(rec::keeps().size(), 5u);
    const KeptGame shuffled = decoded(rec::keeps()[4].bytes);
    EXPECT_TRUE(shuffled.in_play);
    EXPECT_EQ(cells_of(shuffled), board_now());
    EXPECT_EQ(cells_of(shuffled).tiles(), Cells::of(picture_50).tiles());
    run(80);  // the burst runs on: nothing more to keep
    EXPECT_EQ(rec::keeps().size(), 5u);
}

TEST_F(KeepTest, AKeptGameComesBackAsItWasAndSolvingItCelebrates) {
    start(7, 7, false, level_9_game());
    EXPECT_TRUE(rec::forgets().empty());
    EXPECT_EQ(puzzle.puzzle_number, 50);
    EXPECT_EQ(target_now(), Cells::of(picture_50));
    EXPECT_EQ(board_now(), turned(Cells::of(picture_50), 3, 3));
    EXPECT_EQ(puzzle.difficulty, 9);
    EXPECT_EQ(puzzle.game_state, GameState::in_play);
    EXPECT_FALSE(sounds.sound_on);
    EXPECT_TRUE(board_view.target_full);

    // The first frame shows the kept board, at full strength.
    run();
    const Cells board = board_now();
    for (int col = 0; col < 6; ++col) {
        const auto d = draws(1, sprite::tile(board.v[col][0]));
        EXPECT_TRUE(std::any_of(d.begin(), d.end(), [&](const rec::Call& c) {
            return c.x == 67 * col + 61 && c.y == 61 && c.intensity == 255;
        })) << "column " << col;
    }
    EXPECT_TRUE(rec::keeps().empty()) << "the game as kept is not written again";

    // Three more corner turns solve it: the game still celebrates, and is
    // kept out of play.
    rest_on_pivot(3, 3);
    for (int i = 0; i < 3; ++i) {
        click(pivot_x(3), pivot_x(3));
        land_move();
    }
    EXPECT_EQ(puzzle.game_state, GameState::solved);
    EXPECT_TRUE(celebration.banner_on);
    ASSERT_FALSE(rec::keeps().empty());
    const KeptGame solved = decoded(rec::keeps().back().bytes);
    EXPECT_FALSE(solved.in_play);
    EXPECT_EQ(cells_of(solved), Cells::of(picture_50));
    EXPECT_EQ(solved.level, 9);
}

TEST_F(KeepTest, AKeptGameThatIsNotValidIsDroppedAndTheGameStartsAsNew) {
    std::vector<std::uint8_t> other_format = level_9_game(), cut = level_9_game(), foreign = level_9_game(),
                              solved_in_play = level_9_game();
    other_format[0] = 0x01;
    cut.resize(39);
    foreign[4] = 10;  // a kind picture 50 does not have
    for (int i = 0; i < 36; ++i) solved_in_play[4 + i] = static_cast<std::uint8_t>(picture_50[i / 6][i % 6]);
    const std::vector<std::vector<std::uint8_t>> cases = {
        other_format, cut, foreign, solved_in_play, std::vector<std::uint8_t>(5000, 0xA1),
    };
    for (const auto& bad : cases) {
        start(42, 7, false, bad);
        ASSERT_EQ(rec::forgets().size(), 1u);
        EXPECT_FALSE(rec::forgets()[0].empty()) << "the layer is told why";
        EXPECT_TRUE(rec::kept().empty());
        EXPECT_EQ(puzzle.puzzle_number, 42);
        EXPECT_EQ(board_now(), Cells::of(picture_42));
        EXPECT_EQ(puzzle.difficulty, 1);
        EXPECT_EQ(puzzle.game_state, GameState::not_in_play);
        EXPECT_TRUE(sounds.sound_on);
        EXPECT_FALSE(board_view.target_full);
        EXPECT_TRUE(run(5));
        EXPECT_TRUE(rec::keeps().empty());
    }
}

TEST_F(KeepTest, TheCloseButtonForgetsTheKeptGame) {
    start(7, 7, false, level_9_game());
    run(2);
    mouse(spot::close);
    run();
    mouse(spot::close, true);
    EXPECT_FALSE(run());
    EXPECT_EQ(rec::forgets(), std::vector<std::string>{""});
    EXPECT_TRUE(rec::kept().empty());
    EXPECT_TRUE(rec::keeps().empty());
}

}  // namespace
