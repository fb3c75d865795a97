// The player's hands in the SDL layer: input arrives as events, watched as
// SDL pumps them (so that a press and release within one pass are both
// seen), and is read once per pass through the pass input, the rule every
// layer shares. Window events are handed over one per pass. Gamepads are
// SDL's game controllers, opened as they are plugged in. The window and how
// its pixels map to the screen's are handed over by system.cpp.

#include "input.h"

#include <SDL.h>

#include <vector>

#include "../mm.h"
#include "../pass_input.h"
#include "screen_mapping.h"

namespace sdl::input {
namespace {

PassInput hands;
SDL_Window* the_window = nullptr;  // null before mm_open_window and after shut-down
ScreenMapping mapping;

// Game controllers open now, and whether one came or went since the last
// poll (they are opened there, not in the middle of SDL's pumping).
std::vector<SDL_GameController*> pads;
bool pads_changed = false;

int key_number(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_RETURN: return MM_KEY_RETURN;  // not keypad Enter
        case SDL_SCANCODE_SPACE: return MM_KEY_SPACE;
        case SDL_SCANCODE_UP: return MM_KEY_UP;
        case SDL_SCANCODE_DOWN: return MM_KEY_DOWN;
        case SDL_SCANCODE_LEFT: return MM_KEY_LEFT;
        case SDL_SCANCODE_RIGHT: return MM_KEY_RIGHT;
        default: return 0;
    }
}

void pad_button(Uint8 button, bool down) {
    using B = PassInput::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: hands.pad_button(B::south, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: hands.pad_button(B::up, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: hands.pad_button(B::down, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: hands.pad_button(B::left, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: hands.pad_button(B::right, down); break;
        default: break;
    }
}

// The left stick as the pass input reads it, -1..1 on each axis.
void pad_stick(SDL_GameController* pad) {
    auto axis = [pad](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad, a) / 32767.0; };
    hands.pad_stick(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY));
}

// Called by SDL for every event as it is pumped, before the layer flushes
// the queue: the only place that sees a press and its release when both
// arrive between two samples. Runs on the game's thread (input events come
// from SDL_PumpEvents). Positions are mapped from the window's pixels to
// the screen's (ScreenMapping::to_screen).
int SDLCALL watch_input(void*, SDL_Event* ev) {
    switch (ev->type) {
        case SDL_MOUSEMOTION: {
            const SDL_Point at = mapping.to_screen(ev->motion.x, ev->motion.y);
            hands.pointer_moved(at.x, at.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_Point at = mapping.to_screen(ev->button.x, ev->button.y);
            hands.pointer_moved(at.x, at.y);
            if (ev->button.button == SDL_BUTTON_LEFT) hands.left_button(ev->type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's own key repeat is not passed on: the pass input
            // repeats the arrows itself.
            if (const int key = key_number(ev->key.keysym.scancode); key && !ev->key.repeat)
                hands.key(key, ev->type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pad_button(ev->cbutton.button, ev->type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (ev->caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || ev->caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(ev->caxis.which)) pad_stick(pad);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            pads_changed = true;
            break;
        case SDL_WINDOWEVENT:
            if (ev->window.event == SDL_WINDOWEVENT_FOCUS_LOST) hands.focus_lost();
            // The pointer left the window (SDL reports its way back in
            // as a move, always).
            if (ev->window.event == SDL_WINDOWEVENT_LEAVE) hands.pointer_away();
            break;
        default:
            break;
    }
    return 1;
}

void close_pads() {
    for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
    pads.clear();
}

// Every game controller plugged in now, opened afresh; whatever the ones
// before held is let go.
void open_pads() {
    pads_changed = false;
    close_pads();
    hands.pads_gone();
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads.push_back(pad);
}

bool has_focus() { return the_window && (SDL_GetWindowFlags(the_window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

}  // namespace

void use_window(SDL_Window* window, const ScreenMapping& to) {
    the_window = window;
    mapping = to;
    hands.set_screen(to.screen_w, to.screen_h);
}

void watch() {
    // Gamepads are welcome but not needed: without SDL's game controllers
    // the game plays on with mouse and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) pads_changed = true;
    SDL_AddEventWatch(watch_input, nullptr);
}

void unwatch() {
    SDL_DelEventWatch(watch_input, nullptr);
    close_pads();
    the_window = nullptr;
}

int next_event() {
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

}  // namespace sdl::input

using namespace sdl::input;

void mm_poll_mouse() {
    SDL_PumpEvents();  // the watch sees every event up to now
    hands.poll_pointer(has_focus());
}

int mm_mouse_x() { return hands.pointer().x; }
int mm_mouse_y() { return hands.pointer().y; }
int mm_mouse_button(int button) { return hands.button(button); }
int mm_pointer_kind() { return hands.pointer().kind; }

void mm_place_mouse(int x, int y) {
    const PassInput::Pointer at = hands.place(x, y);
    if (!the_window) return;
    const SDL_Point w = mapping.to_window(at.x, at.y);
    SDL_WarpMouseInWindow(the_window, w.x, w.y);
}

void mm_poll_keyboard() {
    SDL_PumpEvents();
    if (pads_changed) open_pads();
    hands.poll_keys(has_focus());
}

int mm_key_released(int key) { return hands.key_released(key); }
int mm_key_down(int key) { return hands.key_down(key); }
int mm_key_pressed(int key) { return hands.key_pressed(key); }
