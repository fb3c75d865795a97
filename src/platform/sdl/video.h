// The video service of the SDL layer (video.cpp): SDL's video, the window,
// the screen and presenting, with the frame the game composes. Defines
// mm_window_on_top, mm_clear_screen and mm_draw_sprite; system.cpp opens
// it, hands its window to the other services and flips it, each in turn.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "../frame_memory.h"
#include "screen_mapping.h"

namespace sdl::video {

// How the frame's sprites are drawn: by the service that keeps them, whose
// functions system.cpp hands over here.
struct Painter {
    void (*prepare)(const std::vector<FrameMemory::Draw>& draws) = nullptr;  // first: what it shows for the first time
    void (*draw)(const FrameMemory::Draw& d) = nullptr;                      // one draw into the back buffer
    FrameMemory::Rect (*area)(const FrameMemory::Draw& d) = nullptr;         // drawing parts: where a draw's pixels land
    bool (*zoomed)(int id) = nullptr;                                        // drawing parts: whether `id` is drawn scaled
    bool (*registered)(int id) = [](int) { return false; };                  // mm_draw_sprite: whether `id` can show anything
};

// mm_open_window, first: SDL's video and the window; false, after one line on stderr, when there is none
bool open_window(int width, int height, const char* title, const unsigned char* icon_png, std::size_t icon_size);
// mm_open_screen, first: the renderer, the window shown, the pace of the passes; false without a renderer
bool open_screen(int width, int height, const Painter& sprites);
SDL_Window* window();      // after open_window: the window; null before and after shut-down
SDL_Renderer* renderer();  // after open_screen: the screen; null before and after shut-down
ScreenMapping mapping();   // after open_window, and again after open_screen: the window's pixels and the screen's
bool has_screen();         // mm_flip, first: whether there is a screen to present on
bool flip();               // mm_flip: the frame drawn and presented, or the pass taken without; whether it presented
void forget_frame();       // a sprite replaced or resized: the next frame is drawn and presented whole
void close();              // mm_shutdown, last: the pacer, the screen, the window and SDL itself

}  // namespace sdl::video
