// The window on a scaled desktop: its scale, its size and where its frame
// stands.

#include <gtest/gtest.h>

#include "platform/window_scale.h"

TEST(WindowScale, TheDesktopsScaleAsX11StatesIt) {
    EXPECT_DOUBLE_EQ(x11_desktop_scale(nullptr, nullptr), 1.0);
    EXPECT_DOUBLE_EQ(x11_desktop_scale(nullptr, "96"), 1.0);
    EXPECT_DOUBLE_EQ(x11_desktop_scale(nullptr, "192"), 2.0);
    EXPECT_DOUBLE_EQ(x11_desktop_scale(nullptr, "144"), 1.5);
    EXPECT_DOUBLE_EQ(x11_desktop_scale("2", "96"), 2.0) << "GDK_SCALE speaks first";
    EXPECT_DOUBLE_EQ(x11_desktop_scale("", "192"), 2.0);
    EXPECT_DOUBLE_EQ(x11_desktop_scale("0", "abc"), 1.0) << "nonsense counts as unsaid";
}

// Under Wayland the compositor scales: GDK_SCALE=2 on an output of scale 2
// leaves the game's own scale at 1 (the logical window stays 1024 by 719),
// where applying it would make the window four times too large.
TEST(WindowScale, OnlyX11ScalesAreAppliedByTheGame) {
    EXPECT_DOUBLE_EQ(desktop_scale(false, "2", "192"), 1.0);
    EXPECT_DOUBLE_EQ(desktop_scale(false, nullptr, "144"), 1.0);
    EXPECT_DOUBLE_EQ(desktop_scale(true, "2", nullptr), 2.0);
    EXPECT_DOUBLE_EQ(desktop_scale(true, nullptr, "144"), 1.5);
    const WindowSize logical = window_size(desktop_scale(false, "2", nullptr), 2560, 1600, 1024, 719);
    EXPECT_EQ(logical.width, 1024);
    EXPECT_EQ(logical.height, 719);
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

TEST(WindowScale, WholeScalesSharpFractionsSmooth) {
    struct Case {
        double desktop;
        int usable_w, usable_h;
        WindowSize want;
    } cases[] = {
        {1.0, 1920, 1080, {1024, 719, false}},
        {2.0, 2560, 1600, {2048, 1438, false}},  // Xft.dpi 192
        {2.0, 2047, 1600, {1024, 719, false}},   // a whole scale that does not fit falls to the next whole one
        {3.0, 2560, 1600, {2048, 1438, false}},
        {1.5, 2560, 1600, {1536, 1078, true}},   // Xft.dpi 144: 1078.5 rounds to even
        {1.25, 1920, 1080, {1280, 899, true}},   // Xft.dpi 120
        {1.75, 3840, 2160, {1792, 1258, true}},  // 1258.25
        {1.5, 1366, 1000, {1366, 959, true}},    // as large as fits: 1366 / 1024 times
        {1.5, 1200, 700, {1024, 719, false}},    // not even 1x fits: never smaller than the screen
        {1.01, 1920, 1080, {1024, 719, false}},  // 97 dpi is 1 to the nearest eighth
        {1.99, 2560, 1600, {2048, 1438, false}},
        {2.5, 2560, 1600, {2279, 1600, true}},   // 1600 / 719 times
    };
    for (const Case& c : cases) {
        const WindowSize got = window_size(c.desktop, c.usable_w, c.usable_h, 1024, 719);
        EXPECT_EQ(got.width, c.want.width) << c.desktop << " on " << c.usable_w << "x" << c.usable_h;
        EXPECT_EQ(got.height, c.want.height) << c.desktop << " on " << c.usable_w << "x" << c.usable_h;
        EXPECT_EQ(got.smooth, c.want.smooth) << c.desktop << " on " << c.usable_w << "x" << c.usable_h;
    }
}

// The frame, title bar included, centred on the usable area; its top-left
// corner kept inside the area when it is larger.
TEST(WindowScale, FrameCentredOnTheUsableArea) {
    const FrameExtents openbox{1, 1, 22, 5};
    ClientPlace at = centred_client(0, 0, 1280, 1024, 1024, 719, openbox);
    EXPECT_EQ(at.x, 128);      // frame 1026 wide from x 127
    EXPECT_EQ(at.y, 22 + 139);  // frame 746 high from y 139
    at = centred_client(0, 40, 1920, 1040, 1024, 719, openbox);  // a panel of 40 at the top
    EXPECT_EQ(at.x, 448);
    EXPECT_EQ(at.y, 40 + 147 + 22);
    at = centred_client(0, 0, 1280, 1024, 1024, 719, FrameExtents{});
    EXPECT_EQ(at.x, 128);
    EXPECT_EQ(at.y, 152);  // no window manager: the client area itself is centred
    at = centred_client(10, 30, 1024, 720, 1024, 719, openbox);
    EXPECT_EQ(at.x, 11);
    EXPECT_EQ(at.y, 30 + 22);
}
