/*
 * Turns a held press on the bar into changes of game state, and draws the bar from that state. On
 * each call the handler tests the press against the layout's hit areas and steps the latches,
 * which need stepping in passes without a hit too: once pressed, a latch counts on to its action
 * even if the press is let go. The drawing functions only read this state; the shuffle burst is
 * advanced by its own step after it is drawn.
 */
#include "control_bar.h"

#include <string>

#include "../layout/layout.h"
#include "../platform/mm.h"
#include "../puzzle/board.h"
#include "../puzzle/shuffle.h"
#include "asset_ids.h"
#include "board_view.h"
#include "celebration.h"
#include "keyboard_cursor.h"
#include "move_animation.h"
#include "pivot.h"
#include "sound.h"

ControlBar control_bar;

namespace {

constexpr int close_pause_ms = 11;
constexpr int toggle_pause_ms = 90;
constexpr int passes_per_burst_image = 3;
constexpr int board_faded = 2;  // the board's intensity when a button sets it fading in

// When a latched button acts: after `action_at` passes of being pressed;
// it stays pressed until `limit`.
struct LatchTiming {
    int limit;
    // Must lie in 1..limit, or the count never equals it and the button never acts.
    int action_at;
};
constexpr LatchTiming slow_latch{15, 14};  // shuffle, restart, random
constexpr LatchTiming quick_latch{12, 11};  // next field, level

// True in every pass of a held press, not only the first, so repeats are left to the latches and
// to the pauses in toggle.
bool hit(const ButtonPlace& button) {
    return press_held() && selection.pointer_kind != MM_POINTER_LIFTED && button.hit.contains(selection.mouse_x, selection.mouse_y);
}

// One pass of a latched button. Returns true in the pass where it acts.
bool step_latch(Latch& latch, LatchTiming timing, bool was_hit) {
    if (was_hit) latch.pressed = true;
    if (latch.pressed && latch.press_passes < timing.limit) {
        // With slow_latch, a hit in pass 1 acts in pass 14, still counts in 15 and lets go in 16.
        ++latch.press_passes;
        return latch.press_passes == timing.action_at;
    }
    // Letting go overrides a hit in the same pass. A button held down starts over in the next one,
    // so with slow_latch it acts in passes 14, 30 and 46.
    latch.pressed = false;
    latch.press_passes = 0;
    return false;
}

// Restart, random and next field: the picture `puzzle_number` afresh. A
// move still sliding lands first, so that no tile is ever lost or doubled.
void load_new_game(int sound_id) {
    play_if_on(sound_id);
    puzzle.game_state = GameState::not_in_play;
    end_celebration();
    // Has to come before load_puzzle: if tile 1 landed later, it would write four cells of the old
    // picture over the new board.
    finish_move_now();
    load_puzzle(puzzle);
}

void act_shuffle() {
    play_if_on(sound::shuffle);
    puzzle.game_state = GameState::in_play;
    send_hearts_off();
    // The four cells of a sliding move hold 0 until it lands, and the shuffle must not carry those
    // gaps around.
    finish_move_now();
    if (auto last = shuffle_board(puzzle, mm_random)) {
        selection.pivot_col = last->col;  // the pointer's pivot until it is looked up again
        selection.pivot_row = last->row;
    }
}

void act_random() {
    // Set before load_new_game, because load_puzzle picks the picture by this number.
    puzzle.puzzle_number = mm_random(puzzle.puzzle_count, 1);
    load_new_game(sound::random);
}

void act_next() {
    ++puzzle.puzzle_number;
    if (puzzle.puzzle_number > puzzle.puzzle_count) puzzle.puzzle_number = 1;
    load_new_game(sound::tick);
}

// Changes only the difficulty, 9 going back to 1; the board and the game state stay as they are.
void act_level() {
    play_if_on(sound::tick);
    ++puzzle.difficulty;
    if (puzzle.difficulty > 9) puzzle.difficulty = 1;
}

// An immediate switch: its sound, a pause, the switch, a pause.
void toggle(bool& setting, bool sound_always) {
    // The sound button clicks even while sound is off; play_if_on reads the switch before it
    // flips, so turning sound on would be silent.
    if (sound_always) mm_play_sound(sound::click);
    else play_if_on(sound::tick);
    mm_delay(toggle_pause_ms);
    // There is no latch here, so a held press flips the setting again in the next pass, slowed
    // only by the two pauses, 180 ms together.
    setting = !setting;
    mm_delay(toggle_pause_ms);
}

}  // namespace

bool handle_control_bar() {
    const Layout& l = layout();
    ControlBar& bar = control_bar;
    if (hit(l.close)) {
        mm_play_sound(sound::click);
        mm_delay(close_pause_ms);
        return true;
    }

    const bool shuffle_hit = hit(l.shuffle);
    if (shuffle_hit) {
        selection.markers_hidden = true;
        // The burst starts with the hit, 13 passes before the board is shuffled. A hit while it
        // runs does not restart it.
        bar.shuffle_anim_on = true;
        board_view.board_intensity = board_faded;
    }
    if (step_latch(bar.shuffle, slow_latch, shuffle_hit)) act_shuffle();

    const bool restart_hit = hit(l.restart);
    if (restart_hit) board_view.board_intensity = board_faded;
    if (step_latch(bar.restart, slow_latch, restart_hit)) load_new_game(sound::restart);

    if (step_latch(bar.random, slow_latch, hit(l.random))) act_random();
    if (step_latch(bar.next, quick_latch, hit(l.next))) act_next();

    if (hit(l.differences)) toggle(board_view.target_full, false);

    if (step_latch(bar.level, quick_latch, hit(l.level))) act_level();

    if (hit(l.sound)) toggle(sounds.sound_on, true);
    return false;
}

void draw_shuffle_anim() {
    const ControlBar& bar = control_bar;
    if (bar.shuffle_anim_frame >= sprite::burst_first && bar.shuffle_anim_frame <= sprite::burst_last)
        mm_draw_sprite(sprite::burst(bar.shuffle_anim_frame), bar.shuffle_anim_x, bar.shuffle_anim_y);
}

void shuffle_anim_step() {
    ControlBar& bar = control_bar;
    if (!bar.shuffle_anim_on) return;
    ++bar.shuffle_anim_passes;
    // Frame 0 also lasts three passes, so the first image appears after the third step; with 24
    // images the burst ends on step 75.
    if (bar.shuffle_anim_passes >= passes_per_burst_image) {
        ++bar.shuffle_anim_frame;
        bar.shuffle_anim_passes = 0;
    }
    if (bar.shuffle_anim_frame > sprite::burst_last) {
        bar.shuffle_anim_on = false;
        bar.shuffle_anim_passes = 0;
        bar.shuffle_anim_frame = 0;
    }
}

namespace {

void draw_at(int id, Point at) { mm_draw_sprite(id, at.x, at.y); }

void draw_puzzle_number(const Layout& l) {
    const int number = puzzle.puzzle_number;
    const std::string text = std::to_string(number < 0 ? -number : number);
    const int base = l.puzzle_number.base_for(number);
    // Digits go from last to first, the first one a step right of base: for 42, the 2 stands at
    // base + 2 * step and the 4 at base + step.
    for (int p = static_cast<int>(text.size()); p >= 1; --p)
        mm_draw_sprite(sprite::digit(text[p - 1] - '0'), base + l.puzzle_number.step * p, l.puzzle_number.y);
}

}  // namespace

void draw_control_bar() {
    const Layout& l = layout();
    const ControlBar& bar = control_bar;
    draw_at(bar.shuffle.pressed ? sprite::shuffle_pressed : sprite::shuffle, l.shuffle.image);
    draw_at(bar.restart.pressed ? sprite::restart_pressed : sprite::restart, l.restart.image);
    draw_at(bar.random.pressed ? sprite::random_pressed : sprite::random, l.random.image);
    draw_at(sounds.sound_on ? sprite::sound_on : sprite::sound_off, l.sound.image);
    draw_at(bar.next.pressed ? sprite::next_pressed : sprite::next, l.next.image);
    draw_at(sprite::field, l.field);
    draw_at(board_view.target_full ? sprite::differences_full : sprite::differences, l.differences.image);
    draw_puzzle_number(l);
    draw_at(bar.level.pressed ? sprite::level_pressed : sprite::level, l.level.image);
}

void draw_level_digit() {
    const int level = puzzle.difficulty;
    // A difficulty without a digit image draws nothing. Call this after draw_control_bar, whose
    // level button would otherwise cover the digit.
    if (level >= sprite::level_digit_first && level <= sprite::level_digit_last)
        draw_at(sprite::level_digit(level), layout().level_digit);
}
