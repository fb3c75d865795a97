// What the SDL layer needs of the window system beyond SDL itself. On X11
// (window_system_x11.cpp): the driver worth trying, the desktop's scale, the
// title bar's buttons, the frame the window manager puts around the window
// before it is shown, the end of a display that went away, and copying
// parts of an OpenGL back buffer to the window, and waiting for the
// server to have drawn what it was sent. On Windows
// (window_system_windows.cpp): the monitor's scale, the title bar's buttons
// and the icon from the program's own resources. Where there is neither
// (window_system_none.cpp) each does nothing.
#pragma once

#include <SDL.h>

namespace sdl::window_system {

void before_video();                                  // starting SDL's video: names the one driver worth trying, if any
double desktop_scale(SDL_Window* window);             // mm_open_window: the desktop's scale as it states it, else 1
void title_bar(SDL_Window* window);                   // mm_open_window: move and close, no minimise, maximise or resize
bool program_icon();                                  // mm_open_window: the window has the program's own icon already
void learn_frame(SDL_Window* window);                 // mm_open_window, before it is shown: SDL_GetWindowBordersSize tells the frame
void end_on_display_loss();                           // mm_open_window: a display that goes away ends the game in one line
bool can_copy_parts(SDL_Window* w, SDL_Renderer* r);  // mm_open_screen: whether changed parts can reach the window without a swap
void copy_part(int x, int y, int w, int h, int screen_h);  // mm_flip, where they can: one part of the back buffer to the window
void finish_showing(SDL_Window* window);              // the counting build's holds: back once the display has drawn all it was sent

}  // namespace sdl::window_system
