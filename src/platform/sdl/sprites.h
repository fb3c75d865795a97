// The sprites of the SDL layer (sprites.cpp): registered from PNG data,
// decoded when a frame first shows them, kept as textures cut to their
// visible part. The video service draws them through the functions that
// system.cpp hands it; system.cpp defines mm_load_sprite, mm_copy_sprite
// and mm_zoom_sprite.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "../frame_memory.h"

namespace sdl::sprites {

void draw_on(SDL_Renderer* renderer);                        // mm_open_screen, once it is there: textures made for it
bool load(int id, const unsigned char* png, std::size_t size);  // mm_load_sprite: whether it replaced one frames may show
bool copy(int source, int id);                               // mm_copy_sprite: the same, as an independent copy of `source`
bool zoom(int id, int width, int height);                    // mm_zoom_sprite: whether a sprite changed size
bool registered(int id);                                     // composing a frame: whether a draw of `id` can show anything
void prepare(const std::vector<FrameMemory::Draw>& draws);   // drawing a frame, first: decodes what it shows for the first time
void draw(const FrameMemory::Draw& d);                       // drawing a frame: one draw into the back buffer
FrameMemory::Rect area(const FrameMemory::Draw& d);          // drawing parts of a frame: where a draw's pixels land
bool zoomed(int id);                                         // drawing parts of a frame: whether `id` is drawn scaled
void release();                                              // mm_shutdown: every texture and registration

}  // namespace sdl::sprites
