// The input sampler: events in the order they happen, one sample per pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input_sampler.h"

namespace {

// A script of events between samples: "m x y" moves, "d"/"u" the left
// button down/up, "D"/"U" Return down/up, "f" focus lost, "|" takes a sample.
// Each sample is written as "x,y,L" or "x,y,-" for the button, plus "R" when
// Return is down.
std::vector<std::string> run(const std::vector<std::string>& script, int x0 = 100, int y0 = 100) {
    InputSampler in;
    // The starting place does not count as a jump: in the rows that begin with "d" the first
    // sample already shows the button down, while "m 200 220" before the "d" costs one sample with
    // the button up.
    in.place(x0, y0);
    std::vector<std::string> out;
    for (const std::string& step : script) {
        switch (step[0]) {
            case 'm': {
                int x = 0, y = 0;
                std::sscanf(step.c_str(), "m %d %d", &x, &y);
                in.pointer_moved(x, y);
                break;
            }
            case 'd': in.left_button(true); break;
            case 'u': in.left_button(false); break;
            case 'D': in.return_key(true); break;
            case 'U': in.return_key(false); break;
            case 'f': in.focus_lost(); break;
            case '|': {
                // Taking a sample uses up a waiting change, so it is called once for each "|" and
                // its result kept for all the fields.
                InputSampler::Sample s = in.sample();
                out.push_back(std::to_string(s.x) + "," + std::to_string(s.y) + "," + (s.left ? "L" : "-") +
                              (s.enter ? "R" : ""));
                break;
            }
        }
    }
    return out;
}

// A row needs as many samples as its script has "|" steps, since the two lists are compared whole.
struct Case {
    const char* name;
    std::vector<std::string> script;
    std::vector<std::string> samples;
};

TEST(InputSampler, TableOfEventSequences) {
    // Button changes wait in line and come out one per sample. "d u d u" is four changes, so four
    // samples read L, -, L, - and the fifth repeats the last state. The button and Return wait
    // separately: after "d D u U" one sample shows both down and the next both up. In the press
    // and drag row the pointer's arrival at 200,220 takes the first sample, and the second gives
    // the press together with the newest place, 250,260.
    const std::vector<Case> cases = {
        {"nothing happens", {"|", "|"}, {"100,100,-", "100,100,-"}},
        {"a tap between samples is one pass down, then up",
         {"|", "d", "u", "|", "|", "|"}, {"100,100,-", "100,100,L", "100,100,-", "100,100,-"}},
        {"two taps between samples are two presses",
         {"d", "u", "d", "u", "|", "|", "|", "|", "|"},
         {"100,100,L", "100,100,-", "100,100,L", "100,100,-", "100,100,-"}},
        {"a held button counts in every pass",
         {"d", "|", "|", "|", "u", "|"}, {"100,100,L", "100,100,L", "100,100,L", "100,100,-"}},
        {"a held button follows the pointer",
         {"d", "|", "m 300 310", "|"}, {"100,100,L", "300,310,L"}},
        {"a jump and a press: first the new place, button up, then the press",
         {"|", "m 200 220", "d", "|", "|", "u", "|"},
         {"100,100,-", "200,220,-", "200,220,L", "200,220,-"}},
        {"a jump and a tap: new place up, down, up",
         {"m 200 220", "d", "u", "|", "|", "|"}, {"200,220,-", "200,220,L", "200,220,-"}},
        {"a press then a drag: the press is shown where it happened, the pointer after",
         {"m 200 220", "d", "m 250 260", "|", "|"}, {"200,220,-", "250,260,L"}},
        {"a move before the last sample costs nothing",
         {"m 200 220", "|", "d", "|"}, {"200,220,-", "200,220,L"}},
        {"release and press again within one pass shows the release",
         {"d", "|", "u", "d", "|", "|", "|"}, {"100,100,L", "100,100,-", "100,100,L", "100,100,L"}},
        {"release, move and press again: the release waits at the new place",
         {"d", "|", "u", "m 400 80", "d", "|", "|"}, {"100,100,L", "400,80,-", "400,80,L"}},
        {"a tap of Return between samples is one pass down, then up",
         {"|", "D", "U", "|", "|"}, {"100,100,-", "100,100,-R", "100,100,-"}},
        {"Return held counts until released", {"D", "|", "|", "U", "|"}, {"100,100,-R", "100,100,-R", "100,100,-"}},
        {"Return and the button tapped together",
         {"d", "D", "u", "U", "|", "|"}, {"100,100,LR", "100,100,-"}},
        {"focus lost while held: up at once, nothing left to give",
         {"d", "D", "|", "f", "|", "|"}, {"100,100,LR", "100,100,-", "100,100,-"}},
        {"focus lost with taps still waiting drops them",
         {"d", "u", "d", "u", "|", "f", "|"}, {"100,100,L", "100,100,-"}},
        {"repeated downs (key repeat) are one press", {"D", "D", "D", "|", "U", "|"}, {"100,100,-R", "100,100,-"}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.script), c.samples) << c.name;
}

TEST(InputSampler, AFloodOfTapsStaysBoundedAndEndsAsTheButtonIs) {
    InputSampler in;
    // No sample is taken in this loop, so a thousand downs and ups pile up faster than they can be
    // given out.
    for (int i = 0; i < 1000; ++i) {
        in.left_button(true);
        in.left_button(false);
    }
    // The last event leaves the button down; however many taps are dropped, this state must
    // survive.
    in.left_button(true);  // and now held
    int presses = 0;
    bool before = false;
    for (int pass = 0; pass < 40; ++pass) {
        bool down = in.sample().left;
        // Adds one only where the button goes from up to down, so a button held over many passes
        // counts as a single press.
        presses += down && !before;
        before = down;
    }
    // Two or more presses show that waiting taps were still given out one by one, not all folded
    // into the final hold.
    EXPECT_GE(presses, 2);
    EXPECT_LE(presses, 20) << "the waiting taps were not bounded";
    // Taps still waiting would alternate between down and up, so five samples in a row that read
    // down also show that the line has run empty after the 40 passes.
    for (int pass = 0; pass < 5; ++pass) EXPECT_TRUE(in.sample().left) << "the held button was lost";
}

}  // namespace
