// The whole scale of the window on a high-DPI desktop.

#include <gtest/gtest.h>

#include "platform/window_scale.h"

TEST(WindowScale, TheDesktopsScaleAsItStatesIt) {
    EXPECT_DOUBLE_EQ(desktop_scale(nullptr, nullptr), 1.0);
    EXPECT_DOUBLE_EQ(desktop_scale(nullptr, "96"), 1.0);
    EXPECT_DOUBLE_EQ(desktop_scale(nullptr, "192"), 2.0);
    EXPECT_DOUBLE_EQ(desktop_scale(nullptr, "144"), 1.5);
    EXPECT_DOUBLE_EQ(desktop_scale("2", "96"), 2.0) << "GDK_SCALE speaks first";
    EXPECT_DOUBLE_EQ(desktop_scale("", "192"), 2.0);
    EXPECT_DOUBLE_EQ(desktop_scale("0", "abc"), 1.0) << "nonsense counts as unsaid";
}

TEST(WindowScale, LargestWholeScaleThatFits) {
    struct Case {
        double desktop;
        int usable_w, usable_h, scale;
    } cases[] = {
        {1.0, 1920, 1080, 1}, {2.0, 2560, 1600, 2}, {2.0, 1280, 1024, 1}, {1.5, 3840, 2160, 1},
        {2.0, 3840, 2160, 2}, {3.0, 3840, 2160, 3}, {3.0, 2560, 1600, 2}, {2.0, 2047, 1600, 1},
        {0.5, 800, 600, 1},   {2.0, 2048, 1438, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window_scale(c.desktop, c.usable_w, c.usable_h, 1024, 719), c.scale)
            << c.desktop << " on " << c.usable_w << "x" << c.usable_h;
}
