// The browser layer: mm.h for WebAssembly, with the page's script (host.js)
// doing what only the browser can (decoding, drawing, sound, chance).
//
// The module owns the rules that are not about the browser, through the
// same platform-free pieces as the desktop: the pass input, the ranges of
// intensity, volume and chance, the frame memory and the pass schedule. The script calls
// web_tick on every display tick; a pass runs when the schedule says so.
//
// A click handler's sleep cannot block the browser's one thread. The pass
// runs to its end and only adds up what it asked for; the next pass is then
// held back by that long. Nothing is drawn during a sleep on the desktop
// either, and every sound of a pass is started before its first sleep, so
// the player sees and hears the same order: the click's sound, the pause,
// then the frame with the move.
#include <cstdint>

#include "../../shell/game.h"
#include "../../shell/layout.h"
#include "../frame_memory.h"
#include "../mm.h"
#include "../pass_input.h"
#include "../pass_pacer.h"
#include "../value_ranges.h"

#define WEB_IMPORT(name) __attribute__((import_module("env"), import_name(name)))
#define WEB_EXPORT(name) extern "C" __attribute__((export_name(name)))

// The script's side: one line each on what it does.
WEB_IMPORT("load_sprite") void js_load_sprite(int id, const unsigned char* png, std::size_t size);  // decode, async
WEB_IMPORT("copy_sprite") void js_copy_sprite(int source, int id);
WEB_IMPORT("zoom_sprite") void js_zoom_sprite(int id, int width, int height);
// Draws a whole frame: clear with `colour`, then `count` draws of 4 ints (id, x, y, intensity).
WEB_IMPORT("render") void js_render(std::uint32_t colour, const void* draws, std::size_t count);
WEB_IMPORT("load_sound") void js_load_sound(int id, const unsigned char* data, std::size_t size);  // decode, async
WEB_IMPORT("play_sound") void js_play_sound(int id);
WEB_IMPORT("stop_sound") void js_stop_sound(int id);
WEB_IMPORT("sound_volume") void js_sound_volume(int id, int volume);
WEB_IMPORT("random_u32") std::uint32_t js_random_u32();  // crypto.getRandomValues
WEB_IMPORT("has_focus") int js_has_focus();              // document.hasFocus()
WEB_IMPORT("shutdown") void js_shutdown();

namespace {

PassInput hands;
FrameMemory frame;
std::uint32_t clear_colour = 0;

// A tick a quarter pass early still counts; a stall of more than a pass
// (a hidden page, a slow frame) starts the deadlines afresh.
pacing::PassSchedule schedule{pacing::pass_period / 4, pacing::pass_period};
double held_until_ms = 0;  // no pass before this (a handler's sleep)
int delay_ms = 0;          // sleeps asked for by the pass that runs
bool ended = false;

pacing::Time from_ms(double ms) { return pacing::Time{static_cast<std::int64_t>(ms * 1e6)}; }

// The page's arrangements: 0 the landscape screen, 1 the portrait one.
const Layout& arrangement(int which) { return which == 1 ? portrait_layout : landscape_layout; }

PassInput::Source source(int touch) { return touch ? PassInput::Source::touch : PassInput::Source::mouse; }

}  // namespace

// ---- the layer

bool mm_open_window(int width, int height, const char*, const unsigned char*, std::size_t) {
    hands.set_screen(width, height);
    return true;  // the page is the window: its title and icon are in index.html
}
void mm_window_on_top() {}
void mm_open_screen(int, int) {}

int mm_next_event() { return MM_EVENT_NONE; }  // a page has no close box; leaving it ends everything

void mm_clear_screen(std::uint32_t colour) {
    clear_colour = colour;
    frame.clear(colour);
}

void mm_flip() {
    if (frame.unchanged()) return;  // the same frame is on screen already
    const auto& draws = frame.draws();
    js_render(clear_colour, draws.data(), draws.size());
    frame.presented();
}

void mm_load_sprite(int id, const unsigned char* png, std::size_t size) {
    js_load_sprite(id, png, size);
    frame.forget();
}
void mm_copy_sprite(int source, int id) {
    js_copy_sprite(source, id);
    frame.forget();
}
void mm_zoom_sprite(int id, int width, int height) {
    js_zoom_sprite(id, width, height);
    frame.forget();
}
void mm_draw_sprite(int id, int x, int y, int intensity) {
    intensity = clamp_intensity(intensity);
    if (intensity > 0) frame.draw(id, x, y, intensity);  // 0 draws nothing
}

void mm_load_sound(int id, const unsigned char* data, std::size_t size) { js_load_sound(id, data, size); }
void mm_play_sound(int id) { js_play_sound(id); }
void mm_stop_sound(int id) { js_stop_sound(id); }
void mm_sound_volume(int id, int volume) { js_sound_volume(id, scale_volume(volume, 100)); }

void mm_poll_mouse() { hands.poll_pointer(js_has_focus() != 0); }
int mm_mouse_x() { return hands.pointer().x; }
int mm_mouse_y() { return hands.pointer().y; }
int mm_mouse_button(int button) { return hands.button(button); }
int mm_pointer_kind() { return hands.pointer().kind; }
// The page cannot move the system pointer; the game's own pointer goes there.
void mm_place_mouse(int x, int y) { hands.place(x, y); }

void mm_poll_keyboard() { hands.poll_keys(js_has_focus() != 0); }
int mm_key_released(int key) { return hands.key_released(key); }
int mm_key_down(int key) { return hands.key_down(key); }
int mm_key_pressed(int key) { return hands.key_pressed(key); }

void mm_delay(int ms) {
    if (ms > 0) delay_ms += ms;
}

int mm_random(int max, int min) { return RandomRange::of(max, min).pick(js_random_u32); }

void mm_shutdown() { js_shutdown(); }

// ---- what the page calls

// A fresh run in the arrangement the page chose (0 landscape, 1 portrait),
// `touch_screen` when the page's main pointer is a finger (no pointer image
// before the first touch): every variable to its start, a random picture,
// everything registered. The script then waits for its decodes before the
// first tick.
WEB_EXPORT("web_start") int web_start(int which, int touch_screen) {
    use_layout(arrangement(which));
    if (touch_screen) hands.start_lifted();
    reset_game_variables();
    set_start_values();
    return setup_game() ? 1 : 0;
}

// The window turned: the other arrangement from the next pass on, the game
// going on where it stands.
WEB_EXPORT("web_arrangement") void web_arrangement(int which) {
    const Layout& l = arrangement(which);
    use_arrangement(l);
    hands.set_screen(l.width, l.height);
    frame.forget();
}

// Every display tick, with its timestamp in milliseconds. Returns 1 when a
// pass ran, 0 when none was due, 2 when the game has ended (after
// web_hold_ms more milliseconds the script calls web_end).
WEB_EXPORT("web_tick") int web_tick(double now_ms) {
    if (ended) return 2;
    if (now_ms < held_until_ms) return 0;
    if (!schedule.due(from_ms(now_ms))) return 0;
    delay_ms = 0;
    const bool goes_on = game_pass();
    if (delay_ms > 0) {
        held_until_ms = now_ms + delay_ms;
        schedule.restart();  // the deadlines start again after the sleep
    }
    if (!goes_on) {
        ended = true;
        return 2;
    }
    return 1;
}
// The sleeps the last pass asked for, in milliseconds.
WEB_EXPORT("web_hold_ms") int web_hold_ms() { return delay_ms; }
// After the last pass and its sleeps: sounds stop, the layer lets go.
WEB_EXPORT("web_end") void web_end() { shutdown_game(); }

// Input, in the order it happened; positions in screen pixels; `touch`: the
// pointer is a finger on a touch screen (a mouse or pen otherwise).
WEB_EXPORT("web_pointer_moved") void web_pointer_moved(int x, int y, int touch) {
    hands.pointer_moved(x, y, source(touch));
}
WEB_EXPORT("web_left_button") void web_left_button(int down, int touch) { hands.left_button(down != 0, source(touch)); }
// The mouse left the screen: no pointer, pivot or markers until it moves again.
WEB_EXPORT("web_pointer_away") void web_pointer_away() { hands.pointer_away(); }
// A key by its number in mm.h (MM_KEY_RETURN, MM_KEY_SPACE, the arrows).
WEB_EXPORT("web_key") void web_key(int key, int down) { hands.key(key, down != 0); }
// A gamepad's button by its index in the Gamepad API's standard mapping:
// 0 the south button, 12 to 15 the D-pad's up, down, left and right.
WEB_EXPORT("web_pad_button") void web_pad_button(int index, int down) {
    using B = PassInput::PadButton;
    switch (index) {
        case 0: hands.pad_button(B::south, down != 0); break;
        case 12: hands.pad_button(B::up, down != 0); break;
        case 13: hands.pad_button(B::down, down != 0); break;
        case 14: hands.pad_button(B::left, down != 0); break;
        case 15: hands.pad_button(B::right, down != 0); break;
        default: break;
    }
}
// The left stick (axes 0 and 1), each -1..1, y down.
WEB_EXPORT("web_pad_stick") void web_pad_stick(double x, double y) { hands.pad_stick(x, y); }
// Every gamepad went away: nothing of theirs stays held.
WEB_EXPORT("web_pads_gone") void web_pads_gone() { hands.pads_gone(); }
WEB_EXPORT("web_focus_lost") void web_focus_lost() { hands.focus_lost(); }

// The screen's pixels were lost (context loss): the next frame is drawn whatever it holds.
WEB_EXPORT("web_redraw") void web_redraw() { frame.forget(); }
