// The recording layer: the multimedia layer the tests link in place of SDL.
// It takes scripted input pass by pass and records every call in order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rec {

enum class Op {
    open_window, window_on_top, open_screen, next_event, clear_screen, flip,
    load_sprite, copy_sprite, zoom_sprite, draw, load_sound, play, stop, volume,
    poll_mouse, place_mouse, poll_keyboard, delay, random, shutdown,
    keep_game, kept_game, forget_game,
};

struct Call {
    Op op;
    int id = 0;         // sprite or sound id (copy: the new id)
    int x = 0;          // draw / place_mouse / zoom width / copy source / delay ms / volume / random result
    int y = 0;          // draw / place_mouse / zoom height
    int intensity = 0;  // draw
    int min = 0;        // random: the range asked
    int max = 0;
    int pass = 0;       // flips made before this call
};

// The player's hands: what the next samples will see.
struct Input {
    int mouse_x = 0;
    int mouse_y = 0;
    bool left = false;
    bool finger = false;  // the pointer is a finger on a touch screen (left: it touches)
    bool away = false;    // the mouse out of the window
    bool return_down = false;
    bool space_down = false;
    bool up = false, down = false, left_key = false, right = false;  // the arrow keys
    // A gamepad: its D-pad, south button and left stick (-1..1, y down).
    bool pad_up = false, pad_down = false, pad_left = false, pad_right = false, pad_south = false;
    double stick_x = 0, stick_y = 0;
    bool focus = true;
};

// Back to nothing: no calls, no sprites, default input, random seeded with 1.
void reset();
Input& input();
void queue_event(int event);
void seed_random(std::uint32_t seed);
// These values come out of mm_random first, in order (each must lie in the
// range asked; the layer checks).
void script_random(std::vector<int> values);
// When set, mm_open_window fails as it would without a display.
void fail_window(bool fail);
// A press and release of the left button (of Return) that both come before
// the next sample, as a touchpad tap (a typed key) delivers them (with
// `finger`, a tap on a touch screen); at the
// current scripted position.
void tap_left();
void tap_return();
// A touch screen from the start: the hands are a finger, and until it first
// touches nothing points anywhere. Call before setup_game.
void start_with_finger();
// A press and release of a key (MM_KEY_...) before the next sample.
void tap_key(int key);
// Every gamepad unplugged.
void pads_gone();

const std::vector<Call>& calls();
// Forgets the calls recorded so far (long runs, benchmarks).
void clear_calls();
int passes();  // flips so far

// Calls of one kind; with pass >= 0 only those made in that pass.
std::vector<Call> of(Op op, int pass = -1);
// Draws of the last completed frame (between the last clear and flip).
std::vector<Call> last_frame();
// Draws of sprite `id` in the last completed frame.
std::vector<Call> last_frame_draws(int id);
// The sounds played in pass `pass` (ids in order).
std::vector<int> played(int pass);

// The game kept on the device: what mm_kept_game hands over at start-up
// (set before set_start_values; empty: none kept). Each mm_keep_game
// replaces it, as a device would, and mm_forget_game empties it.
void set_kept(std::vector<std::uint8_t> bytes);
const std::vector<std::uint8_t>& kept();
// Every mm_keep_game's bytes, in order, with the pass they came in; and
// what each mm_forget_game said (empty: the close button's).
struct KeepCall {
    int pass;
    std::vector<std::uint8_t> bytes;
};
const std::vector<KeepCall>& keeps();
const std::vector<std::string>& forgets();

// Registered sprites and their drawn size (zoom applied).
bool sprite_registered(int id);
std::pair<int, int> sprite_size(int id);
// The PNG a sprite was registered from (a copy: its source's); empty when none.
std::vector<unsigned char> sprite_png(int id);
// Registered sounds, with the byte size handed over.
bool sound_registered(int id);
std::size_t sound_bytes(int id);
int sound_volume(int id);  // -1 when never set
bool window_open();
std::string window_title();

}  // namespace rec
