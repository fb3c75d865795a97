// The player's hands in the SDL layer (input.cpp): SDL's events (mouse,
// keys, game controllers) feed the pass input (../pass_input.h) as they are
// pumped, and the game polls it. Defines mm_poll_mouse, mm_mouse_x,
// mm_mouse_y, mm_mouse_button, mm_pointer_kind, mm_place_mouse,
// mm_poll_keyboard, mm_key_released, mm_key_down and mm_key_pressed.
#pragma once

#include <SDL.h>

#include "screen_mapping.h"

namespace sdl::input {

// mm_open_window, and again in mm_open_screen: the window whose focus and pointer these are, and its mapping
void use_window(SDL_Window* window, const ScreenMapping& mapping);
void watch();      // mm_open_screen, after the renderer's own watch: events as SDL pumps them; game controllers
int next_event();  // mm_next_event, after the pump and the sound's look: at most one window event, the rest dropped
void unwatch();    // mm_shutdown: no more events; the game controllers closed; no window

}  // namespace sdl::input
