// The player's hands in the SDL layer: input arrives as events, watched as
// SDL pumps them (so that a press and release within one pass are both
// seen), and is read once per pass through the pass input, the rule every
// layer shares. Window events are handed over one per pass.

#include "input.h"

#include <SDL.h>

#include "../mm.h"
#include "../pass_input.h"
#include "sound.h"
#include "video.h"

namespace sdl::input {
namespace {

PassInput hands;

// Called by SDL for every event as it is pumped, before the layer flushes
// the queue: the only place that sees a press and its release when both
// arrive between two samples. Runs on the game's thread (input events come
// from SDL_PumpEvents). Positions are screen pixels: the renderer's own
// watch has already mapped the window's pixels to the screen.
int SDLCALL watch_input(void*, SDL_Event* ev) {
    switch (ev->type) {
        case SDL_MOUSEMOTION:
            hands.pointer_moved(ev->motion.x, ev->motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            hands.pointer_moved(ev->button.x, ev->button.y);
            if (ev->button.button == SDL_BUTTON_LEFT) hands.left_button(ev->type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (ev->key.keysym.scancode == SDL_SCANCODE_RETURN)  // not keypad Enter
                hands.return_key(ev->type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (ev->window.event == SDL_WINDOWEVENT_FOCUS_LOST) hands.focus_lost();
            break;
        default:
            break;
    }
    return 1;
}

}  // namespace

void set_screen(int width, int height) { hands.set_screen(width, height); }
void watch() { SDL_AddEventWatch(watch_input, nullptr); }
void unwatch() { SDL_DelEventWatch(watch_input, nullptr); }

}  // namespace sdl::input

using sdl::input::hands;

int mm_next_event() {
    SDL_PumpEvents();
    sdl::sound::notice_lost();
    // Mouse and keyboard are sampled, not queued: drop their events (and
    // every other non-window event) so that nothing can stand in line
    // before a close request.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_LASTEVENT);
    SDL_Event ev;
    // Window-kind events only, oldest first.
    if (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_QUIT, SDL_SYSWMEVENT) < 1) return MM_EVENT_NONE;
    if (ev.type == SDL_QUIT) return MM_EVENT_CLOSE;
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE) return MM_EVENT_CLOSE;
    return MM_EVENT_OTHER;
}

void mm_poll_mouse() {
    SDL_PumpEvents();  // the watch sees every event up to now
    hands.poll_pointer(sdl::video::has_focus());
}

int mm_mouse_x() { return hands.pointer().x; }
int mm_mouse_y() { return hands.pointer().y; }
int mm_mouse_button(int button) { return hands.button(button); }

void mm_place_mouse(int x, int y) {
    const PassInput::Pointer at = hands.place(x, y);
    SDL_Window* window = sdl::video::window();
    SDL_Renderer* renderer = sdl::video::renderer();
    if (!window) return;
    int wx = at.x, wy = at.y;
    if (renderer) SDL_RenderLogicalToWindow(renderer, static_cast<float>(at.x), static_cast<float>(at.y), &wx, &wy);
    SDL_WarpMouseInWindow(window, wx, wy);
}

void mm_poll_keyboard() {
    SDL_PumpEvents();
    hands.poll_keys(sdl::video::has_focus());
}

int mm_key_released(int key) { return hands.key_released(key); }
