// A fresh game in the recording layer, started as the program starts it,
// with helpers to play it pass by pass.
#pragma once

#include <gtest/gtest.h>

#include "recording_layer.h"
#include "shell/game.h"

class GameTest : public ::testing::Test {
protected:
    // Starts the game on picture `picture` (the first random draw).
    void start(int picture = 1, std::uint32_t seed = 7) {
        rec::reset();
        rec::seed_random(seed);
        rec::script_random({picture});
        reset_game_variables();
        set_start_values();
        ASSERT_TRUE(setup_game());
    }

    void SetUp() override { start(); }

    // Runs passes with the input as it stands; returns false if the game ended.
    bool run(int passes = 1) {
        for (int i = 0; i < passes; ++i)
            if (!game_pass()) return false;
        return true;
    }

    // Points the mouse at (x, y) with the left button up or down.
    void mouse(int x, int y, bool left = false) {
        rec::input().mouse_x = x;
        rec::input().mouse_y = y;
        rec::input().left = left;
    }

    // One pass with the button held at (x, y), then released.
    void click(int x, int y) {
        mouse(x, y, true);
        run();
        rec::input().left = false;
    }

    // The screen point of pivot (c, r), well inside its range.
    static int pivot_x(int c) { return 67 * c + 61; }
};
