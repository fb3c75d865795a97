// What every implementation of the layer does with the numbers the game
// hands it: an intensity, a volume, the bounds of a random draw. The same
// answer on the desktop, in the browser and in the tests' recording layer.
#pragma once

#include <algorithm>
#include <cstdint>

// A draw's intensity: 0 (the draw shows nothing) to 255 (the image as it is).
inline int clamp_intensity(int intensity) { return std::clamp(intensity, 0, 255); }

// A sound's volume 0..100 is the linear amplitude factor volume / 100: on a
// scale whose full amplitude is `full`, rounded to the nearest step.
inline int scale_volume(int volume, int full) { return (std::clamp(volume, 0, 100) * full + 50) / 100; }

// The closed range of mm_random(max, min); bounds given the other way round
// name the same range.
struct RandomRange {
    int min = 0;
    int max = 0;

    static RandomRange of(int a, int b) { return a <= b ? RandomRange{a, b} : RandomRange{b, a}; }
    bool holds(int v) const { return v >= min && v <= max; }
    // How many values it holds (up to 2^32).
    std::uint64_t size() const { return static_cast<std::uint64_t>(std::int64_t{max} - min) + 1; }

    // A value from it, every one equally likely, out of uniform 32-bit
    // words: words from the top of the 32-bit range that would favour the
    // low values are thrown away, and another one is drawn.
    template <class Words>
    int pick(Words&& next_word) const {
        const std::uint64_t n = size();
        const std::uint64_t limit = (std::uint64_t{1} << 32) / n * n;
        for (;;) {
            const std::uint64_t w = static_cast<std::uint32_t>(next_word());
            if (w < limit) return static_cast<int>(min + static_cast<std::int64_t>(w % n));
        }
    }
};
