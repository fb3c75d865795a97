// The portrait screen (470 by 950): the same game drawn and hit from the
// second table, and the turn from one arrangement to the other in the
// middle of play.
#include "game_fixture.h"

using rec::Op;

namespace {

// Where a draw of sprite `id` stands in the last frame (the first, if several).
Point drawn_at(int id) {
    const auto d = rec::last_frame_draws(id);
    return d.empty() ? Point{-9999, -9999} : Point{d[0].x, d[0].y};
}

bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }

}  // namespace

class Portrait : public GameTest {
protected:
    const Layout& p = portrait_layout;

    void SetUp() override {
        use_layout(p);
        start(42);
    }
    void TearDown() override { use_layout(landscape_layout); }

    Point pivot(int c, int r) const { return pivot_point(p, c, r); }
};

// The first frame, as docs/portrait.md places it: the portrait images, the
// board at (31, 83) with its 67-pixel pitch, the target at half size under
// it, the buttons in two rows, no arrow.
TEST_F(Portrait, TheFrameStandsWhereTheTableSays) {
    run(2);
    EXPECT_EQ(rec::of(Op::open_window)[0].x, 470);
    EXPECT_EQ(rec::of(Op::open_window)[0].y, 950);
    const std::vector<std::pair<int, Point>> fixed = {
        {sprite::portrait_background, {0, 0}},    {sprite::board_panel, {20, 72}},
        {sprite::portrait_target_panel, {127, 512}}, {sprite::portrait_close, {404, 6}},
        {sprite::portrait_bar_top, {21, 738}},    {sprite::portrait_bar_bottom, {21, 844}},
        {sprite::shuffle, {43, 746}},             {sprite::restart, {148, 746}},
        {sprite::random, {253, 746}},             {sprite::sound_on, {358, 746}},
        {sprite::next, {43, 852}},                {sprite::field, {148, 852}},
        {sprite::differences, {253, 852}},        {sprite::level, {358, 852}},
        {sprite::level_digit(1), {382, 873}},
    };
    for (const auto& [id, at] : fixed) EXPECT_TRUE(drawn_at(id) == at) << "sprite " << id;
    for (int id : {sprite::background, sprite::target_panel, sprite::close, sprite::bar_left, sprite::bar_right,
                   sprite::arrow})
        EXPECT_TRUE(rec::last_frame_draws(id).empty()) << "landscape sprite " << id << " drawn";
    // Picture 42: kind 36 in cell (1, 1), kind 27 in cell (0, 2).
    EXPECT_TRUE(drawn_at(sprite::tile(36)) == (Point{31 + 67, 83 + 67}));
    EXPECT_TRUE(drawn_at(sprite::small_tile(36)) == (Point{132 + 34, 517 + 34}));
    EXPECT_TRUE(drawn_at(sprite::small_tile(27)) == (Point{132, 517 + 2 * 34}));
    // 42: its digits on the field plate, the plate's x + 20 and + 40 from the base of 20..99.
    EXPECT_TRUE(drawn_at(sprite::digit(4)) == (Point{140 + 20, 871}));
    EXPECT_TRUE(drawn_at(sprite::digit(2)) == (Point{140 + 40, 871}));
}

// A click on each pivot's point turns that pivot, with the hover disc and
// markers moved with the board.
TEST_F(Portrait, PivotsAreHitWhereTheBoardStands) {
    for (auto [c, r] : {std::pair{1, 1}, {3, 3}, {2, 4}, {5, 5}}) {
        const Cells before = board_now();
        mouse(pivot(c, r).x, pivot(c, r).y);
        run(3);
        EXPECT_TRUE(drawn_at(sprite::hover) == (Point{pivot(c, r).x - 36, pivot(c, r).y - 38})) << c << r;
        MarkerPosition m[5];
        marker_positions(c, r, m);
        EXPECT_TRUE(drawn_at(sprite::marker_right) == (Point{m[1].x, m[1].y})) << c << r;
        click(pivot(c, r).x, pivot(c, r).y);
        run();
        land_move();
        EXPECT_EQ(board_now(), turned(before, c, r)) << "pivot " << c << ", " << r;
    }
    // The quad pivot (1, 1)'s first marker sits 4 right and 3 down of its cell, moved with the board.
    MarkerPosition m[5];
    marker_positions(1, 1, m);
    EXPECT_EQ(m[1].x, 65 - 30);
    EXPECT_EQ(m[1].y, 64 + 22);
}

// Every button of the two rows, and the close box in the corner, acts from
// its portrait hit box.
TEST_F(Portrait, TheButtonsAreHitInTheirRows) {
    click(centre(p.level.hit));
    run(20);
    EXPECT_EQ(puzzle.difficulty, 2);
    click(centre(p.next.hit));
    run(20);
    EXPECT_EQ(puzzle.puzzle_number, 43);
    click(centre(p.differences.hit));
    run(2);
    EXPECT_TRUE(board_view.target_full);
    click(centre(p.sound.hit));
    run(2);
    EXPECT_FALSE(sounds.sound_on);
    click(centre(p.shuffle.hit));
    run(20);
    EXPECT_EQ(puzzle.game_state, GameState::in_play);
    // The landscape's level button is background here.
    click(centre(landscape_layout.level.hit).x % p.width, centre(landscape_layout.level.hit).y);
    run(20);
    EXPECT_EQ(puzzle.difficulty, 2);
    // The close box, a fingertip's size.
    mouse(p.close.hit.left + 1, p.close.hit.bottom - 1, true);
    EXPECT_FALSE(run(2));
}

// The window turns in the middle of a move and of a celebration: the move
// lands on the portrait board, the banner stands over it, the hearts keep
// their places in proportion, the burst moves with the board.
TEST_F(Portrait, TurningKeepsTheGameGoing) {
    use_layout(landscape_layout);
    start(42);
    rest_on_pivot(2, 2);
    const Cells before = board_now();
    click(pivot_x(2), pivot_x(2));
    run(2);
    ASSERT_TRUE(move_running());
    celebrate();  // hearts in the air
    const int x1 = celebration.heart_x[1], y1 = celebration.heart_y[1];

    use_arrangement(p);
    EXPECT_EQ(celebration.heart_x[1], x1 * 470 / 1024);
    EXPECT_EQ(celebration.heart_y[1], y1 * 950 / 719);
    EXPECT_EQ(control_bar.shuffle_anim_x, -128);
    EXPECT_EQ(control_bar.shuffle_anim_y, -8);
    run();
    // The sliding tiles follow the portrait board.
    for (const rec::Call& c : draws_after_pointer(passes_run()))
        if (is_tile_sprite(c.id)) {
            EXPECT_GE(c.x, 31);
            EXPECT_LE(c.x, 31 + 5 * 67);
        }
    land_move();
    EXPECT_EQ(board_now(), turned(before, 2, 2));
    EXPECT_TRUE(drawn_at(sprite::banner) == (Point{21, 238}));
    EXPECT_TRUE(drawn_at(sprite::portrait_background) == (Point{0, 0}));

    use_arrangement(landscape_layout);  // and back: where it all began
    run();
    EXPECT_TRUE(drawn_at(sprite::background) == (Point{0, 0}));
    EXPECT_TRUE(drawn_at(sprite::banner) == (Point{296, 216}));
    EXPECT_EQ(control_bar.shuffle_anim_x, -109);
    EXPECT_EQ(control_bar.shuffle_anim_y, -30);
}

// The keys follow the portrait screen: the arrows walk its board, Down from
// the bottom row of pivots crosses the target to the nearest button of the
// upper row, Down again to the lower row (the field plate stepped over), Up
// back; the pointer is drawn where they put it.
TEST_F(Portrait, TheKeysWalkItsBoardAndItsTwoRows) {
    const Point restart{182, 779}, shuffle{76, 779}, next_field{76, 885}, differences{286, 885};
    const std::vector<std::pair<int, Point>> steps = {
        {MM_KEY_UP, pivot(3, 3)},       {MM_KEY_DOWN, pivot(3, 4)},  {MM_KEY_DOWN, pivot(3, 5)},
        {MM_KEY_DOWN, restart},         {MM_KEY_DOWN, differences},  {MM_KEY_DOWN, differences},
        {MM_KEY_LEFT, next_field},      {MM_KEY_LEFT, next_field},   {MM_KEY_UP, shuffle},
        {MM_KEY_UP, pivot(1, 5)},       {MM_KEY_RIGHT, pivot(2, 5)},
    };
    for (const auto& [key, to] : steps) {
        rec::tap_key(key);
        run();
        EXPECT_TRUE((Point{selection.mouse_x, selection.mouse_y}) == to) << "to " << to.x << ", " << to.y;
        run();
        EXPECT_TRUE(drawn_at(sprite::pointer) == to);
    }
}
