#include "board_view.h"

#include "../layout/layout.h"
#include "../platform/mm.h"
#include "../puzzle/board.h"
#include "asset_ids.h"

BoardView board_view;

namespace {

// Calls draw(k, at, c, r) for every tile of `grid`, column by column from
// the left, each column from the top.
template <typename Draw>
void each_tile(const Grid& grid, const CellGrid& place, Draw draw) {
    for (int c = 0; c < board_cells; ++c)
        for (int r = 0; r < board_cells; ++r)
            if (is_tile(grid[c][r])) draw(grid[c][r], place.cell(c, r), c, r);
}

}  // namespace

void board_fade_step() {
    if (board_view.board_intensity < 255) ++board_view.board_intensity;
}

void draw_board() {
    each_tile(puzzle.board, layout().board, [](int k, Point at, int, int) {
        mm_draw_sprite(sprite::tile(k), at.x, at.y, board_view.board_intensity);
    });
}

void draw_target() {
    const Art& art = layout().art;
    each_tile(puzzle.target, layout().target, [&art](int k, Point at, int c, int r) {
        const bool colour = board_view.target_full || puzzle.board[c][r] == k;
        mm_draw_sprite((colour ? art.target_tile_base : art.target_grey_base) + k, at.x, at.y);
    });
}
