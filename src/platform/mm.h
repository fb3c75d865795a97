// The multimedia layer: the only way the game reaches the window, the
// screen, images, sounds, input, time and chance. Game code never includes
// SDL or anything of the browser.
//
// Three implementations stand behind this header:
//   - sdl/ (SDL2 and SDL2_mixer, the desktop game), by service: video.cpp
//     (window, screen, presenting), sprites.cpp, sound.cpp, input.cpp
//     (events and polls), none calling another; system.cpp hands over what
//     they share and holds the operations that span them (opening, the
//     flip, shut-down), sleep and chance;
//   - web/mm_web.cpp (a WebAssembly module), whose page script host.js
//     decodes, draws, plays and drives the passes from the display's ticks;
//   - tests/recording_layer.cpp, which takes scripted input pass by pass and
//     records every call, for the scenario tests.
// All three share the platform-free rules beside this header: the player's
// input per pass (pass_input.h), the ranges of intensity, volume and chance
// (value_ranges.h), a frame that need not be drawn again (frame_memory.h)
// and the pace of 60 passes a second (pass_pacer.h).
//
// Everything is called from the game's one thread. Ids are chosen by the game.
#pragma once

#include <cstddef>
#include <cstdint>

// Window events handed over by mm_next_event.
enum : int {
    MM_EVENT_NONE = 0,
    MM_EVENT_CLOSE = 1,  // close box, system menu or close shortcut
    MM_EVENT_OTHER = 2,  // any other window event; the game ignores it
};

// Key numbers (the classic PC scan codes).
enum : int {
    // The main Return key, not keypad Enter. Space and a gamepad's south
    // button (A, cross) are Return to the game: it reads them as one key.
    MM_KEY_RETURN = 28,
    MM_KEY_SPACE = 57,
    // The arrow keys; a gamepad's D-pad and left stick are the same keys.
    MM_KEY_UP = 72,
    MM_KEY_LEFT = 75,
    MM_KEY_RIGHT = 77,
    MM_KEY_DOWN = 80,
};

// Start-up: opens the window (client area width x height, the given title and
// icon PNG, its frame centred on the desktop's usable area, not resizable;
// on a high-DPI desktop that many times larger). It is shown and active from mm_open_screen on. Returns false,
// after printing one line on stderr, when no window can be had (no display).
// Browser: the page is the window (its title and icon are the page's); true.
// Recording: true, unless the test asked for the failure.
bool mm_open_window(int width, int height, const char* title,
                    const unsigned char* icon_png, std::size_t icon_size);
// Start-up: keeps the window above all other windows. Browser: nothing.
void mm_window_on_top();
// Start-up: the 2D screen of width x height logical pixels covering the
// window, scaled by whole numbers, nearest-neighbour (on a desktop scaled
// by a fraction, the whole frame resampled smoothly); shows the window. The
// system pointer is hidden over it and free to leave the window.
// Browser: the page's canvas, fitted to the browser's window.
void mm_open_screen(int width, int height);

// Head of every pass: at most one pending window event, without waiting.
// Browser: always none; a page has no close box, leaving it ends everything.
// Recording: the events the test queued, one per call.
int mm_next_event();

// Start of every frame: fills the back buffer with colour 0xRRGGBB.
void mm_clear_screen(std::uint32_t colour);
// End of every frame: presents (a frame equal to the one on screen is left
// as it is); with the wait it holds, the pass lasts 1/60 s on any display.
// Browser: draws the changed parts of the frame on the canvas and returns
// at once; the page's display ticks start a pass every 1/60 s. A frame that
// draws an image not fetched yet waits for it: the pass runs on, the passes
// after it wait, and its sounds with it.
void mm_flip();

// Start-up: registers a PNG image from memory at its own size, alpha kept.
// Browser: the data is not used; the page fetches the id's file of the
// site (assets.json) when a frame first draws it, or in the background.
void mm_load_sprite(int id, const unsigned char* png, std::size_t size);
// Start-up: registers an independent copy of sprite `source` as `id`.
void mm_copy_sprite(int source, int id);
// Start-up: later draws of `id` use width x height, nearest-neighbour.
void mm_zoom_sprite(int id, int width, int height);
// Composition: top-left pixel at (x, y), clipped, blended with
// alpha * intensity / 255, the intensity kept to 0..255 (0 draws nothing).
// An unregistered id draws nothing.
void mm_draw_sprite(int id, int x, int y, int intensity = 255);

// Start-up: registers a WAV (length read from its own header, bounded by
// `size`) or Ogg Vorbis sound from memory, decoded whole. Browser: as
// mm_load_sprite, from the site's file.
void mm_load_sound(int id, const unsigned char* data, std::size_t size);
// Plays once from the start; restarts it if it is still playing. Browser:
// a sound not fetched yet holds the passes after this one until it has
// come, except the music, which starts when it comes.
void mm_play_sound(int id);
// Stops and rewinds; harmless when silent.
void mm_stop_sound(int id);
// Volume 0..100 (kept to that), the linear amplitude factor v / 100 from then on.
void mm_sound_volume(int id, int volume);

// After every flip: samples the mouse. A press and release between two
// samples read as one sample down; a press that came with a move reads as
// the move first. Without the focus the position holds and the buttons read
// as up (browser: the focus is the page's). Recording: the test's scripted
// hands, handed over as events at each poll.
void mm_poll_mouse();
int mm_mouse_x();  // 0..1023, screen pixels
int mm_mouse_y();  // 0..718
// 1 while the button (1 = left) was down at the last sample, else 0.
int mm_mouse_button(int button);
// What the pointer was at the last sample: a mouse or pen (its image is
// drawn), a finger touching the screen (no image), or pointing at nothing
// (a finger lifted, or the mouse away from the window: no pivot, no
// highlight, no image; its position holds where it was).
enum : int { MM_POINTER_MOUSE = 0, MM_POINTER_FINGER = 1, MM_POINTER_LIFTED = 2 };
int mm_pointer_kind();
// Moves the pointer (and the sample) to (x, y), kept on the screen: at
// start-up, and where the keyboard takes the pointer; from then on it is a
// mouse's pointer, drawn. The desktop moves the system pointer there too;
// the pointer events that the move itself causes (within a pixel of the
// place) are not taken for the player's. Browser: the system pointer stays;
// the game's sample moves.
void mm_place_mouse(int x, int y);

// After every flip: samples all keys (only with focus).
void mm_poll_keyboard();
// 1 when `key` is up in the last sample and an earlier call of this
// operation for that key found it down, else 0. Only this call changes that
// memory.
int mm_key_released(int key);
// 1 while `key` was down at the last sample, else 0.
int mm_key_down(int key);
// An arrow key: how often it went down since the sample before, or 1 when
// it has been held so long that it repeats (after 24 passes, then every 6),
// else 0.
int mm_key_pressed(int key);

// Click handlers: sleeps ms milliseconds (1 ms resolution). Browser: the
// pass runs on to its end and the next pass is held back by that long, so
// the player sees and hears the same order (the click's sound, the pause,
// the frame with the move). Recording: recorded, no sleep.
void mm_delay(int ms);
// A uniform integer from min to max inclusive (either order of the bounds);
// seeds itself on first use. Recording: the values the test scripted, then
// a generator the test seeds (1 unless told).
int mm_random(int max, int min);

// The game kept on the device between visits (the game decides what the
// bytes say and whether they are valid). Desktop: nothing is kept.
// End of a pass that changed the game as it will come to rest (a button
// acted, a move started): these bytes are kept in place of any before.
// Browser: one record in the page's IndexedDB, written to disk at once.
// Recording: recorded.
void mm_keep_game(const std::uint8_t* data, std::size_t size);
// Start-up, before the first pass: copies the kept bytes, up to `capacity`,
// into `data` and returns how many there are (0: none kept).
// Recording: what the test handed over.
std::size_t mm_kept_game(std::uint8_t* data, std::size_t capacity);
// The close button (`why` null): the player ended the game, nothing stays
// kept. Or the kept bytes were refused at start-up: `why` says why, and
// the layer says so in one line (browser: the console) and forgets them.
void mm_forget_game(const char* why);

// Shut-down: releases every texture, sound, the mixer, screen and window.
// Browser: sounds stop and the page shows its end screen.
void mm_shutdown();
