// The video service of the SDL layer (video.cpp): SDL's video, the window,
// the screen and presenting, with the frame the game composes. Defines
// mm_open_window, mm_window_on_top, mm_open_screen, mm_clear_screen,
// mm_draw_sprite and mm_flip; the other services reach it through these.
#pragma once

#include <SDL.h>

namespace sdl::video {

SDL_Window* window();      // any time: the window; null before mm_open_window and after shut-down
SDL_Renderer* renderer();  // any time: the screen; null before mm_open_screen and after shut-down
bool has_focus();          // the polls: whether the window has the keyboard focus now
SDL_Point to_screen(int x, int y);         // input events: a position SDL reports, in screen pixels
SDL_Point screen_to_window(int x, int y);  // mm_place_mouse: where a screen pixel lies in the window
void forget_frame();       // a sprite registered or resized: the next frame is drawn and presented whole
void close();              // mm_shutdown, last: the pacer, the screen, the window and SDL itself

}  // namespace sdl::video
