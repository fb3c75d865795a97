// The one place of the SDL layer that coordinates its services. Video,
// sprites, sound and input never include or call one another: what one must
// have of another (the window, the renderer, how the window's pixels map to
// the screen's, the sprites' drawing, the moment a frame is shown, the
// queue's events) is handed over here, in the order the operations below
// need. The rest of the layer is here too: sleeping and chance.

#include <SDL.h>

#include <chrono>
#include <random>
#include <thread>

#include "../mm.h"
#include "../value_ranges.h"
#include "input.h"
#include "savings.h"
#include "sound.h"
#include "sprites.h"
#include "video.h"

using namespace sdl;

namespace {

std::mt19937& random_engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// What a frame's sprites look like is the sprites' business; video draws them.
video::Painter sprite_painter() {
    return {sprites::prepare, sprites::draw, sprites::area, sprites::zoomed, sprites::registered};
}

}  // namespace

bool mm_open_window(int width, int height, const char* title, const unsigned char* icon_png,
                    std::size_t icon_size) {
    if (!video::open_window(width, height, title, icon_png, icon_size)) return false;
    input::use_window(video::window(), video::mapping());
    sound::open();  // after the window: a game with no display makes no sound
    return true;
}

void mm_open_screen(int width, int height) {
    if (!video::open_screen(width, height, sprite_painter())) return;
    sprites::draw_on(video::renderer());
    // The mapping again: it now knows the renderer, and whether the frame is smooth after all.
    input::use_window(video::window(), video::mapping());
    input::watch();  // after the renderer's own watch, which maps window pixels to the screen
}

int mm_next_event() {
    SDL_PumpEvents();
    sound::notice_lost();  // before input drops every event that is not the window's
    return input::next_event();
}

void mm_flip() {
    if (!video::has_screen()) return;
    const bool presented = video::flip();
    sound::after_flip();  // once a frame is shown, the sounds decode beside the game
    if (measuring().passed) measuring().passed(presented);
}

// A sprite replaced or resized changes what the same draws show.
void mm_load_sprite(int id, const unsigned char* png, std::size_t size) {
    if (sprites::load(id, png, size)) video::forget_frame();
}

void mm_copy_sprite(int source, int id) {
    if (sprites::copy(source, id)) video::forget_frame();
}

void mm_zoom_sprite(int id, int width, int height) {
    if (sprites::zoom(id, width, height)) video::forget_frame();
}

void mm_delay(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int mm_random(int max, int min) { return RandomRange::of(max, min).pick(random_engine()); }

// The desktop game keeps nothing between runs.
void mm_keep_game(const std::uint8_t*, std::size_t) {}
std::size_t mm_kept_game(std::uint8_t*, std::size_t) { return 0; }
void mm_forget_game(const char*) {}

void mm_shutdown() {
    if (measuring().ending) measuring().ending();
    sound::close();
    sprites::release();
    input::unwatch();
    video::close();  // last: the others' window and renderer go with it
}
