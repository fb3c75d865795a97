// The player's hands as one pass of the game reads them: the same rule in
// every implementation of the layer (SDL, the browser, the tests' recording
// layer), which only feed it events and say whether the window has the
// focus.
//
//   events      the layer hands over what happened, in order, as it happens:
//               the pointer moved or went away, the left button, a key or a
//               gamepad's button went down or up, the stick moved, the focus
//               went away. Positions are screen pixels; one off the screen
//               (a pointer dragged past the window's edge) is kept on its
//               nearest pixel.
//   one sample  after every flip the game polls the pointer, then the keys;
//               the InputSampler turns the events since the last pass into
//               that pass's sample, so that a tap between two samples is
//               still seen as one press.
//   away        the mouse left the window: the sample says so (it points at
//               nothing, MM_POINTER_LIFTED), its place holds. Any move
//               brings it back.
//   placed      the game put the pointer somewhere (mm_place_mouse): the
//               desktop moves the system pointer there, and the move it
//               reports back, rounded through the window's scale, may land
//               a pixel off. Moves within a pixel of the place are that
//               echo, not the player: the sample stays on the place.
//   no focus    at the poll, without the focus: the pointer's place holds,
//               the button reads as up and whatever was held or still
//               waiting is dropped (a press held while the player switched
//               away must not go on turning tiles); the keys hold as they
//               were last sampled, and arrows give no presses.
//   Return      counts once per release (KeyReleaseMemory): only the game's
//               question changes that memory. Space and a gamepad's south
//               button are Return too: the three are one key, down while
//               any of them is held.
//   arrows      each arrow is one key for the arrow keys, the D-pad and the
//               left stick alike (down while any of them holds it). A press
//               counts once in the next sample, a tap between two samples
//               too; held, it repeats after 24 passes, then every 6 (counted
//               in passes, so the same on every platform). The layers' own
//               key repeat is not passed on. Return pressed after an arrow
//               between the same two samples waits one sample more, so that
//               it acts where the arrow takes the pointer.
//   stick       pushed past half way along its stronger axis it holds that
//               arrow, until it falls back below 0.35 or the other axis
//               takes over: a stick resting near the threshold does not
//               flicker.
//   a touch     a finger on a touch screen is the pointer while it touches
//               (the button is down while it does), but nothing shows where
//               it is: there is no pointer image. Once a sample finds it
//               lifted, with no press of it still to come, it points at
//               nothing at all (MM_POINTER_LIFTED) until the next touch or
//               the mouse moves. A mouse and a pen stay as they always were.
//   lifted      a finger lifted and a mouse away from the window are one
//               thing to the game: MM_POINTER_LIFTED, pointing at nothing.
//               The keyboard placing the pointer makes it a mouse's again.
#pragma once

#include <algorithm>
#include <cmath>

#include "input_sampler.h"
#include "key_memory.h"
#include "mm.h"

class PassInput {
public:
    // What the game reads of the pointer until the next poll.
    struct Pointer {
        int x = 0;
        int y = 0;
        bool left = false;             // the left button down
        int kind = MM_POINTER_MOUSE;   // MM_POINTER_MOUSE, _FINGER or _LIFTED (mm.h)
    };
    enum class Source { mouse, touch };  // a pen is a mouse here

    // A gamepad's buttons that the game reads.
    enum class PadButton { south, up, down, left, right };

    // Arrow repeat, in passes.
    static constexpr int repeat_after = 24;
    static constexpr int repeat_every = 6;
    // The stick, as a share of its full travel.
    static constexpr double stick_press = 0.5;
    static constexpr double stick_release = 0.35;

    // Start-up (opening the window): the screen of width x height pixels
    // the pointer is kept on. Until then, the game's 1024 by 719.
    void set_screen(int width, int height) {
        width_ = std::max(width, 1);
        height_ = std::max(height, 1);
    }

    // ---- events, in the order they happen
    void pointer_moved(int x, int y, Source source = Source::mouse) {
        x = keep_x(x);
        y = keep_y(y);
        if (placed_ && source == Source::mouse && std::abs(x - pointer_.x) <= 1 && std::abs(y - pointer_.y) <= 1) return;  // the echo
        placed_ = false;
        untouched_ = false;
        source_ = source;
        sampler_.pointer_moved(x, y);
    }
    // The mouse left the window.
    void pointer_away() { sampler_.pointer_away(); }
    void left_button(bool down, Source source = Source::mouse) {
        untouched_ = false;
        source_ = source;
        sampler_.left_button(down, source == Source::touch);
    }
    // A key of the keyboard (MM_KEY_...); other keys are not read.
    void key(int key, bool down) {
        untouched_ = false;
        if (key == MM_KEY_RETURN) hold_return(from_return_key, down);
        if (key == MM_KEY_SPACE) hold_return(from_space, down);
        if (const int a = arrow(key); a >= 0) hold(arrows_[a], from_keyboard, down);
    }
    void pad_button(PadButton b, bool down) {
        untouched_ = false;
        switch (b) {
            case PadButton::south: hold_return(from_pad, down); break;
            case PadButton::up: hold(arrows_[up], from_pad, down); break;
            case PadButton::down: hold(arrows_[down_arrow], from_pad, down); break;
            case PadButton::left: hold(arrows_[left], from_pad, down); break;
            case PadButton::right: hold(arrows_[right], from_pad, down); break;
        }
    }
    // The left stick: x to the right, y downwards, each -1..1.
    void pad_stick(double x, double y) {
        const int now = stick_arrow(x, y, stick_);
        if (now == stick_) return;
        untouched_ = false;
        if (stick_ >= 0) hold(arrows_[stick_], from_stick, false);
        if (now >= 0) hold(arrows_[now], from_stick, true);
        stick_ = now;
    }
    // Every gamepad went away (unplugged): nothing of theirs stays held.
    void pads_gone() {
        pad_stick(0, 0);
        for (Held& a : arrows_) hold(a, from_pad, false);
        hold_return(from_pad, false);
    }
    void focus_lost() {
        sampler_.focus_lost();
        return_sources_ = 0;
        stick_ = -1;
        for (Held& a : arrows_) a = Held{};
    }

    // Start-up on a touch screen: no finger has touched yet, so nothing
    // points anywhere (the first touch is the pointer from then on; the
    // start-up's place does not show a pointer, a key's does).
    void start_lifted() {
        source_ = Source::touch;
        pointer_.kind = MM_POINTER_LIFTED;
        untouched_ = true;
    }

    // The pointer, and the game's sample of it, to (x, y), kept on the
    // screen: a mouse's pointer, shown. Returns where it went; the desktop
    // moves the system pointer there.
    Pointer place(int x, int y) {
        pointer_.x = keep_x(x);
        pointer_.y = keep_y(y);
        if (!untouched_) {
            pointer_.kind = MM_POINTER_MOUSE;
            source_ = Source::mouse;
        }
        sampler_.place(pointer_.x, pointer_.y);
        placed_ = true;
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
        int kind = MM_POINTER_MOUSE;
        if (source_ == Source::touch) kind = s.left || sampler_.pointer_pending() ? MM_POINTER_FINGER : MM_POINTER_LIFTED;
        else if (s.away) kind = MM_POINTER_LIFTED;
        pointer_ = {s.x, s.y, s.left, kind};
    }
    void poll_keys(bool focused) {
        if (focused) return_down_ = sampler_.sample_return();
        for (Held& a : arrows_) {
            int n = a.presses;
            a.presses = 0;
            if (!focused) {
                n = 0;
            } else if (n > 0 || !a.sources) {
                a.held_passes = 0;
            } else if (++a.held_passes >= repeat_after && (a.held_passes - repeat_after) % repeat_every == 0) {
                n = 1;
            }
            a.given = n;
        }
    }

    // ---- what the game reads (mm_mouse_x, mm_mouse_y, mm_mouse_button,
    // mm_pointer_kind, mm_key_released, mm_key_down, mm_key_pressed)
    const Pointer& pointer() const { return pointer_; }
    int button(int button) const { return button == 1 && pointer_.left ? 1 : 0; }
    int key_released(int key) { return key == MM_KEY_RETURN ? return_memory_.ask(return_down_) : 0; }
    int key_down(int key) const { return key == MM_KEY_RETURN && return_down_ ? 1 : 0; }
    int key_pressed(int key) const {
        const int a = arrow(key);
        return a >= 0 ? arrows_[a].given : 0;
    }

private:
    // Who holds a key down, each a bit: the keyboard's own key (or Space,
    // for Return), the pad's button, the stick.
    enum : unsigned { from_keyboard = 1, from_pad = 2, from_stick = 4, from_space = 8 };
    static constexpr unsigned from_return_key = from_keyboard;
    enum { up, down_arrow, left, right };
    static constexpr int most_presses = 8;  // more between two samples is a flood, not a player

    struct Held {
        unsigned sources = 0;
        int presses = 0;      // went down since the last sample
        int held_passes = 0;  // samples held since the last press
        int given = 0;        // presses of the last sample
    };

    static int arrow(int key) {
        switch (key) {
            case MM_KEY_UP: return up;
            case MM_KEY_DOWN: return down_arrow;
            case MM_KEY_LEFT: return left;
            case MM_KEY_RIGHT: return right;
            default: return -1;
        }
    }

    static void hold(Held& h, unsigned source, bool down) {
        const bool was = h.sources != 0;
        h.sources = down ? h.sources | source : h.sources & ~source;
        if (!was && h.sources && h.presses < most_presses) ++h.presses;
    }

    // Return pressed after an arrow, both since the last sample, waits a
    // sample: the arrow's move first, so that Return acts where it went.
    void hold_return(unsigned source, bool down) {
        return_sources_ = down ? return_sources_ | source : return_sources_ & ~source;
        bool after_arrow = false;
        for (const Held& a : arrows_) after_arrow = after_arrow || a.presses > 0;
        sampler_.return_key(return_sources_ != 0, after_arrow);
    }

    // The arrow the stick at (x, y) holds, given the one it held (-1: none).
    static int stick_arrow(double x, double y, int held) {
        const double along[4] = {-y, y, -x, x};
        const double ax = std::fabs(x), ay = std::fabs(y);
        if (held >= 0) {
            const double other = held == up || held == down_arrow ? ax : ay;
            if (along[held] >= stick_release && along[held] >= other) return held;
        }
        if (std::max(ax, ay) < stick_press) return -1;
        if (ay >= ax) return y < 0 ? up : down_arrow;
        return x < 0 ? left : right;
    }

    int keep_x(int x) const { return std::clamp(x, 0, width_ - 1); }
    int keep_y(int y) const { return std::clamp(y, 0, height_ - 1); }

    int width_ = 1024, height_ = 719;
    Source source_ = Source::mouse;  // of the last pointer event
    InputSampler sampler_;
    Pointer pointer_;           // the pointer at the last poll
    bool placed_ = false;       // the pointer stands where the game placed it; no move since
    bool untouched_ = false;    // a touch screen before any input: placing shows no pointer
    unsigned return_sources_ = 0;
    bool return_down_ = false;  // Return at the last poll
    KeyReleaseMemory return_memory_;
    Held arrows_[4];
    int stick_ = -1;  // the arrow the stick holds
};
