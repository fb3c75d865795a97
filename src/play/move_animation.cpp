#include "move_animation.h"

#include <cstring>

#include "../platform/mm.h"
#include "../puzzle/board.h"
#include "../puzzle/rotation.h"

MovingTile moving_tile[5];
std::uint8_t landing_kind[4];
std::int32_t landing_col = 0;
std::int32_t landing_row = 0;

namespace {

constexpr int tile_sprite_base = 172;  // kind k is sprite 172 + k

void draw_tile(const MovingTile& t) {
    if (t.kind >= 1 && t.kind <= 58) mm_draw_sprite(tile_sprite_base + t.kind, t.x, t.y, 255);
}

void write_back_landing() {
    Cell cells[4];
    rotation_cells(landing_col, landing_row, cells);
    for (int i = 0; i < 4; ++i) board[cells[i].col][cells[i].row] = landing_kind[i];
}

}  // namespace

bool move_running() {
    return moving_tile[1].active || moving_tile[2].active || moving_tile[3].active || moving_tile[4].active;
}

void start_move(std::int32_t c, std::int32_t r) {
    Cell cells[4];
    rotation_cells(c, r, cells);
    for (int i = 0; i < 4; ++i) {
        moving_tile[i + 1].kind = board[cells[i].col][cells[i].row];
        moving_tile[i + 1].active = 1;
    }

    // Screen x of the rotation's left and right columns, y of its top and
    // bottom rows: cell (i, j) lies at (67 i + 61, 67 j + 61).
    const std::int32_t left = 67 * cells[top_left].col + 61;
    const std::int32_t right = 67 * cells[top_right].col + 61;
    const std::int32_t top = 67 * cells[top_left].row + 61;
    const std::int32_t bottom = 67 * cells[bottom_left].row + 61;
    moving_tile[1].x = left;  moving_tile[1].y = top;    moving_tile[1].end = right;
    moving_tile[2].x = right; moving_tile[2].y = top;    moving_tile[2].end = bottom;
    moving_tile[3].x = right; moving_tile[3].y = bottom; moving_tile[3].end = left;
    moving_tile[4].x = left;  moving_tile[4].y = bottom; moving_tile[4].end = top;

    rotate_at(board, c, r);
    landing_col = c;
    landing_row = r;
    for (int i = 0; i < 4; ++i) {
        landing_kind[i] = board[cells[i].col][cells[i].row];
        board[cells[i].col][cells[i].row] = 0;
    }
}

void step_move_animation() {
    MovingTile& t1 = moving_tile[1];
    if (t1.active) {
        t1.x += tile_step;
        draw_tile(t1);
        if (t1.x >= t1.end) {
            t1.active = 0;
            write_back_landing();
        }
    }
    MovingTile& t2 = moving_tile[2];
    if (t2.active) {
        t2.y += tile_step;
        draw_tile(t2);
        if (t2.y >= t2.end) t2.active = 0;
    }
    MovingTile& t3 = moving_tile[3];
    if (t3.active) {
        t3.x -= tile_step;
        draw_tile(t3);
        if (t3.x <= t3.end) t3.active = 0;
    }
    MovingTile& t4 = moving_tile[4];
    if (t4.active) {
        t4.y -= tile_step;
        draw_tile(t4);
        if (t4.y <= t4.end) t4.active = 0;
    }
}

void finish_move_now() {
    if (!move_running()) return;
    // Tile 1 writes the cells back when it lands; if it already has, the
    // cells hold their contents and writing them again would be wrong.
    if (moving_tile[1].active) write_back_landing();
    for (int i = 1; i <= 4; ++i) moving_tile[i].active = 0;
}

void move_animation_reset() {
    std::memset(moving_tile, 0, sizeof moving_tile);
    std::memset(landing_kind, 0, sizeof landing_kind);
    landing_col = landing_row = 0;
}
