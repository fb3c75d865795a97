// The input rule shared by every implementation of the layer: events come in
// as they happen, the game reads one sample per pass.
//
// The game tests the left button and Return by level, once per pass. A
// touchpad tap or a touch screen delivers press and release in the same
// instant, and a key tap can fall between two samples; read by level alone
// they would never be seen. So every press is given at least one sample of
// its own with the button down, and every release one sample up before the
// next press: one tap is one press, two taps are two, a held button counts
// in every pass.
//
// The game also picks the pivot from the previous pass's sample. A press
// that comes with a jump of the pointer (a touch screen always does this) is
// therefore held back by one sample: first the new position with the button
// up, so the pivot under it is chosen, then the press. A finger's press is
// always such a jump, even where the last finger lifted: nothing pointed
// there in between.
//
// A pointer that goes away (out of the window) is away only once the
// presses it made before are given: a click and the leave that follows it
// in the same instant still give the press its sample, on the spot where it
// was made.
#pragma once

#include <deque>

class InputSampler {
public:
    struct Sample {
        int x = 0;
        int y = 0;
        bool left = false;    // left button down
        bool enter = false;   // Return down
        bool away = false;    // the pointer is away from the screen
    };

    // Events, in the order they happened. Positions are screen pixels.
    void pointer_moved(int x, int y) {
        x_ = x;
        y_ = y;
        away_ = false;
    }
    // The pointer left the screen (out of the window); its last place is
    // kept.
    void pointer_away() { away_ = true; }
    // `arrives`: the pointer comes with this press (a finger touching down).
    void left_button(bool down, bool arrives = false) {
        if (down == left_) return;
        left_ = down;
        if (down) {
            press_at(x_, y_, arrives);
        } else if (last_queued().down) {
            queue_.push_back({false, x_, y_});
        }
        trim();
    }
    // `after_step`: Return went down after something that the game must see
    // a sample before it (an arrow key that moves the pointer): it is held
    // back by one sample, as a press that comes with a jump of the pointer.
    void return_key(bool down, bool after_step = false) {
        if (down == enter_) return;
        enter_ = down;
        const bool last = enter_queue_.empty() ? given_.enter : enter_queue_.back();
        if (down && after_step && !last) enter_queue_.push_back(false);
        if (down != last) enter_queue_.push_back(down);
        while (enter_queue_.size() > max_queued) enter_queue_.pop_front();
    }
    // Focus gone: whatever was held or still to be given is dropped, so a
    // press that began before switching away does not go on acting.
    void focus_lost() {
        left_ = false;
        enter_ = false;
        queue_.clear();
        enter_queue_.clear();
    }
    // Start-up: the pointer is put somewhere; nothing is pressed.
    void place(int x, int y) {
        pointer_moved(x, y);
        given_.x = x;
        given_.y = y;
    }

    // Once per pass: the next sample of the pointer, then of the keys.
    Sample sample() {
        Sample s = sample_pointer();
        s.enter = sample_return();
        return s;
    }
    Sample sample_pointer() {
        Sample s;
        s.enter = given_.enter;
        if (queue_.empty()) {
            s.left = left_;
            s.x = x_;
            s.y = y_;
            s.away = away_;
        } else {
            Level l = queue_.front();
            queue_.pop_front();
            s.left = l.down;
            // The last queued level is the button as it is now: it goes
            // with where the pointer is now.
            const bool now = queue_.empty();
            s.x = now ? x_ : l.x;
            s.y = now ? y_ : l.y;
            s.away = now && away_;
        }
        given_ = s;
        return s;
    }
    // Button levels still to be given (a press or release that has not had
    // its sample yet).
    bool pointer_pending() const { return !queue_.empty(); }

    bool sample_return() {
        if (enter_queue_.empty()) {
            given_.enter = enter_;
        } else {
            given_.enter = enter_queue_.front();
            enter_queue_.pop_front();
        }
        return given_.enter;
    }

private:
    struct Level {
        bool down;
        int x, y;
    };
    // More levels than this waiting means a flood, not a player: the oldest go.
    static constexpr std::size_t max_queued = 32;

    Level last_queued() const { return queue_.empty() ? Level{given_.left, given_.x, given_.y} : queue_.back(); }

    void press_at(int x, int y, bool arrives) {
        Level before = last_queued();
        if (!before.down && (arrives || before.x != x || before.y != y)) {
            // The pointer came here with the press: show it here, button up,
            // for one sample first. A release still waiting simply moves here.
            if (!queue_.empty()) {
                queue_.back().x = x;
                queue_.back().y = y;
            } else {
                queue_.push_back({false, x, y});
            }
        }
        queue_.push_back({true, x, y});
    }

    void trim() {
        // Drop whole press-release pairs from the front so that the levels
        // still alternate and the last one stays the button as it is now.
        while (queue_.size() > max_queued) {
            queue_.pop_front();
            queue_.pop_front();
        }
    }

    int x_ = 0, y_ = 0;      // the pointer now
    bool away_ = false;      // away from the screen now
    bool left_ = false;      // the button now
    bool enter_ = false;     // Return now
    std::deque<Level> queue_;        // button levels still to be given, oldest first
    std::deque<bool> enter_queue_;   // Return levels still to be given
    Sample given_;                   // the last sample given
};
