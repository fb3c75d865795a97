#include "move_animation.h"

#include "../layout/layout.h"
#include "../platform/mm.h"
#include "../puzzle/board.h"
#include "../puzzle/rotation.h"
#include "asset_ids.h"

MoveAnimation move_animation;

namespace {

MovingTile* tiles() { return move_animation.moving_tile; }

void write_landing(Grid& board) {
    const MoveAnimation& m = move_animation;
    Cell cells[4];
    rotation_cells(m.landing_col, m.landing_row, cells);
    for (int i = 0; i < 4; ++i) board[cells[i].col][cells[i].row] = m.landing_kind[i];
}

void write_back_landing() { write_landing(puzzle.board); }

// One tile's pass: `along` is its x or y, moved by `step` until it reaches
// its end. Returns true when it arrives in this pass.
bool slide(MovingTile& t, std::int32_t& along, int step) {
    t.shown = t.active;
    if (!t.active) return false;
    along += step;
    const bool arrived = step > 0 ? along >= t.end : along <= t.end;
    if (arrived) t.active = false;
    return arrived;
}

}  // namespace

bool move_running() {
    const MovingTile* t = tiles();
    return t[1].active || t[2].active || t[3].active || t[4].active;
}

void start_move(std::int32_t c, std::int32_t r) {
    MoveAnimation& m = move_animation;
    MovingTile* t = tiles();
    Cell cells[4];
    rotation_cells(c, r, cells);
    for (int i = 0; i < 4; ++i) {
        t[i + 1].kind = puzzle.board[cells[i].col][cells[i].row];
        t[i + 1].active = true;
    }

    // Screen x of the rotation's left and right columns, y of its top and
    // bottom rows.
    const CellGrid& grid = layout().board;
    const Point top_left_at = grid.cell(cells[top_left].col, cells[top_left].row);
    const Point bottom_right_at = grid.cell(cells[bottom_right].col, cells[bottom_right].row);
    const std::int32_t left = top_left_at.x, top = top_left_at.y;
    const std::int32_t right = bottom_right_at.x, bottom = bottom_right_at.y;
    t[1].x = left;  t[1].y = top;    t[1].end = right;
    t[2].x = right; t[2].y = top;    t[2].end = bottom;
    t[3].x = right; t[3].y = bottom; t[3].end = left;
    t[4].x = left;  t[4].y = bottom; t[4].end = top;

    rotate_at(puzzle.board, c, r);
    m.landing_col = c;
    m.landing_row = r;
    for (int i = 0; i < 4; ++i) {
        m.landing_kind[i] = puzzle.board[cells[i].col][cells[i].row];
        puzzle.board[cells[i].col][cells[i].row] = 0;
    }
}

void step_move_animation() {
    MovingTile* t = tiles();
    if (slide(t[1], t[1].x, tile_step)) write_back_landing();
    slide(t[2], t[2].y, tile_step);
    slide(t[3], t[3].x, -tile_step);
    slide(t[4], t[4].y, -tile_step);
}

void draw_moving_tiles() {
    const MovingTile* t = tiles();
    for (int i = 1; i <= 4; ++i)
        if (t[i].shown && is_tile(t[i].kind)) mm_draw_sprite(sprite::tile(t[i].kind), t[i].x, t[i].y);
}

void settled_board(Grid& out) {
    for (int col = 0; col < grid_size; ++col)
        for (int row = 0; row < grid_size; ++row) out[col][row] = puzzle.board[col][row];
    // Tile 1 writes the cells back when it lands; until then they stand empty.
    if (move_running() && tiles()[1].active) write_landing(out);
}

void finish_move_now() {
    if (!move_running()) return;
    // Tile 1 writes the cells back when it lands; if it already has, the
    // cells hold their contents and writing them again would be wrong.
    MovingTile* t = tiles();
    if (t[1].active) write_back_landing();
    for (int i = 1; i <= 4; ++i) t[i].active = false;
}
