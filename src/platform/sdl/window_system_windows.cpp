// The window system on Windows: what SDL leaves to the program there. The
// program's manifest makes it per-monitor DPI aware (data/windows/), so
// Windows does not stretch the window: the game scales its screen itself.
#include <SDL.h>
#include <SDL_syswm.h>

#include <windows.h>

#include "window_system.h"

#ifndef SDL_VIDEO_DRIVER_WINDOWS
#error "window_system_windows.cpp needs an SDL built for Windows"
#endif

namespace sdl::window_system {
namespace {

HWND window_handle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
    return info.info.win.window;
}

}  // namespace

void before_video() {}

// The monitor's DPI over Windows' 96 (125 % is 120 DPI, 200 % is 192).
double desktop_scale(SDL_Window* window) {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, nullptr, &dpi, nullptr) != 0 || dpi <= 0) return 1.0;
    return dpi / 96.0;
}

// Move and close only: SDL gives a fixed-size window a minimise box.
void title_bar(SDL_Window* window) {
    HWND hwnd = window_handle(window);
    if (!hwnd) return;
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Its class icon: SDL gives the window the first icon of the program's
// resources, each size drawn for that size, 16 pixels for the title bar;
// the 215-pixel picture the game registers would only be scaled down.
bool program_icon() { return true; }

// Windows draws the frame itself, from the window's style, so SDL reads it
// from the hidden window at once (and places windows by their client area).
void learn_frame(SDL_Window*) {}

void end_on_display_loss() {}
bool can_copy_parts(SDL_Window*, SDL_Renderer*) { return false; }
void copy_part(int, int, int, int, int) {}
void finish_showing(SDL_Window*) {}

}  // namespace sdl::window_system
