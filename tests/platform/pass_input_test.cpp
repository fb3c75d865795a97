// The pass input: what every layer's game reads of the player's hands, one
// sample per pass.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/mm.h"
#include "platform/pass_input.h"

namespace {

// A script of events and polls. Events: "m x y" the pointer moves, "d"/"u"
// the left button down/up, "D"/"U" Return down/up, "f" the focus goes away,
// "p x y" the pointer is placed, "s w h" the screen's size. Polls: "|" with
// the focus, "-" without it. Each poll asks for a release of Return and is
// written "x,y,L" or "x,y,-" for the button, plus "R" for a release.
std::vector<std::string> run(const std::vector<std::string>& script) {
    PassInput in;
    in.place(100, 100);
    std::vector<std::string> out;
    for (const std::string& step : script) {
        int a = 0, b = 0;
        std::sscanf(step.c_str() + 1, "%d %d", &a, &b);
        switch (step[0]) {
            case 'm': in.pointer_moved(a, b); break;
            case 'p': in.place(a, b); break;
            case 's': in.set_screen(a, b); break;
            case 'd': in.left_button(true); break;
            case 'u': in.left_button(false); break;
            case 'D': in.return_key(true); break;
            case 'U': in.return_key(false); break;
            case 'f': in.focus_lost(); break;
            case '|':
            case '-': {
                const bool focused = step[0] == '|';
                in.poll_pointer(focused);
                in.poll_keys(focused);
                const PassInput::Pointer& p = in.pointer();
                out.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + "," +
                              (in.button(1) ? "L" : "-") + (in.key_released(MM_KEY_RETURN) ? "R" : ""));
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
         {"D", "|", "|", "U", "|", "|"}, {"100,100,-", "100,100,-", "100,100,-R", "100,100,-"}},
        {"a tap of Return between two polls still counts",
         {"D", "U", "|", "|", "|"}, {"100,100,-", "100,100,-R", "100,100,-"}},
        {"without the focus the keys hold as last sampled",
         {"D", "|", "U", "-", "-", "|"}, {"100,100,-", "100,100,-", "100,100,-", "100,100,-R"}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.script), c.polls) << c.name;
}

TEST(PassInput, OnlyTheLeftButtonAndReturnAreRead) {
    PassInput in;
    in.left_button(true);
    in.return_key(true);
    in.poll_pointer(true);
    in.poll_keys(true);
    EXPECT_EQ(in.button(1), 1);
    EXPECT_EQ(in.button(2), 0);
    EXPECT_EQ(in.key_released(MM_KEY_RETURN), 0);
    in.return_key(false);
    in.poll_keys(true);
    EXPECT_EQ(in.key_released(MM_KEY_RETURN + 1), 0) << "another key";
    EXPECT_EQ(in.key_released(MM_KEY_RETURN), 1) << "asking for another key left Return's memory alone";
}

}  // namespace
