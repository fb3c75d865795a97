// Random play at scale: the real game linked with the recording layer, fed
// random input pass after pass (the pointer on pivots, on buttons, anywhere;
// the left button held, tapped and let go; Return held and typed; focus lost
// and back; stray window events), with every game variable checked after
// every pass.
// Built with AddressSanitizer and UndefinedBehaviorSanitizer, which stop the
// run at the first bad access or undefined operation.
//
//   random_passes PASSES [SEED]
//
// Exits 0 when every pass kept the game whole, 1 at the first broken rule
// (printed with the seed and the pass, so the run can be repeated).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/mm.h"
#include "play/board_view.h"
#include "play/celebration.h"
#include "play/control_bar.h"
#include "play/move_animation.h"
#include "play/pivot.h"
#include "play/sound.h"
#include "puzzle/board.h"
#include "puzzle/kept_game.h"
#include "puzzle/rotation.h"
#include "puzzle/shuffle.h"
#include "puzzle/solve.h"
#include "recording_layer.h"
#include "shell/frame.h"
#include "shell/game.h"

namespace {

std::uint32_t run_seed = 0;
long pass_no = 0;

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "random_passes: pass %ld (seed %u): %s\n", pass_no, run_seed, what.c_str());
    std::exit(1);
}

void expect(bool ok, const char* what) {
    if (!ok) broken(what);
}

void expect_range(long v, long lo, long hi, const char* name) {
    if (v < lo || v > hi)
        broken(std::string(name) + " is " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." +
               std::to_string(hi));
}

// ------------------------------------------------------------------ input

// The close box ends the game when clicked; random play stays out of it.
bool in_close_box(int x, int y) { return x > 980 && x < 1018 && y > 6 && y < 43; }

struct Hands {
    std::mt19937 rng;
    int hold_pointer = 0;  // passes the pointer stays where it is
    bool tap_pending = false;
    // The way home being played: pivots, one turn each, one press a turn.
    std::vector<std::pair<int, int>> plan;
    GameState last_state = GameState::not_in_play;
    int plan_budget = 0;

    // Now and then the player sees the way home: a board one or two
    // rotations from the target (a level 1 or 2 shuffle) is solved by turns
    // at those pivots. That brings the solve and the celebration in.
    static bool way_home(const Grid& from, int rotations, std::vector<std::pair<int, int>>& turns) {
        if (std::memcmp(from, puzzle.target, sizeof(Grid)) == 0) return true;
        if (rotations == 0) return false;
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 5; ++r) {
                Grid g;
                std::memcpy(g, from, sizeof g);
                for (int turn = 1; turn <= 3; ++turn) {
                    rotate_at(g, c, r);
                    std::vector<std::pair<int, int>> rest;
                    if (!way_home(g, rotations - 1, rest)) continue;
                    turns.assign(static_cast<std::size_t>(turn), {c, r});
                    turns.insert(turns.end(), rest.begin(), rest.end());
                    return true;
                }
            }
        return false;
    }

    // One pass of the way home: press on the next pivot when no move runs,
    // let go while one does, so that each press makes one turn.
    bool play_plan() {
        rec::Input& in = rec::input();
        if (plan.empty() || puzzle.game_state != GameState::in_play || --plan_budget < 0) return false;
        in.focus = true;
        in.left = false;
        in.away = false;
        if (move_running()) return true;
        in.mouse_x = 67 * plan.front().first + 61;
        in.mouse_y = 67 * plan.front().second + 61;
        // The pivot follows the pointer one pass late: press once it is there.
        in.left = selection.pivot_col == plan.front().first && selection.pivot_row == plan.front().second;
        return true;
    }
    // After a pass: a move started on the plan's pivot takes that turn off.
    void move_started() {
        if (!plan.empty()) plan.erase(plan.begin());
    }

    explicit Hands(std::uint32_t seed) : rng(seed) {}

    int roll(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return roll(1, 100) <= percent; }

    void place_pointer() {
        rec::Input& in = rec::input();
        int x = 0, y = 0;
        switch (roll(0, 9)) {
            case 0: case 1: case 2: case 3:  // on a pivot, a few pixels off its point
                x = 67 * roll(1, 5) + 61 + roll(-6, 6);
                y = 67 * roll(1, 5) + 61 + roll(-6, 6);
                break;
            case 4: case 5: {  // on a bar button (close excluded)
                static constexpr std::array<int, 8> centres{105, 210, 315, 420, 600, 705, 810, 920};
                x = centres[static_cast<std::size_t>(roll(0, 7))] + roll(-30, 30);
                y = 550 + roll(-33, 33);
                break;
            }
            case 6:  // near the close box, but outside it
                x = roll(940, 1023);
                y = roll(0, 60);
                break;
            case 7:  // the edges and beyond: the layer clamps
                x = roll(-50, 1100);
                y = chance(50) ? roll(-50, 5) : roll(700, 800);
                break;
            default:  // anywhere
                x = roll(0, 1023);
                y = roll(0, 718);
                break;
        }
        if (in_close_box(std::clamp(x, 0, 1023), std::clamp(y, 0, 718))) y = 60;
        in.mouse_x = x;
        in.mouse_y = y;
        in.away = false;
        hold_pointer = chance(70) ? roll(0, 3) : roll(4, 300);
    }

    // What the player's hands do before the next pass.
    void act() {
        rec::Input& in = rec::input();
        if (tap_pending) {  // a tap: down for one sample only
            in.left = false;
            tap_pending = false;
        }
        // Right after a shuffle, or now and then in play.
        if (plan.empty() && puzzle.game_state == GameState::in_play && !move_running() && chance(last_state != GameState::in_play ? 50 : 1))
            if (way_home(puzzle.board, 2, plan)) plan_budget = 1000;
        last_state = puzzle.game_state;
        if (play_plan()) return;
        if (!plan.empty()) {
            plan.clear();
            in.left = false;
        }
        if (hold_pointer-- <= 0) place_pointer();
        int r = roll(1, 1000);
        if (r <= 40) in.left = true;  // press and hold
        else if (r <= 100) in.left = false;
        else if (r <= 115) {  // down for one sample only
            in.left = true;
            tap_pending = true;
        } else if (r <= 130) {
            rec::tap_left();  // down and up between two samples, as a touchpad taps
        } else if (r <= 160) in.return_down = !in.return_down;
        else if (r <= 170) rec::tap_return();
        else if (r <= 172) in.focus = !in.focus;
        else if (r <= 175) rec::queue_event(MM_EVENT_OTHER);
        // The keys and a gamepad: they move the pointer themselves.
        else if (r <= 190) rec::tap_key(std::array{MM_KEY_UP, MM_KEY_DOWN, MM_KEY_LEFT, MM_KEY_RIGHT}[roll(0, 3)]);
        else if (r <= 193) {
            bool* held[] = {&in.up, &in.down, &in.left_key, &in.right, &in.pad_up, &in.pad_down, &in.pad_left,
                            &in.pad_right};
            bool& key = *held[roll(0, 7)];
            key = !key;
        } else if (r <= 196) in.space_down = !in.space_down;
        else if (r <= 199) in.pad_south = !in.pad_south;
        else if (r <= 203) {
            in.stick_x = roll(-100, 100) / 100.0;
            in.stick_y = roll(-100, 100) / 100.0;
        } else if (r <= 204) rec::pads_gone();
        else if (r <= 208) in.away = !in.away;  // out of the window and back
        if (!in.focus && chance(5)) in.focus = true;  // focus comes back soon
    }
};

// ------------------------------------------------------------------ checks

// Tile counts of a 6 by 6 picture: index 0 counts the empty cells.
using Tally = std::array<int, 59>;

Tally tally_of_picture(int number) {
    Tally t{};
    const std::uint8_t* p = puzzle_catalogue + (number - 1) * catalogue_entry_bytes;
    for (int i = 0; i < picture_bytes; ++i) {
        expect(p[i] <= 58, "the catalogue holds a cell value above 58");
        ++t[p[i]];
    }
    return t;
}

// The board as it stands once a sliding move has landed: the held contents
// back in their four cells, which must stand empty meanwhile.
Tally tally_of_board() {
    Grid g;
    for (int c = 0; c < grid_size; ++c)
        for (int r = 0; r < grid_size; ++r) g[c][r] = puzzle.board[c][r];
    if (move_animation.moving_tile[1].active) {
        expect(pivot_is_valid(move_animation.landing_col, move_animation.landing_row), "a move runs at an invalid pivot");
        Cell cells[4];
        rotation_cells(move_animation.landing_col, move_animation.landing_row, cells);
        for (int i = 0; i < 4; ++i) {
            expect(g[cells[i].col][cells[i].row] == 0, "a cell of the running move is not empty");
            g[cells[i].col][cells[i].row] = move_animation.landing_kind[i];
        }
    }
    Tally t{};
    for (int c = 0; c < grid_size; ++c)
        for (int r = 0; r < grid_size; ++r) {
            if (c >= board_cells || r >= board_cells) {
                expect(g[c][r] == 0, "a board cell outside the 6 by 6 picture is not empty");
                continue;
            }
            expect_range(g[c][r], 0, 58, "a board cell");
            ++t[g[c][r]];
        }
    return t;
}

void check_target() {
    const std::uint8_t* p = puzzle_catalogue + (puzzle.puzzle_number - 1) * catalogue_entry_bytes + picture_bytes;
    for (int r = 0; r < grid_size; ++r)
        for (int c = 0; c < grid_size; ++c) {
            int want = (c < board_cells && r < board_cells) ? p[r * board_cells + c] : 0;
            expect(puzzle.target[c][r] == want, "the target is not the current picture");
        }
}

void check_latch(std::int32_t pressed, std::int32_t frames, int limit, const char* name) {
    expect_range(pressed, 0, 1, name);
    expect_range(frames, 0, limit, name);
}

void check_move() {
    bool any = move_running();
    for (int i = 1; i <= 4; ++i) {
        const MovingTile& t = move_animation.moving_tile[i];
        expect_range(t.active, 0, 1, "a moving tile's active flag");
        expect_range(t.kind, 0, 58, "a moving tile's kind");
        if (!t.active) continue;
        // Tiles slide along the sides of the rotation's square on the board.
        expect_range(t.x, 61 - 10, 67 * 5 + 61 + 10, "a moving tile's x");
        expect_range(t.y, 61 - 10, 67 * 5 + 61 + 10, "a moving tile's y");
    }
    // The four tiles travel the sides of one square: they start and land
    // together. Tile 1 carries the held contents home, so a tile sliding on
    // after it would show its content twice.
    if (any)
        expect(move_animation.moving_tile[1].active && move_animation.moving_tile[2].active && move_animation.moving_tile[3].active && move_animation.moving_tile[4].active,
               "the tiles of a move did not land together");
}

// A game kept at the end of a pass: one the rules accept, and the game as
// it will come to rest: a running move's tiles arrived (a move that solves
// the board celebrates, which leaves the game out of play).
void check_kept() {
    const std::vector<std::uint8_t>& bytes = rec::kept();
    KeptGame k;
    std::string why;
    expect(decode_kept_game(bytes.data(), bytes.size(), k, why), "the game kept bytes the rules refuse");
    Puzzle settled = puzzle;
    settled_board(settled.board);
    const bool in_play = puzzle.game_state == GameState::in_play && !board_solved(settled);
    expect(k.picture == puzzle.puzzle_number && k.level == puzzle.difficulty && k.sound_on == sounds.sound_on &&
               k.target_full == board_view.target_full && k.in_play == in_play,
           "the kept game is not the game as it stands");
    for (int c = 0; c < board_cells; ++c)
        for (int r = 0; r < board_cells; ++r)
            expect(k.board[c][r] == settled.board[c][r], "the kept board is not the board as it will land");
}

void check_all(std::int32_t frames_before) {
    expect_range(puzzle.puzzle_number, 1, 105, "puzzle_number");
    expect_range(puzzle.puzzle_count, 105, 105, "puzzle_count");
    expect_range(puzzle.difficulty, 1, 9, "difficulty");
    expect_range(static_cast<int>(puzzle.game_state), 0, 2, "game_state");
    expect_range(sounds.sound_on, 0, 1, "sound_on");
    expect_range(board_view.target_full, 0, 1, "target_full");
    expect(tally_of_board() == tally_of_picture(puzzle.puzzle_number),
           "the board (with the tiles of a running move) is not a rearrangement of the current picture");
    check_target();
    check_move();

    expect_range(control_bar.shuffle_anim_on, 0, 1, "shuffle_anim_on");
    expect_range(control_bar.shuffle_anim_frame, 0, 24, "shuffle_anim_frame");
    expect_range(control_bar.shuffle_anim_passes, 0, 2, "shuffle_anim_tick");
    expect(control_bar.shuffle_anim_x == -109 && control_bar.shuffle_anim_y == -30, "the shuffle burst moved from its place");
    check_latch(control_bar.shuffle.pressed, control_bar.shuffle.press_passes, 15, "shuffle latch");
    check_latch(control_bar.restart.pressed, control_bar.restart.press_passes, 15, "restart latch");
    check_latch(control_bar.random.pressed, control_bar.random.press_passes, 15, "random latch");
    check_latch(control_bar.next.pressed, control_bar.next.press_passes, 12, "next-field latch");
    check_latch(control_bar.level.pressed, control_bar.level.press_passes, 12, "level latch");

    expect_range(selection.pivot_col, -1, 14, "pivot_col");
    expect_range(selection.pivot_row, -1, 14, "pivot_row");
    expect_range(selection.dwell_passes, 0, pass_count + 1, "dwell_count");
    expect_range(selection.dwell_armed, 0, 1, "dwell_armed");
    expect_range(selection.markers_hidden, 0, 1, "markers_hidden");
    expect_range(selection.markers_hidden_passes, 0, 21, "markers_hidden_count");

    expect_range(celebration.hearts_active, 0, 2, "hearts_active");
    for (int i = 1; i <= heart_count; ++i) {
        expect_range(celebration.heart_y[i], -1000 - 3, 1400, "a heart's y");
        expect_range(celebration.heart_speed[i], 0, 3, "a heart's speed");
    }
    expect_range(celebration.banner_on, 0, 1, "banner_on");
    expect_range(celebration.banner_passes, 0, banner_full_passes + 256, "banner_timer");

    expect_range(selection.mouse_x, 0, 1023, "mouse_x");
    expect_range(selection.mouse_y, 0, 718, "mouse_y");
    expect(pass_count == frames_before + 1, "frame_count did not advance by one");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: random_passes PASSES [SEED]\n");
        return 2;
    }
    long passes = std::atol(argv[1]);
    run_seed = argc == 3 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10))
                         : std::random_device{}();
    std::printf("random_passes: %ld passes, seed %u\n", passes, run_seed);
    std::fflush(stdout);

    rec::reset();
    rec::seed_random(run_seed);
    reset_game_variables();
    set_start_values();
    expect(setup_game(), "set-up failed");

    Hands hands(run_seed ^ 0x9e3779b9u);
    long moves = 0, solves = 0, shuffles = 0, pictures = 0, delays_ms = 0, keeps = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (pass_no = 1; pass_no <= passes; ++pass_no) {
        hands.act();
        bool was_moving = move_running();
        GameState state_before = puzzle.game_state;
        std::int32_t picture_before = puzzle.puzzle_number;
        std::int32_t frames_before = pass_count;
        expect(game_pass(), "the game ended, though no close was asked for");
        check_all(frames_before);

        for (const rec::Call& c : rec::calls()) {
            if (c.op == rec::Op::delay) delays_ms += c.x;
            if (c.op == rec::Op::keep_game) {
                ++keeps;
                check_kept();
            }
        }
        // At rest, what was kept is the game as it stands: a move kept as it
        // would land did land so.
        if (!move_running() && !rec::kept().empty()) check_kept();
        if (!was_moving && move_running()) {
            ++moves;
            hands.move_started();
        }
        if (state_before == GameState::in_play && puzzle.game_state == GameState::solved) ++solves;
        if (puzzle.game_state == GameState::in_play && state_before != GameState::in_play) ++shuffles;
        if (puzzle.puzzle_number != picture_before) ++pictures;
        rec::clear_calls();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The last game kept, brought back: the game as it was kept.
    if (!rec::kept().empty()) {
        const std::vector<std::uint8_t> last = rec::kept();
        const std::size_t forgotten = rec::forgets().size();
        reset_game_variables();
        set_start_values();
        expect(rec::forgets().size() == forgotten, "the last kept game was refused");
        check_kept();
        expect(rec::kept() == last, "bringing the game back changed what was kept");
    }
    std::printf("random_passes: %ld passes in %.1f s (%.0f a second): %ld moves, %ld shuffles, %ld solves, "
                "%ld picture changes, %ld games kept, %.1f s of sleeps asked for (none taken)\n",
                passes, seconds, static_cast<double>(passes) / seconds, moves, shuffles, solves, pictures, keeps,
                static_cast<double>(delays_ms) / 1000.0);
    // A run that never moved a tile or shuffled has not tried the game.
    if (passes >= 10000 && (moves == 0 || shuffles == 0 || pictures == 0)) broken("random play reached too little");
    return 0;
}
