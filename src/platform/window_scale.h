// How many physical pixels each screen pixel gets on a high-DPI desktop.
// The screen is only ever scaled by whole numbers, so that every pixel of
// the game stays a sharp square.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The desktop's scale as it states it: GDK_SCALE (a whole number) when set,
// else the X resource Xft.dpi over 96; 1 when neither says anything.
inline double desktop_scale(const char* gdk_scale, const char* xft_dpi) {
    if (gdk_scale && *gdk_scale) {
        const int s = std::atoi(gdk_scale);
        if (s >= 1) return s;
    }
    if (xft_dpi && *xft_dpi) {
        const double dpi = std::atof(xft_dpi);
        if (dpi > 0) return dpi / 96.0;
    }
    return 1.0;
}

// The largest whole scale not above the desktop's at which a width x height
// screen fits the usable area; at least 1.
inline int window_scale(double desktop, int usable_w, int usable_h, int width, int height) {
    int scale = static_cast<int>(std::floor(desktop + 1e-6));
    while (scale > 1 && (width * scale > usable_w || height * scale > usable_h)) --scale;
    return std::max(scale, 1);
}
