// The player's hands as one pass of the game reads them: the same rule in
// every implementation of the layer (SDL, the browser, the tests' recording
// layer), which only feed it events and say whether the window has the
// focus.
//
//   events      the layer hands over what happened, in order, as it happens:
//               the pointer moved, the left button or Return went down or
//               up, the focus went away. Positions are screen pixels; one
//               off the screen (a pointer dragged past the window's edge) is
//               kept on its nearest pixel.
//   one sample  after every flip the game polls the pointer, then the keys;
//               the InputSampler turns the events since the last pass into
//               that pass's sample, so that a tap between two samples is
//               still seen as one press.
//   no focus    at the poll, without the focus: the pointer's place holds,
//               the button reads as up and whatever was held or still
//               waiting is dropped (a press held while the player switched
//               away must not go on turning tiles); the keys hold as they
//               were last sampled.
//   Return      counts once per release (KeyReleaseMemory): only the game's
//               question changes that memory.
#pragma once

#include <algorithm>

#include "input_sampler.h"
#include "key_memory.h"
#include "mm.h"

class PassInput {
public:
    // What the game reads of the pointer until the next poll.
    struct Pointer {
        int x = 0;
        int y = 0;
        bool left = false;  // the left button down
    };

    // Start-up (opening the window): the screen of width x height pixels
    // the pointer is kept on. Until then, the game's 1024 by 719.
    void set_screen(int width, int height) {
        width_ = std::max(width, 1);
        height_ = std::max(height, 1);
    }

    // ---- events, in the order they happen
    void pointer_moved(int x, int y) { sampler_.pointer_moved(keep_x(x), keep_y(y)); }
    void left_button(bool down) { sampler_.left_button(down); }
    void return_key(bool down) { sampler_.return_key(down); }
    void focus_lost() { sampler_.focus_lost(); }

    // Start-up: the pointer, and the game's sample of it, to (x, y), kept
    // on the screen. Returns where it went; the desktop moves the system
    // pointer there.
    Pointer place(int x, int y) {
        pointer_.x = keep_x(x);
        pointer_.y = keep_y(y);
        sampler_.place(pointer_.x, pointer_.y);
        return pointer_;
    }

    // ---- once per pass, after the flip; `focused`: the window has the
    // focus now
    void poll_pointer(bool focused) {
        if (!focused) {
            sampler_.focus_lost();
            pointer_.left = false;
            return;
        }
        const InputSampler::Sample s = sampler_.sample_pointer();
        pointer_ = {s.x, s.y, s.left};
    }
    void poll_keys(bool focused) {
        if (focused) return_down_ = sampler_.sample_return();
    }

    // ---- what the game reads (mm_mouse_x, mm_mouse_y, mm_mouse_button,
    // mm_key_released)
    const Pointer& pointer() const { return pointer_; }
    int button(int button) const { return button == 1 && pointer_.left ? 1 : 0; }
    int key_released(int key) { return key == MM_KEY_RETURN ? return_memory_.ask(return_down_) : 0; }

private:
    int keep_x(int x) const { return std::clamp(x, 0, width_ - 1); }
    int keep_y(int y) const { return std::clamp(y, 0, height_ - 1); }

    int width_ = 1024, height_ = 719;
    InputSampler sampler_;
    Pointer pointer_;           // the pointer at the last poll
    bool return_down_ = false;  // Return at the last poll
    KeyReleaseMemory return_memory_;
};
