// The browser layer: mm.h for WebAssembly, with the page's scripts (host.js,
// loader.js) doing what only the browser can (fetching and decoding the
// site's image and sound files, drawing, sound, chance).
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
#include <vector>

#include "../../layout/layout.h"
#include "../../shell/game.h"
#include "../frame_memory.h"
#include "../mm.h"
#include "../pass_input.h"
#include "../pass_pacer.h"
#include "../value_ranges.h"

#define WEB_IMPORT(name) __attribute__((import_module("env"), import_name(name)))
#define WEB_EXPORT(name) extern "C" __attribute__((export_name(name)))

// The script's side: one line each on what it does.
// Registers sprite `id` (its file is the page's, from the site's asset
// list) and answers its size, (width << 16) | height; 0 for an unknown id.
WEB_IMPORT("load_sprite") std::uint32_t js_load_sprite(int id);
WEB_IMPORT("copy_sprite") void js_copy_sprite(int source, int id);
// A frame needs sprite `id`, which has not arrived: fetch it first. The
// page calls web_sprite_arrived when it can be drawn.
WEB_IMPORT("need_sprite") void js_need_sprite(int id);
// Draws the changed parts of a frame: `count` ints in `commands`, laid out
// as described at `render_commands` below.
WEB_IMPORT("render") void js_render(const std::int32_t* commands, std::size_t count);
WEB_IMPORT("load_sound") void js_load_sound(int id);
// Plays sound `id`; 0 when it has not arrived yet: it starts when it does,
// and the pass waits for it.
WEB_IMPORT("play_sound") int js_play_sound(int id);
WEB_IMPORT("stop_sound") void js_stop_sound(int id);
WEB_IMPORT("sound_volume") void js_sound_volume(int id, int volume);
WEB_IMPORT("random_u32") std::uint32_t js_random_u32();  // crypto.getRandomValues
WEB_IMPORT("has_focus") int js_has_focus();              // document.hasFocus()
WEB_IMPORT("shutdown") void js_shutdown();
// The kept game (storage.js): writes these bytes as the one kept record.
WEB_IMPORT("keep_game") void js_keep_game(const std::uint8_t* data, std::size_t size);
// Copies the bytes the page read before the start, up to `capacity`;
// answers how many there are (0: none).
WEB_IMPORT("kept_game") std::size_t js_kept_game(std::uint8_t* data, std::size_t capacity);
// Deletes the kept record; `why` (a C string, or null for the close
// button) is said on the console in one line.
WEB_IMPORT("forget_game") void js_forget_game(const char* why);

namespace {

PassInput hands;
FrameMemory frame;
int screen_w = 0, screen_h = 0;

// What the layer knows of each sprite id: its size as drawn and whether
// the page can draw it yet.
struct Sprite {
    int w = 0, h = 0;
    bool ready = false;
};
std::vector<Sprite> sprites;  // by id; grows at registration only

Sprite& sprite_of(int id) {
    if (id >= static_cast<int>(sprites.size())) sprites.resize(static_cast<std::size_t>(id) + 1);
    return sprites[static_cast<std::size_t>(id)];
}

FrameMemory::Rect rect_of(const FrameMemory::Draw& d) {
    if (d.id < 0 || d.id >= static_cast<int>(sprites.size())) return {};
    const Sprite& s = sprites[static_cast<std::size_t>(d.id)];
    return {d.x, d.y, s.w, s.h};
}

// The page's drawing orders for one frame, kept from pass to pass so that
// no pass allocates: the clear colour, the number of areas, then for each
// area x, y, w, h, the number of its draws and each draw's id, x, y, w, h,
// intensity (the draws of the frame that touch the area, in order).
std::vector<FrameMemory::Rect> areas;
std::vector<std::int32_t> render_commands;

void present() {
    frame.changed_areas(rect_of, screen_w, screen_h, areas);
    render_commands.clear();
    render_commands.push_back(static_cast<std::int32_t>(frame.colour()));
    render_commands.push_back(static_cast<std::int32_t>(areas.size()));
    for (const FrameMemory::Rect& a : areas) {
        render_commands.insert(render_commands.end(), {a.x, a.y, a.w, a.h, 0});
        const std::size_t count_at = render_commands.size() - 1;
        for (const FrameMemory::Draw& d : frame.draws()) {
            const FrameMemory::Rect r = rect_of(d);
            if (r.empty() || !r.overlaps(a)) continue;
            render_commands.insert(render_commands.end(), {d.id, d.x, d.y, r.w, r.h, d.intensity});
            ++render_commands[count_at];
        }
    }
    js_render(render_commands.data(), render_commands.size());
    frame.presented();
}

// Every sprite the frame draws has arrived; those that have not are asked
// for.
bool frame_ready() {
    bool ready = true;
    for (const FrameMemory::Draw& d : frame.draws()) {
        if (d.id < 0 || d.id >= static_cast<int>(sprites.size())) continue;
        Sprite& s = sprites[static_cast<std::size_t>(d.id)];
        if (s.ready || s.w == 0) continue;  // unregistered ids draw nothing
        js_need_sprite(d.id);
        ready = false;
    }
    return ready;
}

// A tick a quarter pass early still counts; a stall of more than a pass
// (a hidden page, a slow frame) starts the deadlines afresh.
pacing::PassSchedule schedule{pacing::pass_period / 4, pacing::pass_period};
double held_until_ms = 0;  // no pass before this (a handler's sleep)
int delay_ms = 0;          // sleeps asked for by the pass that runs
bool ended = false;
// The last pass waits for files: its frame (when `frame_held`) and its
// sounds are shown and played once they are there (web_resume).
bool waiting = false;
bool frame_held = false;

pacing::Time from_ms(double ms) { return pacing::Time{static_cast<std::int64_t>(ms * 1e6)}; }

// After a pass, or after its wait: its sleeps start now.
void hold_from(double now_ms) {
    if (delay_ms > 0) {
        held_until_ms = now_ms + delay_ms;
        schedule.restart();  // the deadlines start again after the sleep
    }
}

// The page's arrangements: 0 the landscape screen, 1 the portrait one, 2 the wide one.
const Layout& arrangement(int which) {
    return which == 1 ? portrait_layout : which == 2 ? wide_layout : landscape_layout;
}

PassInput::Source source(int touch) { return touch ? PassInput::Source::touch : PassInput::Source::mouse; }

}  // namespace

// ---- the layer

bool mm_open_window(int width, int height, const char*, const unsigned char*, std::size_t) {
    hands.set_screen(width, height);
    return true;  // the page is the window: its title and icon are in index.html
}
void mm_window_on_top() {}
void mm_open_screen(int width, int height) {
    screen_w = width;
    screen_h = height;
}

int mm_next_event() { return MM_EVENT_NONE; }  // a page has no close box; leaving it ends everything

void mm_clear_screen(std::uint32_t colour) { frame.clear(colour); }

// Only what changed is drawn; a frame equal to the one on the canvas costs
// nothing. A frame that needs a sprite not yet there waits for it, as a
// flip waits for the display: the pass runs on, the passes after it wait.
void mm_flip() {
    if (frame.unchanged()) return;  // the same frame is on screen already
    if (!frame_ready()) {
        waiting = frame_held = true;
        return;
    }
    present();
}

// The browser draws from the site's files (assets.json), not from the
// module's memory: the data given here is not used.
void mm_load_sprite(int id, const unsigned char*, std::size_t) {
    const std::uint32_t size = js_load_sprite(id);
    Sprite& s = sprite_of(id);
    s.w = static_cast<int>(size >> 16);
    s.h = static_cast<int>(size & 0xffff);
    s.ready = false;
    frame.forget();
}
void mm_copy_sprite(int source, int id) {
    const Sprite from = sprite_of(source);
    js_copy_sprite(source, id);
    sprite_of(id) = from;
    frame.forget();
}
void mm_zoom_sprite(int id, int width, int height) {
    Sprite& s = sprite_of(id);
    s.w = width;
    s.h = height;
    frame.forget();
}
void mm_draw_sprite(int id, int x, int y, int intensity) {
    intensity = clamp_intensity(intensity);
    if (intensity > 0) frame.draw(id, x, y, intensity);  // 0 draws nothing
}

void mm_load_sound(int id, const unsigned char*, std::size_t) { js_load_sound(id); }
void mm_play_sound(int id) {
    if (!js_play_sound(id)) waiting = true;
}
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

void mm_keep_game(const std::uint8_t* data, std::size_t size) { js_keep_game(data, size); }
std::size_t mm_kept_game(std::uint8_t* data, std::size_t capacity) { return js_kept_game(data, capacity); }
void mm_forget_game(const char* why) { js_forget_game(why); }

void mm_shutdown() { js_shutdown(); }

// ---- what the page calls

// A fresh run in the arrangement the page chose (0 landscape, 1 portrait, 2 wide),
// `touch_screen` when the page's main pointer is a finger (no pointer image
// before the first touch): every variable to its start, a random picture,
// everything registered (the page fetches the files as frames need them).
WEB_EXPORT("web_start") int web_start(int which, int touch_screen) {
    use_layout(arrangement(which));
    if (touch_screen) hands.start_lifted();
    reset_game_variables();
    set_start_values();
    return setup_game() ? 1 : 0;
}

// The window turned: another arrangement from the next pass on, the game
// going on where it stands.
WEB_EXPORT("web_arrangement") void web_arrangement(int which) {
    const Layout& l = arrangement(which);
    use_arrangement(l);
    hands.set_screen(l.width, l.height);
    screen_w = l.width;
    screen_h = l.height;
    // The page's screen is blank at its new size: the next frame is drawn
    // whole. A frame of the other arrangement still waiting for its files
    // is not shown at all.
    frame.forget();
    frame_held = false;
}

// Every display tick, with its timestamp in milliseconds. Returns 1 when a
// pass ran, 0 when none was due, 2 when the game has ended (after
// web_hold_ms more milliseconds the script calls web_end), 3 when the pass
// ran but waits for files: no pass runs until the page, once they are all
// there, calls web_resume at a display tick.
WEB_EXPORT("web_tick") int web_tick(double now_ms) {
    if (waiting) return 3;
    if (ended) return 2;
    if (now_ms < held_until_ms) return 0;
    if (!schedule.due(from_ms(now_ms))) return 0;
    delay_ms = 0;
    const bool goes_on = game_pass();
    if (!goes_on) ended = true;
    if (waiting) return 3;
    hold_from(now_ms);
    return ended ? 2 : 1;
}
// The files the waiting pass needed are there: its frame is drawn now (its
// sounds the page starts next), and its sleeps start from this tick.
// Returns what web_tick would have: 1, or 2 when that pass ended the game.
WEB_EXPORT("web_resume") int web_resume(double now_ms) {
    if (!waiting) return ended ? 2 : 1;
    if (frame_held && !frame_ready()) return 3;
    waiting = false;
    if (frame_held) {
        frame_held = false;
        present();
    }
    // As after a flip that took this long: the next pass one period on,
    // or after the pass's sleeps.
    if (delay_ms > 0) hold_from(now_ms);
    else schedule.start_from(from_ms(now_ms));
    return ended ? 2 : 1;
}
// The page can draw sprite `id` now. (No frame on the canvas ever drew
// it before, so what is on the canvas stays right.)
WEB_EXPORT("web_sprite_arrived") void web_sprite_arrived(int id) { sprite_of(id).ready = true; }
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
