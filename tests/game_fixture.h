// A fresh game in the recording layer, started as the program starts it,
// with helpers to play it pass by pass.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/mm.h"
#include "play/celebration.h"
#include "play/control_bar.h"
#include "play/keyboard_cursor.h"
#include "play/move_animation.h"
#include "play/pivot.h"
#include "play/sound.h"
#include "puzzle/board.h"
#include "puzzle/shuffle.h"
#include "puzzle/solve.h"
#include "recording_layer.h"
#include "play/board_view.h"
#include "shell/frame.h"
#include "layout/layout.h"
#include "asset_ids.h"
#include "shell/game.h"

// Where the player puts the mouse to press each control: the middle of its
// hit box, well inside the button (layout.h's centre, where the keys put
// the pointer too). (The landscape table is constant data, in place before
// these are worked out.)
namespace spot {
using Point = ::Point;
inline const Point close = centre(landscape_layout.close.hit);
inline const Point shuffle = centre(landscape_layout.shuffle.hit);
inline const Point restart = centre(landscape_layout.restart.hit);
inline const Point random = centre(landscape_layout.random.hit);
inline const Point sound = centre(landscape_layout.sound.hit);
inline const Point next = centre(landscape_layout.next.hit);
// The field plate, in the gap between next field and differences: no button.
inline const Point field = {(landscape_layout.next.hit.right + landscape_layout.differences.hit.left) / 2, next.y};
inline const Point differences = centre(landscape_layout.differences.hit);
inline const Point level = centre(landscape_layout.level.hit);
}  // namespace spot

// Whether a sprite id lies in one of the manifest's ranges, of(first) to
// of(last).
inline bool in_range(int id, int (*of)(int), int first, int last) { return id >= of(first) && id <= of(last); }
inline bool is_tile_sprite(int id) { return in_range(id, sprite::tile, sprite::tile_first, sprite::tile_last); }
inline bool is_grey_tile_sprite(int id) {
    return in_range(id, sprite::grey_tile, sprite::grey_tile_first, sprite::grey_tile_last);
}
inline bool is_burst_sprite(int id) { return in_range(id, sprite::burst, sprite::burst_first, sprite::burst_last); }
inline bool is_digit_sprite(int id) { return in_range(id, sprite::digit, sprite::digit_first, sprite::digit_last); }
inline bool is_level_digit_sprite(int id) {
    return in_range(id, sprite::level_digit, sprite::level_digit_first, sprite::level_digit_last);
}
inline bool is_rising_heart_sprite(int id) {
    return in_range(id, sprite::rising_heart, sprite::rising_heart_first, sprite::rising_heart_last);
}
// The four markers in the order a pivot's markers are drawn: top-left cell
// first, then clockwise.
inline constexpr int markers[] = {sprite::marker_right, sprite::marker_down, sprite::marker_left, sprite::marker_up};
inline bool is_marker_sprite(int id) {
    return std::find(std::begin(markers), std::end(markers), id) != std::end(markers);
}

// A 6 by 6 picture as the tables show it: rows from the top, columns left
// to right.
using Picture = int[6][6];

// Pictures of the catalogue known by heart.
inline constexpr Picture picture_1 = {
    {10, 10, 10, 10, 10, 10}, {0, 0, 0, 0, 0, 0}, {0, 0, 10, 10, 0, 0},
    {0, 0, 10, 10, 0, 0},     {0, 0, 0, 0, 0, 0}, {10, 10, 10, 10, 10, 10}};
inline constexpr Picture picture_42 = {
    {0, 0, 0, 0, 0, 0},    {0, 36, 0, 0, 36, 0}, {27, 0, 0, 0, 0, 27},
    {27, 0, 0, 0, 0, 27}, {0, 36, 0, 0, 36, 0}, {0, 0, 0, 0, 0, 0}};
inline constexpr Picture picture_50 = {
    {55, 55, 55, 57, 57, 57}, {55, 55, 55, 57, 57, 57}, {55, 55, 55, 57, 57, 57},
    {58, 58, 58, 56, 56, 56}, {58, 58, 58, 56, 56, 56}, {58, 58, 58, 56, 56, 56}};
inline constexpr Picture picture_105 = {
    {38, 38, 38, 38, 38, 38}, {38, 46, 0, 0, 46, 38}, {38, 0, 45, 45, 0, 38},
    {42, 0, 45, 45, 0, 42},   {42, 46, 0, 0, 46, 42}, {42, 42, 42, 42, 42, 42}};

// A 6 by 6 grid indexed [column][row], as the game keeps its board.
struct Cells {
    int v[6][6] = {};
    static Cells of(const Grid& g) {
        Cells c;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) c.v[i][j] = g[i][j];
        return c;
    }
    static Cells of(const Picture& p) {
        Cells c;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) c.v[i][j] = p[j][i];
        return c;
    }
    bool operator==(const Cells& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
    // The cells' values, sorted: what the grid holds, wherever it stands.
    std::vector<int> tiles() const {
        std::vector<int> t(&v[0][0], &v[0][0] + 36);
        std::sort(t.begin(), t.end());
        return t;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Cells& c) {
    for (int r = 0; r < 6; ++r) {
        os << "\n";
        for (int col = 0; col < 6; ++col) os << c.v[col][r] << ' ';
    }
    return os;
}

// The four cells a pivot turns, top-left, top-right, bottom-right,
// bottom-left, by the pivot's place on the lattice.
struct Four {
    int col[4], row[4];
};
inline Four four_cells(int c, int r) {
    if (c == 3 && r == 3) return {{0, 5, 5, 0}, {0, 0, 5, 5}};
    if (c >= 2 && c <= 4 && r >= 2 && r <= 4) return {{c - 2, c + 1, c + 1, c - 2}, {r - 2, r - 2, r + 1, r + 1}};
    return {{c - 1, c, c, c - 1}, {r - 1, r - 1, r, r}};
}
// One clockwise turn at pivot (c, r): each content moves one corner on.
inline Cells turned(Cells g, int c, int r) {
    Four f = four_cells(c, r);
    int old[4];
    for (int i = 0; i < 4; ++i) old[i] = g.v[f.col[i]][f.row[i]];
    for (int i = 0; i < 4; ++i) g.v[f.col[(i + 1) % 4]][f.row[(i + 1) % 4]] = old[i];
    return g;
}
inline Cells emptied(Cells g, int c, int r) {
    Four f = four_cells(c, r);
    for (int i = 0; i < 4; ++i) g.v[f.col[i]][f.row[i]] = 0;
    return g;
}

class GameTest : public ::testing::Test {
protected:
    // Starts the game on picture `picture` (the first random draw); with
    // `finger`, on a touch screen; with `kept`, on a device that kept
    // those bytes.
    void start(int picture = 1, std::uint32_t seed = 7, bool finger = false, std::vector<std::uint8_t> kept = {}) {
        rec::reset();
        if (finger) rec::start_with_finger();
        rec::set_kept(std::move(kept));
        pass_begin_.clear();
        rec::seed_random(seed);
        rec::script_random({picture});
        reset_game_variables();
        set_start_values();
        ASSERT_TRUE(setup_game());
    }

    void SetUp() override { start(); }

    // Runs passes with the input as it stands; returns false if the game ended.
    bool run(int passes = 1) {
        for (int i = 0; i < passes; ++i) {
            pass_begin_.push_back(rec::calls().size());
            if (!game_pass()) return false;
        }
        return true;
    }

    // Points the mouse at (x, y) with the left button up or down.
    void mouse(int x, int y, bool left = false) {
        rec::input().mouse_x = x;
        rec::input().mouse_y = y;
        rec::input().left = left;
    }
    void mouse(spot::Point p, bool left = false) { mouse(p.x, p.y, left); }

    // Holds the button at (x, y) from the next pass on. A pointer that has
    // to get there first does so in a pass of its own, as the layer would
    // make it (a press that comes with a move waits a pass).
    void press(int x, int y) {
        if (rec::input().mouse_x != x || rec::input().mouse_y != y) {
            mouse(x, y);
            run();
        }
        mouse(x, y, true);
    }
    void press(spot::Point p) { press(p.x, p.y); }

    // One pass with the button held at (x, y), then released. A pointer
    // that has to get there first does so in a pass of its own, as the
    // layer would make it (a press that comes with a move waits a pass).
    void click(int x, int y) {
        press(x, y);
        run();
        rec::input().left = false;
    }
    void click(spot::Point p) { click(p.x, p.y); }

    // The screen point of pivot (c, r), well inside its range.
    static int pivot_x(int c) { return 67 * c + 61; }

    // Points at pivot (c, r), button up, and runs the two passes after which
    // the game has taken it as the current pivot.
    void rest_on_pivot(int c, int r) {
        mouse(pivot_x(c), pivot_x(r));
        run(2);
    }

    // Runs until the move in progress has landed; returns the passes run.
    int land_move() {
        int n = 0;
        while (move_running() && n < 100) {
            run();
            ++n;
        }
        return n;
    }

    // Game passes run since start(), counted from 1.
    int passes_run() const { return static_cast<int>(pass_begin_.size()); }

    // Every call made in game pass n (1 = the first pass after start()).
    std::vector<rec::Call> pass_calls(int n) const {
        const auto& all = rec::calls();
        if (n < 1 || n > passes_run()) return {};
        std::size_t begin = pass_begin_[n - 1];
        std::size_t end = n < passes_run() ? pass_begin_[n] : all.size();
        return {all.begin() + static_cast<std::ptrdiff_t>(begin), all.begin() + static_cast<std::ptrdiff_t>(end)};
    }
    std::vector<rec::Call> pass_calls(int n, rec::Op op) const {
        std::vector<rec::Call> out;
        for (const rec::Call& c : pass_calls(n))
            if (c.op == op) out.push_back(c);
        return out;
    }
    // The draws of pass n, of one sprite when id is given.
    std::vector<rec::Call> draws(int n, int id = -1) const {
        std::vector<rec::Call> out;
        for (const rec::Call& c : pass_calls(n, rec::Op::draw))
            if (id < 0 || c.id == id) out.push_back(c);
        return out;
    }
    // Sounds started in pass n, in order.
    std::vector<int> sounds_in(int n) const {
        std::vector<int> out;
        for (const rec::Call& c : pass_calls(n, rec::Op::play)) out.push_back(c.id);
        return out;
    }
    // Sound effects started in pass n: everything but the music.
    std::vector<int> effects(int n) const {
        std::vector<int> out;
        for (int id : sounds_in(n))
            if (id != sound::music) out.push_back(id);
        return out;
    }
    // Pauses of pass n, in ms, in order.
    std::vector<int> delays(int n) const {
        std::vector<int> out;
        for (const rec::Call& c : pass_calls(n, rec::Op::delay)) out.push_back(c.x);
        return out;
    }
    // The draws of pass n made after the pointer: moving tiles, hearts, banner.
    std::vector<rec::Call> draws_after_pointer(int n) const {
        std::vector<rec::Call> all = draws(n), out;
        bool seen = false;
        for (const rec::Call& c : all) {
            if (seen) out.push_back(c);
            if (c.id == sprite::pointer) seen = true;
        }
        return out;
    }

    static Cells board_now() { return Cells::of(puzzle.board); }
    static Cells target_now() { return Cells::of(puzzle.target); }

private:
    std::vector<std::size_t> pass_begin_;
};
