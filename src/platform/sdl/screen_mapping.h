// How the window's pixels and the screen's correspond. The video service
// sizes both and makes this; system.cpp hands it to input, which maps the
// pointer's events onto the screen and warps the pointer into the window.
#pragma once

#include <SDL.h>

namespace sdl {

struct ScreenMapping {
    int screen_w = 1024;
    int screen_h = 719;
    // A desktop scale with a fraction (1.25, 1.5): the whole frame is
    // resampled into the larger window, so positions are mapped here.
    bool smooth = false;
    int window_w = 1024;  // the window's pixels, when smooth
    int window_h = 719;
    // Otherwise the renderer's logical size maps them; null before the screen.
    SDL_Renderer* renderer = nullptr;

    // Input events: a position SDL reports, in screen pixels.
    SDL_Point to_screen(int x, int y) const {
        if (!smooth) return {x, y};  // the renderer's own watch has mapped it
        return {static_cast<int>(static_cast<long long>(x) * screen_w / window_w),
                static_cast<int>(static_cast<long long>(y) * screen_h / window_h)};
    }

    // mm_place_mouse: where a screen pixel lies in the window.
    SDL_Point to_window(int x, int y) const {
        if (smooth)  // the middle of the screen pixel, which to_screen maps back to it
            return {static_cast<int>((2LL * x + 1) * window_w / (2LL * screen_w)),
                    static_cast<int>((2LL * y + 1) * window_h / (2LL * screen_h))};
        int wx = x, wy = y;
        if (renderer) SDL_RenderLogicalToWindow(renderer, static_cast<float>(x), static_cast<float>(y), &wx, &wy);
        return {wx, wy};
    }
};

}  // namespace sdl
