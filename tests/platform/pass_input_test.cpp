// The pass input: what every layer's game reads of the player's hands, one
// sample per pass.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "platform/mm.h"
#include "platform/pass_input.h"

namespace {

// A script of events and polls. Events: "m x y" the pointer moves, "a" it
// goes away, "d"/"u" the left button down/up, "k n 1"/"k n 0" key n down/up,
// "b n 1"/"b n 0" gamepad button n (0 south, 1 up, 2 down, 3 left, 4
// right), "t x y" the stick at (x, y) hundredths, "g" the pads gone, "f"
// the focus goes away, "p x y" the pointer is placed, "s w h" the screen's
// size. Polls: "|" with the focus, "-" without it. Each poll asks for a
// release of Return and is written "x,y,L" or "x,y,-" for the button, then
// "A" when it points at nothing (away, or a finger lifted), "H" while Return is held, "R" for a release,
// and one of ^ v < > for each press of an arrow.
std::vector<std::string> run(const std::vector<std::string>& script) {
    PassInput in;
    in.place(100, 100);
    std::vector<std::string> out;
    using B = PassInput::PadButton;
    const B pad[] = {B::south, B::up, B::down, B::left, B::right};
    for (const std::string& step : script) {
        int a = 0, b = 0;
        std::sscanf(step.c_str() + 1, "%d %d", &a, &b);
        switch (step[0]) {
            case 'm': in.pointer_moved(a, b); break;
            case 'a': in.pointer_away(); break;
            case 'p': in.place(a, b); break;
            case 's': in.set_screen(a, b); break;
            case 'd': in.left_button(true); break;
            case 'u': in.left_button(false); break;
            case 'k': in.key(a, b != 0); break;
            case 'b': in.pad_button(pad[a], b != 0); break;
            case 't': in.pad_stick(a / 100.0, b / 100.0); break;
            case 'g': in.pads_gone(); break;
            case 'f': in.focus_lost(); break;
            case '|':
            case '-': {
                const bool focused = step[0] == '|';
                in.poll_pointer(focused);
                in.poll_keys(focused);
                const PassInput::Pointer& p = in.pointer();
                std::string line = std::to_string(p.x) + "," + std::to_string(p.y) + "," + (in.button(1) ? "L" : "-");
                if (p.kind == MM_POINTER_LIFTED) line += "A";
                if (in.key_down(MM_KEY_RETURN)) line += "H";
                if (in.key_released(MM_KEY_RETURN)) line += "R";
                for (auto [key, mark] : {std::pair{MM_KEY_UP, '^'}, {MM_KEY_DOWN, 'v'}, {MM_KEY_LEFT, '<'},
                                         {MM_KEY_RIGHT, '>'}})
                    line += std::string(in.key_pressed(key), mark);
                out.push_back(line);
                break;
            }
        }
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<std::string> script;
    std::vector<std::string> polls;
};

TEST(PassInput, TableOfPasses) {
    const std::vector<Case> cases = {
        {"a pointer off the screen is kept on its nearest pixel",
         {"m -5 800", "|", "m 2000 -3", "|"}, {"0,718,-", "1023,0,-"}},
        {"on a screen of another size, its own edges",
         {"s 320 200", "m 500 500", "|", "m -1 50", "|"}, {"319,199,-", "0,50,-"}},
        {"placing keeps the pointer on the screen", {"p 5000 -20", "|"}, {"1023,0,-"}},
        // Past the edge the pointer is where it was: a press there is no
        // jump, so it is not held back a pass to show a new place first.
        {"a press past the edge where the pointer stands is at once",
         {"p 1023 300", "m 1100 300", "d", "|"}, {"1023,300,L"}},
        {"without the focus the place holds and the button reads up",
         {"d", "|", "m 300 310", "-", "-", "|"}, {"100,100,L", "100,100,-", "100,100,-", "300,310,-"}},
        {"a press held while the focus was away is not taken up again",
         {"d", "|", "-", "|", "u", "d", "|"}, {"100,100,L", "100,100,-", "100,100,-", "100,100,L"}},
        {"the focus going away drops a tap still waiting",
         {"d", "u", "f", "|"}, {"100,100,-"}},
        {"Return counts once, at the first poll that finds it up",
         {"k28 1", "|", "|", "k28 0", "|", "|"}, {"100,100,-H", "100,100,-H", "100,100,-R", "100,100,-"}},
        {"a tap of Return between two polls still counts",
         {"k28 1", "k28 0", "|", "|", "|"}, {"100,100,-H", "100,100,-R", "100,100,-"}},
        {"without the focus the keys hold as last sampled",
         {"k28 1", "|", "k28 0", "-", "-", "|"}, {"100,100,-H", "100,100,-H", "100,100,-H", "100,100,-R"}},
        // Space and the pad's south button are Return: one key, down while
        // any of them is held, released when the last lets go.
        {"Return, Space and the pad's south button are one key",
         {"k57 1", "|", "b0 1", "k57 0", "|", "b0 0", "|", "b0 1", "b0 0", "|", "|"},
         {"100,100,-H", "100,100,-H", "100,100,-R", "100,100,-H", "100,100,-R"}},
        {"unplugged, the pad lets go of Return", {"b0 1", "|", "g", "|"}, {"100,100,-H", "100,100,-R"}},
        // Away: the sample says so; the place holds; any move brings it back.
        {"the pointer away and back", {"m 300 310", "|", "a", "|", "|", "m 40 50", "|"},
         {"300,310,-", "300,310,-A", "300,310,-A", "40,50,-"}},
        // A tap and the lift that follows it at once: the press is given on
        // its spot first, away comes after.
        {"a tap, then away, in one instant", {"m 300 310", "d", "u", "a", "|", "|", "|"},
         {"300,310,-", "300,310,L", "300,310,-A"}},
        // Placed by the game: the desktop's echo of the move, a pixel off,
        // is not the player's move; a real move is.
        {"the echo of a placing is not a move",
         {"p 226 329", "m 227 328", "|", "m 226 329", "|", "m 229 329", "|", "m 230 329", "|"},
         {"226,329,-", "226,329,-", "229,329,-", "230,329,-"}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.script), c.polls) << c.name;
}

TEST(PassInput, OnlyTheLeftButtonAndReturnAreRead) {
    PassInput in;
    in.left_button(true);
    in.key(MM_KEY_RETURN, true);
    in.poll_pointer(true);
    in.poll_keys(true);
    EXPECT_EQ(in.button(1), 1);
    EXPECT_EQ(in.button(2), 0);
    EXPECT_EQ(in.key_released(MM_KEY_RETURN), 0);
    in.key(MM_KEY_RETURN, false);
    in.poll_keys(true);
    EXPECT_EQ(in.key_released(MM_KEY_RETURN + 1), 0) << "another key";
    EXPECT_EQ(in.key_released(MM_KEY_RETURN), 1) << "asking for another key left Return's memory alone";
}

}  // namespace

// What a pass reads of the pointer's kind: a mouse always shows; a finger
// touches (no image) until a sample finds it lifted with nothing of it still
// to come; a mouse moving again shows once more.
TEST(PassInput, AFingerTouchesThenPointsAtNothingOnceLifted) {
    using Source = PassInput::Source;
    PassInput in;
    in.pointer_moved(100, 100);
    in.poll_pointer(true);
    EXPECT_EQ(in.pointer().kind, MM_POINTER_MOUSE);

    // A tap between two samples: where it came down (up), the press, then lifted.
    in.pointer_moved(300, 200, Source::touch);
    in.left_button(true, Source::touch);
    in.left_button(false, Source::touch);
    std::vector<std::tuple<int, int, bool, int>> seen;
    for (int i = 0; i < 4; ++i) {
        in.poll_pointer(true);
        const PassInput::Pointer& p = in.pointer();
        seen.emplace_back(p.x, p.y, p.left, p.kind);
    }
    const std::vector<std::tuple<int, int, bool, int>> want = {
        {300, 200, false, MM_POINTER_FINGER}, {300, 200, true, MM_POINTER_FINGER},
        {300, 200, false, MM_POINTER_LIFTED}, {300, 200, false, MM_POINTER_LIFTED}};
    EXPECT_EQ(seen, want);

    // Another tap where the last one lifted: it points there first again
    // (nothing pointed there in between), then presses.
    in.left_button(true, Source::touch);
    in.left_button(false, Source::touch);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        in.poll_pointer(true);
        const PassInput::Pointer& p = in.pointer();
        seen.emplace_back(p.x, p.y, p.left, p.kind);
    }
    const std::vector<std::tuple<int, int, bool, int>> again(want.begin(), want.begin() + 3);
    EXPECT_EQ(seen, again);

    // Held: a finger in every sample until it lifts (after the one that
    // shows where it came down).
    in.left_button(true, Source::touch);
    in.poll_pointer(true);
    EXPECT_FALSE(in.pointer().left);
    for (int i = 0; i < 3; ++i) {
        in.poll_pointer(true);
        EXPECT_EQ(in.pointer().kind, MM_POINTER_FINGER);
        EXPECT_TRUE(in.pointer().left);
    }
    in.left_button(false, Source::touch);
    in.poll_pointer(true);
    EXPECT_EQ(in.pointer().kind, MM_POINTER_LIFTED);

    in.pointer_moved(50, 60);  // the mouse again
    in.poll_pointer(true);
    EXPECT_EQ(in.pointer().kind, MM_POINTER_MOUSE);
    EXPECT_EQ(in.pointer().x, 50);
}

// A touch screen at start-up: the game's start-up place shows no pointer,
// but once a key has been pressed the keys' place shows one (a tablet with
// a keyboard).
TEST(PassInput, OnATouchScreenOnlyTheKeysPlaceShowsThePointer) {
    PassInput in;
    in.start_lifted();
    in.place(500, 150);
    in.poll_pointer(true);
    EXPECT_EQ(in.pointer().kind, MM_POINTER_LIFTED);

    in.key(MM_KEY_UP, true);
    in.place(300, 200);
    in.poll_pointer(true);
    EXPECT_EQ(in.pointer().kind, MM_POINTER_MOUSE);
    EXPECT_EQ(in.pointer().x, 300);
}

// The arrows: a press counts in the next sample, a tap between samples too;
// held, an arrow repeats after 24 passes, then every 6. Keyboard, D-pad and
// stick hold the same arrow.
TEST(PassInput, ArrowsPressAndRepeat) {
    const std::vector<Case> cases = {
        {"a tap counts once", {"k72 1", "k72 0", "|", "|"}, {"100,100,-^", "100,100,-"}},
        {"two taps between samples count twice", {"k80 1", "k80 0", "k80 1", "k80 0", "|"}, {"100,100,-vv"}},
        {"a press counts in the pass it is seen, not while held", {"k75 1", "|", "|", "k75 0", "|"},
         {"100,100,-<", "100,100,-", "100,100,-"}},
        {"the D-pad is the arrows", {"b4 1", "|", "b4 0", "b1 1", "|"}, {"100,100,->", "100,100,-^"}},
        {"keyboard and D-pad on one arrow: down while either holds it",
         {"k77 1", "|", "b4 1", "k77 0", "|", "k77 1", "|"}, {"100,100,->", "100,100,-", "100,100,-"}},
        {"without the focus no arrow counts", {"k72 1", "-", "|"}, {"100,100,-", "100,100,-"}},
        // Typed quickly, an arrow and Return fall between the same two
        // samples: Return waits for the sample after the arrow's.
        {"Return right after an arrow waits a sample", {"k72 1", "k72 0", "k28 1", "k28 0", "|", "|", "|"},
         {"100,100,-^", "100,100,-H", "100,100,-R"}},
        {"Return before the arrow does not wait", {"k28 1", "k28 0", "k72 1", "k72 0", "|", "|"},
         {"100,100,-H^", "100,100,-R"}},
        {"nor after an arrow of an earlier sample", {"k72 1", "|", "k28 1", "|"}, {"100,100,-^", "100,100,-H"}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.script), c.polls) << c.name;

    // Held: the press, 23 quiet passes, a repeat in the 24th, then one in every 6th.
    std::vector<std::string> script = {"k80 1"};
    for (int i = 0; i < 40; ++i) script.push_back("|");
    const std::vector<std::string> polls = run(script);
    std::vector<int> repeats;
    for (int i = 0; i < 40; ++i)
        if (polls[i] == "100,100,-v") repeats.push_back(i);
    EXPECT_EQ(repeats, (std::vector<int>{0, 24, 30, 36}));
}

// The stick holds the arrow of its stronger axis past half way, and lets
// go below 0.35 or when the other axis takes over.
TEST(PassInput, TheStickIsTheArrows) {
    const std::vector<Case> cases = {
        {"past half way", {"t 40 0", "|", "t 60 10", "|", "t 90 0", "|"}, {"100,100,-", "100,100,->", "100,100,-"}},
        {"resting near the threshold does not flicker", {"t 0 -55", "|", "t 0 -45", "|", "t 0 -52", "|", "t 0 -30", "|",
                                                          "t 0 -55", "|"},
         {"100,100,-^", "100,100,-", "100,100,-", "100,100,-", "100,100,-^"}},
        {"the stronger axis decides", {"t 60 70", "|", "t 80 50", "|"}, {"100,100,-v", "100,100,->"}},
        {"unplugged, the stick lets go", {"t -90 0", "|", "g", "|", "t -90 0", "|"},
         {"100,100,-<", "100,100,-", "100,100,-<"}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.script), c.polls) << c.name;
}
