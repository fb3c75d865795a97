#include "game.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "../platform/mm.h"
#include "../play/celebration.h"
#include "../play/control_bar.h"
#include "../play/move_animation.h"
#include "../play/pivot.h"
#include "../play/sound.h"
#include "../puzzle/board.h"
#include "../puzzle/shuffle.h"
#include "../puzzle/solve.h"
#include "embedded.h"
#include "frame.h"

std::uint16_t screen_width = 0;
std::uint16_t screen_height = 0;
std::int32_t frame_count = 0;

const char* const window_title = " Quarvel 1.0";

namespace {

void register_sprite(int id) {
    if (int source = embedded_sprite_copy_of(id)) {
        mm_copy_sprite(source, id);
        return;
    }
    EmbeddedFile f = embedded_sprite(id);
    mm_load_sprite(id, f.data, f.size);
}

void register_sprites(int first, int last) {
    for (int id = first; id <= last; ++id) register_sprite(id);
}

// Images in the order the game has always loaded them.
void register_images() {
    for (int id : {103, 104, 105, 106, 107, 108, 124}) register_sprite(id);
    for (int id : {109, 111, 113, 115, 117, 119, 121}) register_sprite(id);
    for (int id : {110, 112, 114, 116, 118, 120, 122}) register_sprite(id);
    register_sprite(123);
    register_sprite(102);
    register_sprites(5000, 5015);  // 5001..5015 are copies of the heart
    for (int id : {129, 126, 128, 127}) register_sprite(id);
    register_sprites(130, 153);
    register_sprites(173, 288);
    register_sprite(125);
    register_sprites(154, 172);  // 164..172 are copies of the digits 1..9
}

}  // namespace

void reset_game_variables() {
    board_reset();
    shuffle_reset();
    solve_reset();
    pivot_reset();
    move_animation_reset();
    control_bar_reset();
    celebration_reset();
    sound_reset();
    frame_reset();
    screen_width = screen_height = 0;
    frame_count = 0;
}

void set_start_values() {
    screen_width = 1024;
    screen_height = 719;
    puzzle_count = 105;
    puzzle_number = mm_random(puzzle_count, 1);
    difficulty = 1;
    sound_on = 1;
    target_full = 0;
    shuffle_anim_on = 0;
    shuffle_anim_frame = 0;
    shuffle_anim_tick = 0;
    shuffle_anim_x = -109;
    shuffle_anim_y = -30;
    board_intensity = 255;
    load_puzzle();
}

bool setup_game() {
    EmbeddedFile icon = embedded_icon();
    if (!mm_open_window(screen_width, screen_height, window_title, icon.data, icon.size)) return false;
    mm_window_on_top();
    mm_open_screen(screen_width, screen_height);

    register_sprite(101);
    mm_zoom_sprite(101, 24, 24);
    mm_place_mouse(500, 150);
    register_images();
    register_sounds();
    return true;
}

bool game_pass() {
    if (mm_next_event() == MM_EVENT_CLOSE) return false;
    music_start_step(frame_count);

    compose_frame();
    mm_flip();

    mm_poll_mouse();
    mouse_x = mm_mouse_x();
    mouse_y = mm_mouse_y();
    mm_poll_keyboard();
    music_stop_step();

    handle_pivot_click();
    if (game_state == 1) check_solved();
    if (handle_control_bar()) return false;

    if (frame_count < INT32_MAX) ++frame_count;  // never wraps round
    return true;
}

void shutdown_game() { mm_shutdown(); }

void init_game() {
    reset_game_variables();
    set_start_values();
    run_game();
}

void run_game() {
    if (!setup_game()) {
        shutdown_game();
        std::exit(1);
    }
    while (game_pass()) {
    }
    shutdown_game();
    std::exit(0);
}
