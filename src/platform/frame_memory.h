// The frame rule shared by every implementation of the layer: the game
// composes the whole frame in every pass, but a frame that equals the one
// last presented need not be drawn or presented again. A layer records each
// pass's clear and draws here, and at the flip asks whether anything changed.
#pragma once

#include <cstdint>
#include <vector>

class FrameMemory {
public:
    struct Draw {
        int id, x, y, intensity;
        bool operator==(const Draw&) const = default;
    };

    // Start of every frame.
    void clear(std::uint32_t colour) {
        composing_.clear();
        colour_ = colour;
    }
    // Every draw of the frame, in order.
    void draw(int id, int x, int y, int intensity) { composing_.push_back({id, x, y, intensity}); }

    // At the flip: true when the frame just composed is the one on screen.
    bool unchanged() const { return valid_ && colour_ == presented_colour_ && composing_ == presented_; }
    // After the frame was rendered and presented.
    void presented() {
        presented_.swap(composing_);
        presented_colour_ = colour_;
        valid_ = true;
    }
    // Something outside the draw list changed what is on screen (a sprite
    // registered or resized, the window exposed or rescaled, a lost
    // context): the next frame is presented whatever it holds.
    void forget() { valid_ = false; }

    // The draws of the frame being composed (a layer that renders at the
    // flip replays them).
    const std::vector<Draw>& draws() const { return composing_; }

private:
    std::vector<Draw> composing_, presented_;
    std::uint32_t colour_ = 0, presented_colour_ = 0;
    bool valid_ = false;
};
