// The player's hands in the SDL layer (input.cpp): SDL's events (mouse,
// keys, game controllers) feed the pass input (../pass_input.h) as they are
// pumped, and the game polls it. Defines mm_next_event, mm_poll_mouse,
// mm_mouse_x, mm_mouse_y, mm_mouse_button, mm_pointer_kind, mm_place_mouse,
// mm_poll_keyboard, mm_key_released, mm_key_down and mm_key_pressed.
#pragma once

namespace sdl::input {

void set_screen(int width, int height);  // mm_open_window: the screen the pointer is kept on
void watch();                            // mm_open_screen, after the renderer's own watch: events as SDL pumps them; game controllers
void unwatch();                          // mm_shutdown: no more events; the game controllers closed

}  // namespace sdl::input
