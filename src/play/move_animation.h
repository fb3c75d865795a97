// A move as the player sees it: the board is rotated at once, and four
// tiles slide from their old cells to their new ones along the sides of the
// rotation's square while those cells stand empty.
#pragma once

#include <cstdint>

struct MovingTile {
    std::uint8_t active;  // 1 while the tile moves
    std::uint8_t kind;    // 0..58; an empty cell moves too, and draws nothing
    std::int32_t x;       // top-left corner on screen
    std::int32_t y;
    std::int32_t end;     // x (tiles 1, 3) or y (tiles 2, 4) where it stops
};

// Tiles 1..4 (index 0 unused): from the top-left cell moving right, from the
// top-right down, from the bottom-right left, from the bottom-left up.
extern MovingTile moving_tile[5];

// The contents of the four cells after the rotation, held until the tiles
// arrive, with the pivot whose cells they belong to.
extern std::uint8_t landing_kind[4];
extern std::int32_t landing_col;
extern std::int32_t landing_row;

constexpr int tile_step = 10;  // pixels per pass

bool move_running();

// Rotates the board at the valid pivot (c, r) and starts the animation.
void start_move(std::int32_t c, std::int32_t r);

// Once per pass in the frame: moves and draws the tiles; when tile 1 arrives
// the held contents go back into their cells.
void step_move_animation();

// Ends a running move at once: the held contents go back into their cells
// and the tiles stop. Nothing happens when no move runs.
void finish_move_now();

void move_animation_reset();
