/*
 * Composes one frame from back to front: the order of the calls is the stacking order, so moving a
 * call changes what covers what. Positions come from the layout in use, read once at the top, and
 * so do the ids of the images that differ between arrangements.
 */
#include "frame.h"

#include "../layout/layout.h"
#include "../platform/mm.h"
#include "../play/board_view.h"
#include "../play/celebration.h"
#include "../play/control_bar.h"
#include "../play/move_animation.h"
#include "../play/pivot.h"
#include "asset_ids.h"

namespace {

constexpr std::uint32_t clear_colour = 0x000000;
constexpr int bar_intensity = 210;    // the control bar's panels show the background through
constexpr int arrow_intensity = 104;  // the arrow between the panels is faint

void draw_at(int id, Point at, int intensity = 255) { mm_draw_sprite(id, at.x, at.y, intensity); }

void draw_fixed_elements(const Layout& l) {
    draw_at(l.art.background, l.background);
    draw_at(sprite::board_panel, l.board_panel);
    draw_at(l.art.target_panel, l.target_panel);
    draw_at(l.art.close, l.close.image);
    draw_at(l.art.bar_left, l.bar_left, bar_intensity);
    draw_at(l.art.bar_right, l.bar_right, bar_intensity);
}

}  // namespace

void compose_frame() {
    const Layout& l = layout();
    mm_clear_screen(clear_colour);
    draw_fixed_elements(l);
    draw_control_bar();
    // An arrangement may go without the arrow; its art table decides.
    if (l.art.arrow) draw_at(sprite::arrow, l.arrow, arrow_intensity);
    draw_level_digit();

    board_fade_step();
    draw_board();
    draw_target();

    pivot_markers_step();
    draw_pivot_markers();
    marker_light_step();

    // Unlike the move animation and the celebration, this one is drawn before it is stepped, so
    // the frame shows the state the previous pass left.
    draw_shuffle_anim();
    shuffle_anim_step();

    pivot_step();
    draw_hover_and_pointer();

    step_move_animation();
    draw_moving_tiles();

    celebration_step();
    draw_celebration();
}
