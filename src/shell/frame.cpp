#include "frame.h"

#include <string>

#include "../platform/mm.h"
#include "../play/celebration.h"
#include "../play/control_bar.h"
#include "../play/move_animation.h"
#include "../play/pivot.h"
#include "../play/sound.h"
#include "../puzzle/board.h"
#include "../puzzle/shuffle.h"

std::uint8_t target_full = 0;
std::uint8_t board_intensity = 0;

namespace {

constexpr int tile_sprite_base = 172;  // kind k: sprite 172 + k
constexpr int grey_sprite_base = 230;  // kind k in grey: sprite 230 + k
constexpr int digit_sprite_base = 154;        // digits 0..9 of the puzzle number
constexpr int level_digit_sprite_base = 163;  // digits 1..9 of the difficulty: 164..172

bool is_tile(int k) { return k >= 1 && k <= 58; }

void draw_fixed_elements() {
    mm_draw_sprite(103, 0, 0, 255);      // background
    mm_draw_sprite(104, 50, 50, 255);    // board panel
    mm_draw_sprite(105, 546, 50, 255);   // target panel
    mm_draw_sprite(close_sprite, 985, 10, 255);
    mm_draw_sprite(107, 50, 501, 210);   // control bar, left
    mm_draw_sprite(108, 547, 501, 210);  // control bar, right
}

// Each button shows its lit image, or its grey one while pressed or switched.
void draw_bar_images() {
    mm_draw_sprite(shuffle_pressed ? 112 : 111, 72, button_y, 255);
    mm_draw_sprite(restart_pressed ? 116 : 115, 177, button_y, 255);
    mm_draw_sprite(random_pressed ? 110 : 109, 282, button_y, 255);
    mm_draw_sprite(sound_on == 1 ? 117 : 118, 387, button_y, 255);
    mm_draw_sprite(next_pressed ? 114 : 113, 567, button_y, 255);
    mm_draw_sprite(121, 672, button_y, 255);  // field plate
    mm_draw_sprite(target_full == 0 ? 119 : 120, 777, button_y, 255);
}

void draw_puzzle_number() {
    const std::string text = std::to_string(puzzle_number < 0 ? -puzzle_number : puzzle_number);
    const int base = puzzle_number_base_x(puzzle_number);
    for (int p = static_cast<int>(text.size()); p >= 1; --p) {
        char ch = text[p - 1];
        if (ch >= '0' && ch <= '9') mm_draw_sprite(digit_sprite_base + (ch - '0'), base + 20 * p, 535, 255);
    }
}

void draw_level_button() { mm_draw_sprite(level_pressed ? 123 : 122, 885, button_y, 255); }

void draw_level_digit() {
    if (difficulty >= 1 && difficulty <= 9) mm_draw_sprite(level_digit_sprite_base + difficulty, 909, 537, 255);
}

void draw_board() {
    if (board_intensity < 255) ++board_intensity;
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 6; ++r) {
            int k = board[c - 1][r - 1];
            if (is_tile(k)) mm_draw_sprite(tile_sprite_base + k, c * 67 - 6, r * 67 - 6, board_intensity);
        }
}

void draw_target() {
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 6; ++r) {
            int k = target[c - 1][r - 1];
            if (!is_tile(k)) continue;
            bool colour = target_full == 1 || board[c - 1][r - 1] == k;
            mm_draw_sprite((colour ? tile_sprite_base : grey_sprite_base) + k, c * 67 + 490, r * 67 - 6, 255);
        }
}

}  // namespace

int puzzle_number_base_x(int number) {
    if (number < 10) return 674;
    if (number < 20) return 662;
    if (number < 100) return 664;
    if (number == 100) return 651;
    if (number == 101) return 653;
    return 652;
}

void compose_frame() {
    mm_clear_screen(0x000000);
    draw_fixed_elements();
    draw_bar_images();
    draw_puzzle_number();
    draw_level_button();
    mm_draw_sprite(124, 486, 251, 104);  // arrow between the panels
    draw_level_digit();
    draw_board();
    draw_target();
    draw_pivot_markers();
    shuffle_anim_step();
    update_pivot();
    step_move_animation();
    celebration_step();
}

void frame_reset() {
    target_full = 0;
    board_intensity = 0;
}
