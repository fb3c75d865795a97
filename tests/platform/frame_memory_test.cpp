/*
 * Composes small frames into a FrameMemory, marks one as shown with presented(), then composes
 * another and checks how it compares with the shown one. unchanged() answers whether the two are
 * equal, and changed_areas() gives the rectangles in which they differ. The order is always
 * compose, presented(), compose, ask; until a frame has been presented, or after forget(), there
 * is nothing to compare with and the whole screen counts as changed. The tables hold one altered
 * frame per row, each run on a fresh FrameMemory so that no row depends on another.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/frame_memory.h"

namespace {

using Compose = std::function<void(FrameMemory&)>;

// A settled frame of the game in miniature: background, a tile, the pointer.
void settled(FrameMemory& m) {
    // clear() has to drop the draws composed before it: the skipped passes further down compose
    // this frame three times with no presented() in between, and each time it must still equal the
    // one shown.
    m.clear(0x000000);
    m.draw(103, 0, 0, 255);
    m.draw(180, 128, 61, 255);
    m.draw(101, 1000, 300, 255);
}

// presented() between the two compositions is what makes the first one the reference; without it
// the answer would be false even for equal frames.
bool unchanged_after(const Compose& shown, const Compose& next) {
    FrameMemory m;
    shown(m);
    m.presented();
    next(m);
    return m.unchanged();
}

}  // namespace

TEST(FrameMemory, AFrameEqualToTheOnePresentedIsUnchanged) {
    EXPECT_TRUE(unchanged_after(settled, settled));
}

// Each row changes one thing against the settled frame.
TEST(FrameMemory, AnyDifferenceInClearOrDrawsIsAChange) {
    struct Case {
        const char* what;
        Compose next;
    };
    // clear(0) is the same colour as the settled frame's 0x000000, so a row that spells the frame
    // out differs only in what its name says. Intensity 254 against 255 must count, so the
    // comparison has no tolerance.
    const Case cases[] = {
        {"clear colour", [](FrameMemory& m) { m.clear(0x000001); m.draw(103, 0, 0, 255); m.draw(180, 128, 61, 255); m.draw(101, 1000, 300, 255); }},
        {"pointer moved by one pixel", [](FrameMemory& m) { m.clear(0); m.draw(103, 0, 0, 255); m.draw(180, 128, 61, 255); m.draw(101, 1001, 300, 255); }},
        {"tile kind", [](FrameMemory& m) { m.clear(0); m.draw(103, 0, 0, 255); m.draw(181, 128, 61, 255); m.draw(101, 1000, 300, 255); }},
        {"intensity one step down", [](FrameMemory& m) { m.clear(0); m.draw(103, 0, 0, 255); m.draw(180, 128, 61, 254); m.draw(101, 1000, 300, 255); }},
        {"one draw more", [](FrameMemory& m) { settled(m); m.draw(125, 296, 216, 255); }},
        {"one draw less", [](FrameMemory& m) { m.clear(0); m.draw(103, 0, 0, 255); m.draw(180, 128, 61, 255); }},
        {"same draws in another order", [](FrameMemory& m) { m.clear(0); m.draw(103, 0, 0, 255); m.draw(101, 1000, 300, 255); m.draw(180, 128, 61, 255); }},
    };
    for (const Case& c : cases) EXPECT_FALSE(unchanged_after(settled, c.next)) << c.what;
}

TEST(FrameMemory, TheFirstFrameAndTheFrameAfterForgetAreAlwaysShown) {
    FrameMemory m;
    settled(m);
    EXPECT_FALSE(m.unchanged()) << "nothing was presented yet";
    m.presented();
    // The frame composed next equals the one just presented, so it would pass as unchanged if
    // forget() left the reference in place.
    m.forget();  // say, the window was exposed
    settled(m);
    EXPECT_FALSE(m.unchanged()) << "after forget()";
    m.presented();
    settled(m);
    EXPECT_TRUE(m.unchanged()) << "once presented again, it is remembered";
}

// Skipped frames are compared with the one on screen, not with the one
// composed last: a change that is undone before it was presented is no change.
TEST(FrameMemory, ComparesWithThePresentedFrameNotTheLastComposed) {
    FrameMemory m;
    settled(m);
    m.presented();
    for (int pass = 0; pass < 3; ++pass) {
        settled(m);
        EXPECT_TRUE(m.unchanged()) << "skipped pass " << pass;
    }
    m.clear(0);
    m.draw(103, 0, 0, 255);
    EXPECT_FALSE(m.unchanged());
    // The frame without tile and pointer becomes the reference here, so the settled frame, equal
    // to the reference a moment ago, now differs.
    m.presented();
    settled(m);
    EXPECT_FALSE(m.unchanged()) << "the settled frame is no longer the one on screen";
}

namespace {

using Rect = FrameMemory::Rect;
using Rects = std::vector<Rect>;

// Every sprite of these tests is 20 by 10, the background the whole screen.
Rect where(const FrameMemory::Draw& d) {
    // The rectangles expected below come from these sizes: the pointer drawn at (600, 300) covers
    // {600, 300, 20, 10}, while the background covers the screen wherever it is drawn.
    if (d.id == 103) return {0, 0, 1024, 719};
    return {d.x, d.y, 20, 10};
}

Rects areas_after(const Compose& shown, const Compose& next) {
    FrameMemory m;
    shown(m);
    m.presented();
    next(m);
    return m.changed_areas(where, 1024, 719);
}

// The banner goes in before the pointer, so the list grows from four draws to five while its last
// draw stays the same. Only the banner's rectangle may then be reported, which needs the lists to
// be matched from the end as well as from the start.
void with_tiles(FrameMemory& m, int pointer_x, int tile_intensity, bool banner) {
    m.clear(0);
    m.draw(103, 0, 0, 255);
    m.draw(180, 100, 100, tile_intensity);
    m.draw(181, 300, 100, 255);
    if (banner) m.draw(125, 500, 500, 255);
    m.draw(101, pointer_x, 300, 255);
}

}  // namespace

TEST(FrameMemory, ChangedAreasCoverOnlyWhatDiffers) {
    auto frame = [](int pointer_x, int intensity, bool banner) {
        // The values are captured by copy because the returned function runs after frame() has
        // returned, when references to its parameters would dangle.
        return [=](FrameMemory& m) { with_tiles(m, pointer_x, intensity, banner); };
    };
    struct Case {
        const char* what;
        Compose next;
        Rects expected;
    };
    const Rect screen{0, 0, 1024, 719};
    // The pointer starts at 600 and is 20 wide. Moved to 610, the spans 600 to 620 and 610 to 630
    // overlap and merge into one of width 30; moved to 700 they stay apart. At 1014 it would reach
    // 1034, so the screen's width of 1024 leaves 10.
    const Case cases[] = {
        {"pointer moved far: where it was and where it is", frame(700, 255, false),
         {{600, 300, 20, 10}, {700, 300, 20, 10}}},
        {"pointer moved a little: one merged rectangle", frame(610, 255, false), {{600, 300, 30, 10}}},
        {"a tile fades: that tile only, the draws after it are the same", frame(600, 200, false),
         {{100, 100, 20, 10}}},
        {"a banner appears", frame(600, 255, true), {{500, 500, 20, 10}}},
        {"pointer partly off the screen: clipped", frame(1014, 255, false),
         {{600, 300, 20, 10}, {1014, 300, 10, 10}}},
        {"the background changes: all of it", [](FrameMemory& m) { with_tiles(m, 600, 255, false); m.draw(103, 0, 0, 254); },
         {screen}},
        {"another clear colour: all of it", [](FrameMemory& m) { m.clear(1); m.draw(103, 0, 0, 255); m.draw(180, 100, 100, 255); m.draw(181, 300, 100, 255); m.draw(101, 600, 300, 255); },
         {screen}},
    };
    for (const Case& c : cases) EXPECT_EQ(areas_after(frame(600, 255, false), c.next), c.expected) << c.what;
}

TEST(FrameMemory, NothingPresentedOrForgottenMeansTheWholeScreen) {
    const Rects whole{{0, 0, 1024, 719}};
    FrameMemory m;
    with_tiles(m, 600, 255, false);
    EXPECT_EQ(m.changed_areas(where, 1024, 719), whole);
    m.presented();
    m.forget();
    // Against a remembered frame this move from 600 to 610 would give just {600, 300, 30, 10}, as
    // in the table above.
    with_tiles(m, 610, 255, false);
    EXPECT_EQ(m.changed_areas(where, 1024, 719), whole);
}

// The markers' light: four markers in a row, then the pointer. Where the
// lists are as long as each other, a draw equal in both is not redrawn even
// between two that changed; where one list is longer, everything between
// the first and the last difference is.
namespace {

// The first four arguments are intensities and third_y moves only the third marker, so the list
// has six draws whatever the arguments are.
Compose markers(int a, int b, int c, int d, int third_y = 100) {
    return [=](FrameMemory& m) {
        m.clear(0);
        m.draw(103, 0, 0, 255);
        m.draw(129, 100, 100, a);
        m.draw(126, 200, 100, b);
        m.draw(128, 300, third_y, c);
        m.draw(127, 400, 100, d);
        m.draw(101, 600, 300, 255);
    };
}

}  // namespace

TEST(FrameMemory, EqualDrawsBetweenChangesAreLeftOut) {
    struct Case {
        const char* what;
        Compose next;
        Rects expected;
    };
    const Case cases[] = {
        {"the first and the last fade, the two between rest", markers(253, 9, 9, 118),
         {{100, 100, 20, 10}, {400, 100, 20, 10}}},
        {"three fade, one rests", markers(253, 9, 7, 118),
         {{100, 100, 20, 10}, {300, 100, 20, 10}, {400, 100, 20, 10}}},
        {"one moved: where it was and where it is", markers(255, 9, 9, 120, 140),
         {{300, 100, 20, 10}, {300, 140, 20, 10}}},
        {"a draw more after the first: all from there to the last difference",
         [](FrameMemory& m) {
             // Seven draws against six: the background and the first marker match from the start,
             // the pointer from the end. The last marker's 118 against 120 stops the match from
             // the end, so the two equal markers are included. The shown frame's rectangles come
             // first, then the added draw at (150, 150).
             m.clear(0);
             m.draw(103, 0, 0, 255);
             m.draw(129, 100, 100, 255);
             m.draw(102, 150, 150, 255);
             m.draw(126, 200, 100, 9);
             m.draw(128, 300, 100, 9);
             m.draw(127, 400, 100, 118);
             m.draw(101, 600, 300, 255);
         },
         {{200, 100, 20, 10}, {300, 100, 20, 10}, {400, 100, 20, 10}, {150, 150, 20, 10}}},
    };
    for (const Case& c : cases) EXPECT_EQ(areas_after(markers(255, 9, 9, 120), c.next), c.expected) << c.what;
}
