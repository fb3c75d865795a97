#include <gtest/gtest.h>

#include "platform/key_memory.h"

// Each row: the key in the samples at which it is asked, and the answers.
TEST(KeyRelease, ReportedOnceAtTheFirstQuestionThatFindsItUp) {
    struct Case {
        const char* what;
        std::vector<bool> down_when_asked;
        std::vector<int> answers;
    };
    const Case cases[] = {
        {"never pressed", {false, false}, {0, 0}},
        {"press then release", {true, false, false}, {0, 1, 0}},
        {"held for several questions", {true, true, true, false}, {0, 0, 0, 1}},
        {"two presses", {true, false, true, false}, {0, 1, 0, 1}},
        // A press and release that fall between two questions are not seen.
        {"unseen press", {false, false}, {0, 0}},
    };
    for (const Case& c : cases) {
        KeyReleaseMemory m;
        for (std::size_t i = 0; i < c.down_when_asked.size(); ++i)
            EXPECT_EQ(m.ask(c.down_when_asked[i]), c.answers[i]) << c.what << ", question " << i;
    }
}
