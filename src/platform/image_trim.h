// Transparent margins, shared by every implementation of the layer: many of
// the game's images are mostly transparent (the 600 by 600 shuffle burst
// above all). A layer keeps only the smallest rectangle holding every pixel
// that is not fully transparent, and draws it at its offset inside the
// image. Blending a fully transparent pixel leaves the screen as it was, so
// the frame does not change by a single pixel.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

struct ImageTrim {
    int x = 0, y = 0;          // top-left of the kept rectangle inside the image
    int width = 0, height = 0;  // 0 by 0: nothing visible at all
    bool opaque = false;       // every kept pixel has alpha 255: no blending needed
};

// The kept rectangle of an RGBA image (R G B A bytes, rows of width * 4).
inline ImageTrim find_trim(const std::vector<std::uint8_t>& rgba, int width, int height) {
    auto alpha = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; };
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (alpha(x, y) != 0) {
                if (x < left) left = x;
                if (x > right) right = x;
                if (y < top) top = y;
                bottom = y;
            }
    ImageTrim t;
    if (right < 0) return t;
    t = {left, top, right - left + 1, bottom - top + 1, true};
    for (int y = t.y; y < t.y + t.height && t.opaque; ++y)
        for (int x = t.x; x < t.x + t.width; ++x)
            if (alpha(x, y) != 255) {
                t.opaque = false;
                break;
            }
    return t;
}

// Cuts `rgba` (width by height) down to the rectangle of `t`, in place.
inline void apply_trim(std::vector<std::uint8_t>& rgba, int width, const ImageTrim& t) {
    const std::size_t row = static_cast<std::size_t>(t.width) * 4;
    for (int y = 0; y < t.height; ++y) {
        const std::size_t from = (static_cast<std::size_t>(t.y + y) * width + t.x) * 4;
        std::copy(rgba.begin() + static_cast<std::ptrdiff_t>(from),
                  rgba.begin() + static_cast<std::ptrdiff_t>(from + row),
                  rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    rgba.resize(row * t.height);
    rgba.shrink_to_fit();
}
