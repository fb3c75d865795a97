#include "game.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "../layout/layout.h"
#include "../platform/mm.h"
#include "../play/board_view.h"
#include "../play/celebration.h"
#include "../play/control_bar.h"
#include "../play/keyboard_cursor.h"
#include "../play/move_animation.h"
#include "../play/pivot.h"
#include "../play/sound.h"
#include "../puzzle/board.h"
#include "../puzzle/solve.h"
#include "asset_ids.h"
#include "embedded.h"
#include "frame.h"
#include "keeping.h"
#include "version.h"

std::int32_t pass_count = 0;
std::string language = "en";

const char* const window_title = " Quarvel " QUARVEL_VERSION;

namespace {

constexpr int pointer_size = 24;  // the pointer image is drawn at 24 by 24

void register_sprite(int id) {
    // A copy takes its image from another sprite and needs no data of its own. The order of
    // registration below puts sources ahead of their copies, for instance the heart before the
    // rising hearts and the tiles before the small tiles.
    if (int source = embedded_sprite_copy_of(id)) {
        mm_copy_sprite(source, id);
        return;
    }
    // An image with words in the player's language, where it has one.
    EmbeddedFile f = embedded_sprite_in(language.c_str(), id);
    // The common image stands in where the language has none. If that is missing too, the id is
    // still passed on, with null data.
    if (!f.data) f = embedded_sprite(id);
    mm_load_sprite(id, f.data, f.size);
}

// Every id of a range, first to last.
void register_range(int (*id)(int), int first, int last) {
    // The function given turns an index into a sprite id; the last index is included.
    for (int i = first; i <= last; ++i) register_sprite(id(i));
}

// Images in the order the game has always loaded them.
void register_images() {
    namespace s = sprite;
    for (int id : {s::background, s::board_panel, s::target_panel, s::close, s::bar_left, s::bar_right, s::arrow})
        register_sprite(id);
    for (int id : {s::random, s::shuffle, s::next, s::restart, s::sound_on, s::differences, s::field})
        register_sprite(id);
    for (int id : {s::random_pressed, s::shuffle_pressed, s::next_pressed, s::restart_pressed, s::sound_off,
                   s::differences_full, s::level})
        register_sprite(id);
    register_sprite(s::level_pressed);
    register_sprite(s::hover);
    register_sprite(s::heart);
    register_range(s::rising_heart, s::rising_heart_first, s::rising_heart_last);  // copies of the heart
    for (int id : {s::marker_right, s::marker_down, s::marker_left, s::marker_up}) register_sprite(id);
    register_range(s::burst, s::burst_first, s::burst_last);
    register_range(s::tile, s::tile_first, s::tile_last);
    register_range(s::grey_tile, s::grey_tile_first, s::grey_tile_last);
    register_sprite(s::banner);
    register_range(s::digit, s::digit_first, s::digit_last);
    register_range(s::level_digit, s::level_digit_first, s::level_digit_last);  // copies of the digits 1..9
}

// The portrait screen's own images, after all others. Registered on every
// platform (a sprite costs nothing until it is drawn); only an arrangement
// that names them draws them.
void register_portrait_images() {
    namespace s = sprite;
    for (int id : {s::portrait_background, s::portrait_target_panel, s::portrait_close, s::portrait_bar_top,
                   s::portrait_bar_bottom})
        register_sprite(id);
    // Taken from the portrait layout itself and not from the one in use, so the small tiles get
    // their size even when the game starts in landscape.
    const int size = portrait_layout.art.target_tile_size;
    for (int k = s::small_tile_first; k <= s::small_tile_last; ++k) {
        register_sprite(s::small_tile(k));  // a copy of tile k, drawn smaller
        mm_zoom_sprite(s::small_tile(k), size, size);
    }
    for (int k = s::small_grey_tile_first; k <= s::small_grey_tile_last; ++k) {
        register_sprite(s::small_grey_tile(k));
        mm_zoom_sprite(s::small_grey_tile(k), size, size);
    }
}

// The wide screen's own images, after the portrait screen's (whose target
// panel and half-size tiles it shares).
void register_wide_images() {
    namespace s = sprite;
    for (int id : {s::wide_background, s::wide_close, s::wide_bar_top, s::wide_bar_bottom}) register_sprite(id);
}

}  // namespace

void reset_game_variables() {
    puzzle = Puzzle{};
    selection = PivotSelection{};
    keyboard_cursor = KeyboardCursor{};
    move_animation = MoveAnimation{};
    control_bar = ControlBar{};
    celebration = Celebration{};
    sounds = Sounds{};
    board_view = BoardView{};
    reset_keeping();
    pass_count = 0;
}

void set_start_values() {
    const Layout& l = layout();
    puzzle.puzzle_count = catalogue_pictures;
    puzzle.puzzle_number = mm_random(puzzle.puzzle_count, 1);
    puzzle.difficulty = 1;
    sounds.sound_on = true;
    board_view.target_full = false;
    control_bar.shuffle_anim_on = false;
    control_bar.shuffle_anim_frame = 0;
    control_bar.shuffle_anim_passes = 0;
    control_bar.shuffle_anim_x = static_cast<std::int8_t>(l.burst.x);
    control_bar.shuffle_anim_y = static_cast<std::int8_t>(l.burst.y);
    board_view.board_intensity = 255;
    load_puzzle(puzzle);
    restore_kept_game();  // where the device kept a game, it goes on
}

bool setup_game() {
    const Layout& l = layout();
    EmbeddedFile icon = embedded_icon();
    if (!mm_open_window(l.width, l.height, window_title, icon.data, icon.size)) return false;
    mm_window_on_top();
    mm_open_screen(l.width, l.height);

    register_sprite(sprite::pointer);
    mm_zoom_sprite(sprite::pointer, pointer_size, pointer_size);
    mm_place_mouse(l.pointer_start.x, l.pointer_start.y);
    selection.pointer_kind = mm_pointer_kind();  // a mouse; on a touch screen nothing until a touch
    register_images();
    register_portrait_images();
    register_wide_images();
    register_sounds();
    return true;
}

void use_arrangement(const Layout& to) {
    const Layout& from = layout();
    // Layouts are told apart by address. Choosing the one already in use leaves the burst and the
    // hearts alone.
    if (&from == &to) return;
    // The reference "from" still names the old layout after this switch, so both screen sizes are
    // at hand for moving the hearts.
    use_layout(to);
    control_bar.shuffle_anim_x = static_cast<std::int8_t>(to.burst.x);
    control_bar.shuffle_anim_y = static_cast<std::int8_t>(to.burst.y);
    hearts_follow(from.width, from.height, to.width, to.height);
}

bool game_pass() {
    if (mm_next_event() == MM_EVENT_CLOSE) return false;
    music_start_step(pass_count);

    compose_frame();
    mm_flip();

    mm_poll_mouse();
    mm_poll_keyboard();
    keyboard_cursor_step();
    selection.mouse_x = mm_mouse_x();
    selection.mouse_y = mm_mouse_y();
    selection.pointer_kind = mm_pointer_kind();
    music_stop_step();

    handle_pivot_click();
    if (puzzle.game_state == GameState::in_play && board_solved(puzzle)) celebrate();
    if (handle_control_bar()) {
        forget_kept_game();  // the player's own end
        return false;
    }
    keep_step();

    if (pass_count < INT32_MAX) ++pass_count;
    return true;
}

void shutdown_game() { mm_shutdown(); }

void init_game() {
    // Must precede the start values, which set only some fields and rely on the rest being zero,
    // such as game_state.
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
