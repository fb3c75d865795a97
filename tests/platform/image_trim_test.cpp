/*
 * Builds small RGBA images from rows of text and checks the two steps of trimming them. find_trim
 * measures the rectangle that holds the visible pixels and tells whether all of it is opaque;
 * apply_trim then cuts the pixel buffer in place to that rectangle. The measuring has to come
 * first, on the uncut image, and the second test keeps a copy to compare with.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/image_trim.h"

namespace {

// An image from rows of alpha digits: '.' 0, '5' 128, '#' 255; the colour
// bytes number the pixels so that a wrong copy shows.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

Picture picture(std::initializer_list<const char*> rows) {
    Picture p;
    p.height = static_cast<int>(rows.size());
    for (const char* row : rows) {
        // The width is taken anew from each row and the last one stays, so the rows of a picture
        // must be equally long.
        p.width = static_cast<int>(std::strlen(row));
        for (const char* c = row; *c; ++c) {
            // The bytes stored so far divided by 4 give this pixel's number, counted row by row
            // from 0.
            const auto n = static_cast<std::uint8_t>(p.rgba.size() / 4);
            std::uint8_t a = *c == '#' ? 255 : *c == '5' ? 128 : 0;
            p.rgba.insert(p.rgba.end(), {n, static_cast<std::uint8_t>(n + 1), 7, a});
        }
    }
    return p;
}

}  // namespace

TEST(ImageTrim, KeepsTheSmallestRectangleOfVisiblePixels) {
    struct Case {
        const char* what;
        Picture image;
        ImageTrim expected;
    };
    // Half-transparent pixels count as visible but not as opaque. A hole does not shrink the
    // rectangle, it only clears the opaque flag.
    const Case cases[] = {
        {"margins on every side", picture({"....", ".#5.", "..#.", "...."}), {1, 1, 2, 2, false}},
        {"opaque block", picture({"....", ".##.", ".##."}), {1, 1, 2, 2, true}},
        {"nothing to cut", picture({"##", "##"}), {0, 0, 2, 2, true}},
        {"one pixel in a corner", picture({"...", "...", "..5"}), {2, 2, 1, 1, false}},
        {"a hole keeps it blended", picture({"###", "#.#", "###"}), {0, 0, 3, 3, false}},
        {"fully transparent", picture({"...", "..."}), {0, 0, 0, 0, false}},
    };
    for (const Case& c : cases) {
        ImageTrim t = find_trim(c.image.rgba, c.image.width, c.image.height);
        EXPECT_EQ(t.x, c.expected.x) << c.what;
        EXPECT_EQ(t.y, c.expected.y) << c.what;
        EXPECT_EQ(t.width, c.expected.width) << c.what;
        EXPECT_EQ(t.height, c.expected.height) << c.what;
        EXPECT_EQ(t.opaque, c.expected.opaque) << c.what;
    }
}

TEST(ImageTrim, CutKeepsEveryVisiblePixelAtItsOffset) {
    Picture p = picture({".....", "..#5.", ".5#..", "....."});
    const Picture original = p;
    ImageTrim t = find_trim(p.rgba, p.width, p.height);
    apply_trim(p.rgba, p.width, t);
    // Columns 1 to 3 and rows 1 to 2 remain, 24 bytes of the original 80. A wrong size must stop
    // the test here, as the loop below indexes the cut buffer.
    ASSERT_EQ(p.rgba.size(), static_cast<std::size_t>(t.width * t.height * 4));
    for (int y = 0; y < original.height; ++y)
        for (int x = 0; x < original.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * original.width + x) * 4;
            const bool inside = x >= t.x && x < t.x + t.width && y >= t.y && y < t.y + t.height;
            if (!inside) {
                EXPECT_EQ(original.rgba[at + 3], 0) << "a visible pixel was cut at " << x << "," << y;
                continue;
            }
            // The pixel at (2, 1) was at byte (1 * 5 + 2) * 4 = 28 and is now at (0 * 3 + 1) * 4 =
            // 4.
            const std::size_t kept = (static_cast<std::size_t>(y - t.y) * t.width + (x - t.x)) * 4;
            for (int b = 0; b < 4; ++b) EXPECT_EQ(p.rgba[kept + b], original.rgba[at + b]) << x << "," << y;
        }
}
