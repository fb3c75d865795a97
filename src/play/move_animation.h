// A move as the player sees it: the board is rotated at once, and four
// tiles slide from their old cells to their new ones along the sides of the
// rotation's square while those cells stand empty.
#pragma once

#include <cstdint>

#include "../puzzle/board.h"

struct MovingTile {
    bool active = false;    // while the tile moves
    bool shown = false;     // it moved this pass (its arrival included): drawn
    std::uint8_t kind = 0;  // 0..58; an empty cell moves too, and draws nothing
    std::int32_t x = 0;     // top-left corner on screen
    std::int32_t y = 0;
    std::int32_t end = 0;   // x (tiles 1, 3) or y (tiles 2, 4) where it stops
};

struct MoveAnimation {
    // Tiles 1..4 (index 0 unused): from the top-left cell moving right, from
    // the top-right down, from the bottom-right left, from the bottom-left up.
    MovingTile moving_tile[5];
    // The contents of the four cells after the rotation, held until the
    // tiles arrive, with the pivot whose cells they belong to.
    std::uint8_t landing_kind[4]{};
    std::int32_t landing_col = 0;
    std::int32_t landing_row = 0;
};

extern MoveAnimation move_animation;

constexpr int tile_step = 10;  // pixels per pass

bool move_running();

// Rotates the board at the valid pivot (c, r) and starts the animation.
void start_move(std::int32_t c, std::int32_t r);

// Once per pass in the frame: moves the tiles; when tile 1 arrives the held
// contents go back into their cells.
void step_move_animation();
// Draws the tiles that moved this pass.
void draw_moving_tiles();

// The board as it stands once the running move's tiles have arrived (the
// board itself while no move runs).
void settled_board(Grid& out);

// Ends a running move at once: the held contents go back into their cells
// and the tiles stop. Nothing happens when no move runs.
void finish_move_now();
