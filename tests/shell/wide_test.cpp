// The wide screen (944 by 480, a phone held sideways): the same game drawn
// and hit from the third table, and turns between all three arrangements in
// the middle of play.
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

class Wide : public GameTest {
protected:
    const Layout& w = wide_layout;

    void SetUp() override {
        use_layout(w);
        start(42);
    }
    void TearDown() override { use_layout(landscape_layout); }

    Point pivot(int c, int r) const { return pivot_point(w, c, r); }
};

// The first frame, as docs/wide.md places it: the wide images, the board at
// (31, 36) with its 67-pixel pitch, the half-size target beside it, the
// buttons in two columns, no arrow.
TEST_F(Wide, TheFrameStandsWhereTheTableSays) {
    run(2);
    EXPECT_EQ(rec::of(Op::open_window)[0].x, 944);
    EXPECT_EQ(rec::of(Op::open_window)[0].y, 480);
    const std::vector<std::pair<int, Point>> fixed = {
        {sprite::wide_background, {0, 0}},          {sprite::board_panel, {20, 25}},
        {sprite::portrait_target_panel, {470, 25}}, {sprite::wide_close, {874, 4}},
        {sprite::wide_bar_top, {706, 72}},          {sprite::wide_bar_bottom, {706, 272}},
        {sprite::shuffle, {728, 80}},               {sprite::restart, {833, 80}},
        {sprite::random, {728, 178}},               {sprite::sound_on, {833, 178}},
        {sprite::next, {728, 280}},                 {sprite::field, {833, 280}},
        {sprite::differences, {728, 378}},          {sprite::level, {833, 378}},
        {sprite::level_digit(1), {857, 399}},
    };
    for (const auto& [id, at] : fixed) EXPECT_TRUE(drawn_at(id) == at) << "sprite " << id;
    for (int id : {sprite::background, sprite::target_panel, sprite::close, sprite::bar_left, sprite::bar_right,
                   sprite::arrow, sprite::portrait_background, sprite::portrait_close, sprite::portrait_bar_top})
        EXPECT_TRUE(rec::last_frame_draws(id).empty()) << "sprite " << id << " of another screen drawn";
    // Picture 42: kind 36 in cell (1, 1), kind 27 in cell (0, 2).
    EXPECT_TRUE(drawn_at(sprite::tile(36)) == (Point{31 + 67, 36 + 67}));
    EXPECT_TRUE(drawn_at(sprite::small_tile(36)) == (Point{475 + 34, 30 + 34}));
    EXPECT_TRUE(drawn_at(sprite::small_tile(27)) == (Point{475, 30 + 2 * 34}));
    // 42: its digits on the field plate, the plate's x - 8 + 20 and + 40.
    EXPECT_TRUE(drawn_at(sprite::digit(4)) == (Point{825 + 20, 299}));
    EXPECT_TRUE(drawn_at(sprite::digit(2)) == (Point{825 + 40, 299}));
}

// On the sizes that make it a phone's screen: the board's pitch is the
// desktop's, every button's hit box and the close box's at least 63 pixels
// wide and high inside (44 CSS pixels and more on a phone of 390 CSS pixels'
// height, whose screen is 480 high), and no two hit boxes overlap.
TEST_F(Wide, EveryControlIsAFingertipWide) {
    EXPECT_EQ(w.board.step, landscape_layout.board.step);
    const Control all[] = {Control::close, Control::shuffle, Control::restart, Control::random,
                           Control::sound, Control::next, Control::differences, Control::level};
    for (Control c : all) {
        const HitBox& b = w.button(c)->hit;
        EXPECT_GE(b.right - b.left - 1, 63) << control_name(c);
        EXPECT_GE(b.bottom - b.top - 1, 63) << control_name(c);
        EXPECT_GE(b.left, 0);
        EXPECT_LE(b.right, w.width);
        EXPECT_LE(b.bottom, w.height);
        for (Control d : all)
            if (c != d) {
                const HitBox& o = w.button(d)->hit;
                EXPECT_TRUE(b.right <= o.left + 1 || o.right <= b.left + 1 || b.bottom <= o.top + 1 ||
                            o.bottom <= b.top + 1)
                    << control_name(c) << " overlaps " << control_name(d);
            }
        // No control over the board's pivots.
        EXPECT_FALSE(pivot_is_valid(w.pivot_map.col(centre(b).x), w.pivot_map.row(centre(b).y))) << control_name(c);
    }
}

// A click on each pivot's point turns that pivot, with the hover disc and
// markers moved with the board.
TEST_F(Wide, PivotsAreHitWhereTheBoardStands) {
    for (auto [c, r] : {std::pair{1, 1}, {3, 3}, {5, 2}, {5, 5}}) {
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
    EXPECT_EQ(m[1].y, 64 - 25);
}

// Every button of the two columns, and the close box in the corner, acts
// from its wide hit box; the target beside the board is no pivot.
TEST_F(Wide, TheButtonsAreHitInTheirColumns) {
    click(centre(w.level.hit));
    run(20);
    EXPECT_EQ(puzzle.difficulty, 2);
    click(centre(w.next.hit));
    run(20);
    EXPECT_EQ(puzzle.puzzle_number, 43);
    click(centre(w.differences.hit));
    run(2);
    EXPECT_TRUE(board_view.target_full);
    auto played = [](int id) {
        for (const rec::Call& c : rec::of(Op::play))
            if (c.id == id) return true;
        return false;
    };
    click(centre(w.random.hit));
    run(20);
    EXPECT_TRUE(played(sound::random));
    click(centre(w.restart.hit));
    run(20);
    EXPECT_TRUE(played(sound::restart));
    click(centre(w.sound.hit));
    run(2);
    EXPECT_FALSE(sounds.sound_on);
    click(centre(w.shuffle.hit));
    run(20);
    EXPECT_EQ(puzzle.game_state, GameState::in_play);
    const Cells before = board_now();
    click(w.target.cell(1, 1));  // the target's cells: nothing turns
    run(20);
    EXPECT_EQ(board_now(), before);
    // The landscape's level button is background here.
    click(centre(landscape_layout.level.hit).x % w.width, centre(landscape_layout.level.hit).y % w.height);
    run(20);
    EXPECT_EQ(puzzle.difficulty, 2);
    // The close box, a fingertip's size.
    mouse(w.close.hit.left + 1, w.close.hit.bottom - 1, true);
    EXPECT_FALSE(run(2));
}

// The window turns from one arrangement to each other one in the middle of
// a move and of a celebration: the move lands on the board of the screen
// shown, the banner stands over it, the hearts keep their places in
// proportion, the burst moves with the board; the selection, the level and
// the sound switch go on.
TEST_F(Wide, TurningBetweenTheThreeKeepsTheGameGoing) {
    use_layout(landscape_layout);
    start(42);
    click(centre(landscape_layout.level.hit));
    run(20);
    rest_on_pivot(2, 2);
    const Cells before = board_now();
    click(pivot_x(2), pivot_x(2));
    run(2);
    ASSERT_TRUE(move_running());
    celebrate();  // hearts in the air
    const int x1 = celebration.heart_x[1], y1 = celebration.heart_y[1];

    use_arrangement(w);
    EXPECT_EQ(celebration.heart_x[1], x1 * 944 / 1024);
    EXPECT_EQ(celebration.heart_y[1], y1 * 480 / 719);
    EXPECT_EQ(control_bar.shuffle_anim_x, -128);
    EXPECT_EQ(control_bar.shuffle_anim_y, -55);
    run();
    ASSERT_TRUE(move_running());
    // The sliding tiles follow the wide board.
    for (const rec::Call& c : draws_after_pointer(passes_run()))
        if (is_tile_sprite(c.id)) {
            EXPECT_GE(c.y, 36);
            EXPECT_LE(c.y, 36 + 5 * 67);
        }
    EXPECT_TRUE(drawn_at(sprite::banner) == (Point{258, 191}));
    EXPECT_TRUE(drawn_at(sprite::wide_background) == (Point{0, 0}));

    use_arrangement(portrait_layout);  // upright, still moving
    run();
    for (const rec::Call& c : draws_after_pointer(passes_run()))
        if (is_tile_sprite(c.id)) {
            EXPECT_GE(c.y, 83);
            EXPECT_LE(c.y, 83 + 5 * 67);
        }
    EXPECT_TRUE(drawn_at(sprite::banner) == (Point{21, 238}));
    use_arrangement(w);  // and sideways again: the move lands there
    land_move();
    EXPECT_EQ(board_now(), turned(before, 2, 2));
    EXPECT_EQ(puzzle.difficulty, 2);
    EXPECT_TRUE(sounds.sound_on);

    use_arrangement(landscape_layout);  // and back: where it all began
    run();
    EXPECT_TRUE(drawn_at(sprite::background) == (Point{0, 0}));
    EXPECT_TRUE(drawn_at(sprite::banner) == (Point{296, 216}));
    EXPECT_EQ(control_bar.shuffle_anim_x, -109);
    EXPECT_EQ(control_bar.shuffle_anim_y, -30);
}

// The shuffle burst plays on the wide board, where the table puts it.
TEST_F(Wide, TheBurstStandsWithTheBoard) {
    click(centre(w.shuffle.hit));
    run(10);
    int drawn = 0;
    for (const rec::Call& c : rec::of(Op::draw))
        if (c.id >= sprite::burst(sprite::burst_first) && c.id <= sprite::burst(sprite::burst_last)) {
            EXPECT_TRUE((Point{c.x, c.y}) == (Point{-128, -55})) << c.id;
            ++drawn;
        }
    EXPECT_GT(drawn, 0);
}

// The keys follow the wide screen: the arrows walk its board, Right from
// the rightmost pivots crosses the target to the nearest row's first button,
// Down and Up walk the rows (the field plate stepped over), Left from a
// row's first button back to the nearest rightmost pivot; the pointer is
// drawn where they put it.
TEST_F(Wide, TheKeysWalkItsBoardAndItsColumns) {
    const Point shuffle{761, 113}, restart{867, 113}, random{761, 211}, sound{866, 211}, next_field{761, 313},
        differences{761, 411}, level{868, 411};
    const std::vector<std::pair<int, Point>> steps = {
        {MM_KEY_UP, pivot(3, 3)},     {MM_KEY_RIGHT, pivot(4, 3)}, {MM_KEY_RIGHT, pivot(5, 3)},
        {MM_KEY_RIGHT, random},       {MM_KEY_RIGHT, sound},       {MM_KEY_RIGHT, sound},
        {MM_KEY_UP, restart},         {MM_KEY_UP, restart},        {MM_KEY_LEFT, shuffle},
        {MM_KEY_DOWN, random},        {MM_KEY_DOWN, next_field},   {MM_KEY_DOWN, differences},
        {MM_KEY_RIGHT, level},        {MM_KEY_DOWN, level},        {MM_KEY_LEFT, differences},
        {MM_KEY_LEFT, pivot(5, 5)},   {MM_KEY_DOWN, pivot(5, 5)},  {MM_KEY_LEFT, pivot(4, 5)},
    };
    for (const auto& [key, to] : steps) {
        rec::tap_key(key);
        run();
        EXPECT_TRUE((Point{selection.mouse_x, selection.mouse_y}) == to) << "to " << to.x << ", " << to.y;
        run();
        EXPECT_TRUE(drawn_at(sprite::pointer) == to);
    }
}
