// The window on the desktop: how large it is on a scaled desktop, and
// where it stands. Whole scales keep every pixel of the game a sharp square
// (nearest neighbour); a scale with a fraction, such as the 1.25 or 1.5 of
// many laptops, makes the window that much larger with a smooth resample of
// the whole frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The desktop's scale as X11 states it: GDK_SCALE (a whole number) when
// set, else the X resource Xft.dpi over 96; 1 when neither says anything.
inline double x11_desktop_scale(const char* gdk_scale, const char* xft_dpi) {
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

// The scale the game applies itself. On X11 that is what the desktop
// states. Under Wayland the compositor scales every window (SDL's high-DPI
// window draws at the output's own pixels), and GDK_SCALE or Xft.dpi there
// speak to X11 programs only: applying them as well would scale twice.
inline double desktop_scale(bool on_x11, const char* gdk_scale, const char* xft_dpi) {
    return on_x11 ? x11_desktop_scale(gdk_scale, xft_dpi) : 1.0;
}

// The largest whole scale not above the desktop's at which a width x height
// screen fits the usable area; at least 1.
inline int window_scale(double desktop, int usable_w, int usable_h, int width, int height) {
    int scale = static_cast<int>(std::floor(desktop + 1e-6));
    while (scale > 1 && (width * scale > usable_w || height * scale > usable_h)) --scale;
    return std::max(scale, 1);
}

struct WindowSize {
    int width, height;
    bool smooth;  // a fractional scale: the frame is resampled smoothly
};

// The window for a width x height screen on a desktop of scale `desktop`
// whose usable area is usable_w x usable_h. The scale is taken to the
// nearest eighth, so that a desktop a few dots off its setting (97 dpi) is
// not blurred for it.
//   - A whole scale: the largest whole number not above it at which the
//     window fits (window_scale), nearest neighbour, exactly as always.
//   - A fraction (1.25, 1.5, 1.75): that many times larger, or as large as
//     fits if that is less, each side rounded to whole pixels (ties to
//     even, as the game rounds); smooth. Never smaller than the screen.
inline WindowSize window_size(double desktop, int usable_w, int usable_h, int width, int height) {
    const double eighths = std::nearbyint(desktop * 8.0) / 8.0;
    if (eighths == std::floor(eighths) || eighths < 1.0) {
        const int s = window_scale(eighths, usable_w, usable_h, width, height);
        return {width * s, height * s, false};
    }
    const double fits = std::min(static_cast<double>(usable_w) / width, static_cast<double>(usable_h) / height);
    const double s = std::min(eighths, fits);
    if (s <= 1.0) return {width, height, false};
    const int w = std::min(static_cast<int>(std::nearbyint(width * s)), usable_w);
    const int h = std::min(static_cast<int>(std::nearbyint(height * s)), usable_h);
    return {w, h, true};
}

// What the window manager adds around the client area: borders and the
// title bar, in pixels.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

struct ClientPlace {
    int x, y;
};

// Where the client area of a client_w x client_h window goes so that its
// whole frame, title bar included, is centred on the usable area (origin
// usable_x, usable_y). A frame larger than the area keeps its top-left
// corner, and so the title bar, inside it.
inline ClientPlace centred_client(int usable_x, int usable_y, int usable_w, int usable_h, int client_w, int client_h,
                                  FrameExtents frame) {
    const int outer_w = client_w + frame.left + frame.right;
    const int outer_h = client_h + frame.top + frame.bottom;
    const int frame_x = usable_x + std::max(0, (usable_w - outer_w) / 2);
    const int frame_y = usable_y + std::max(0, (usable_h - outer_h) / 2);
    return {frame_x + frame.left, frame_y + frame.top};
}
