#include "control_bar.h"

#include "../platform/mm.h"
#include "../puzzle/board.h"
#include "../puzzle/shuffle.h"
#include "../puzzle/solve.h"
#include "../shell/frame.h"
#include "celebration.h"
#include "move_animation.h"
#include "pivot.h"
#include "sound.h"

std::int32_t shuffle_pressed = 0, shuffle_press_frames = 0;
std::int32_t restart_pressed = 0, restart_press_frames = 0;
std::int32_t random_pressed = 0, random_press_frames = 0;
std::int32_t next_pressed = 0, next_press_frames = 0;
std::int32_t level_pressed = 0, level_press_frames = 0;

std::uint8_t shuffle_anim_on = 0;
std::uint8_t shuffle_anim_frame = 0;
std::uint8_t shuffle_anim_tick = 0;
std::int8_t shuffle_anim_x = 0;
std::int8_t shuffle_anim_y = 0;

namespace {

// Hit boxes: the mouse must lie strictly between the bounds.
constexpr HitBox close_box{984, 1014, 10, 39};
constexpr HitBox shuffle_box{73, 138, 517, 581};
constexpr HitBox restart_box{179, 243, 517, 581};
constexpr HitBox random_box{283, 348, 517, 581};
constexpr HitBox sound_box{388, 452, 517, 581};
constexpr HitBox next_box{568, 633, 517, 581};
constexpr HitBox differences_box{778, 843, 517, 581};
constexpr HitBox level_box{885, 955, 517, 581};

constexpr int close_pause_ms = 11;
constexpr int toggle_pause_ms = 90;
constexpr int burst_first_sprite = 130;  // images 1..24 are sprites 130..153
constexpr int burst_images = 24;
constexpr int passes_per_burst_image = 3;

struct Latch {
    std::int32_t& pressed;
    std::int32_t& frames;
    int limit;
    int action_at;
};

bool hit(const HitBox& box) { return mm_mouse_button(1) == 1 && inside(box, mouse_x, mouse_y); }

std::uint8_t toggled(std::uint8_t v) { return v == 0 ? 1 : 0; }

// One pass of a latched button. Returns true in the pass where it acts.
bool step_latch(Latch latch, bool was_hit) {
    if (was_hit) latch.pressed = 1;
    if (latch.pressed == 1 && latch.frames < latch.limit) {
        ++latch.frames;
        return latch.frames == latch.action_at;
    }
    latch.pressed = 0;
    latch.frames = 0;
    return false;
}

void play_if_on(int id) {
    if (sound_on == 1) mm_play_sound(id);
}

// A picture load or shuffle that comes while a move is still sliding first
// lands that move, so that no tile is ever lost or doubled.
void settle_board() { finish_move_now(); }

// Restart, random and next field: the picture `puzzle_number` afresh.
void load_new_game(int sound) {
    play_if_on(sound);
    game_state = 0;
    banner_on = 0;
    banner_timer = 0;
    banner_intensity = 0;
    hearts_active = 2;
    settle_board();
    load_puzzle();
}

void act_shuffle() {
    play_if_on(sound_shuffle);
    game_state = 1;
    hearts_active = 2;
    settle_board();
    shuffle_board();
}

void act_random() {
    puzzle_number = mm_random(puzzle_count, 1);
    load_new_game(sound_random);
}

void act_next() {
    ++puzzle_number;
    if (puzzle_number > puzzle_count) puzzle_number = 1;
    load_new_game(sound_tick);
}

void act_level() {
    play_if_on(sound_tick);
    ++difficulty;
    if (difficulty > 9) difficulty = 1;
}

}  // namespace

bool inside(const HitBox& box, int x, int y) {
    return x > box.left && x < box.right && y > box.top && y < box.bottom;
}

bool handle_control_bar() {
    if (hit(close_box)) {
        mm_play_sound(sound_click);
        mm_delay(close_pause_ms);
        return true;
    }

    bool shuffle_hit = hit(shuffle_box);
    if (shuffle_hit) {
        markers_hidden = 1;
        shuffle_anim_on = 1;
        board_intensity = 2;
    }
    if (step_latch({shuffle_pressed, shuffle_press_frames, 15, 14}, shuffle_hit)) act_shuffle();

    bool restart_hit = hit(restart_box);
    if (restart_hit) board_intensity = 2;
    if (step_latch({restart_pressed, restart_press_frames, 15, 14}, restart_hit)) load_new_game(sound_restart);

    if (step_latch({random_pressed, random_press_frames, 15, 14}, hit(random_box))) act_random();
    if (step_latch({next_pressed, next_press_frames, 12, 11}, hit(next_box))) act_next();

    if (hit(differences_box)) {
        play_if_on(sound_tick);
        mm_delay(toggle_pause_ms);
        target_full = toggled(target_full);
        mm_delay(toggle_pause_ms);
    }

    if (step_latch({level_pressed, level_press_frames, 12, 11}, hit(level_box))) act_level();

    if (hit(sound_box)) {
        mm_play_sound(sound_click);
        mm_delay(toggle_pause_ms);
        sound_on = toggled(sound_on);
        mm_delay(toggle_pause_ms);
    }
    return false;
}

void shuffle_anim_step() {
    if (shuffle_anim_frame >= 1 && shuffle_anim_frame <= burst_images)
        mm_draw_sprite(burst_first_sprite - 1 + shuffle_anim_frame, shuffle_anim_x, shuffle_anim_y, 255);
    if (shuffle_anim_on == 1) {
        ++shuffle_anim_tick;
        if (shuffle_anim_tick >= passes_per_burst_image) {
            ++shuffle_anim_frame;
            shuffle_anim_tick = 0;
        }
        if (shuffle_anim_frame > burst_images) {
            shuffle_anim_on = 0;
            shuffle_anim_tick = 0;
            shuffle_anim_frame = 0;
        }
    }
}

void control_bar_reset() {
    shuffle_pressed = shuffle_press_frames = 0;
    restart_pressed = restart_press_frames = 0;
    random_pressed = random_press_frames = 0;
    next_pressed = next_press_frames = 0;
    level_pressed = level_press_frames = 0;
    shuffle_anim_on = shuffle_anim_frame = shuffle_anim_tick = 0;
    shuffle_anim_x = shuffle_anim_y = 0;
}
