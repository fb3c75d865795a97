// The sprites of the SDL layer (sprites.cpp): registered from PNG data,
// decoded when a frame first shows them, kept as textures cut to their
// visible part. Defines mm_load_sprite, mm_copy_sprite and mm_zoom_sprite.
#pragma once

#include <vector>

#include "../frame_memory.h"

namespace sdl::sprites {

bool registered(int id);                                     // mm_draw_sprite: whether a draw of `id` can show anything
void prepare(const std::vector<FrameMemory::Draw>& draws);   // drawing a frame, first: decodes what it shows for the first time
void draw(const FrameMemory::Draw& d);                       // drawing a frame: one draw into the back buffer
FrameMemory::Rect area(const FrameMemory::Draw& d);          // drawing parts of a frame: where a draw's pixels land
bool zoomed(int id);                                         // drawing parts of a frame: whether `id` is drawn scaled
void lose_textures();                                        // the render device was reset: textures made anew on their next draw
void release();                                              // mm_shutdown: every texture and registration

}  // namespace sdl::sprites
