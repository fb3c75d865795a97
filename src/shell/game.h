// Start-up, the frame loop and shut-down.
//
// The program's entry calls init_game, which never returns. Tests use the
// pieces instead: reset_game_variables and set_start_values give the
// start-up state, setup_game registers everything, and game_pass runs one
// pass of the loop.
#pragma once

#include <cstdint>
#include <string>

extern std::int32_t pass_count;  // passes run so far; never reset, never wraps

// The language whose images with words setup_game registers (a code of
// embedded_languages(): "en", "de", "pt_BR"...); the program's entry sets it
// before the start. Under the same ids in every language.
extern std::string language;

extern const char* const window_title;  // " Quarvel " and the version, leading blank included

// Every game variable to its zero state.
void reset_game_variables();
// The start values, a random first picture, and that picture loaded; or,
// where the device kept a valid game, that game as it was kept.
void set_start_values();
// Opens the window and screen and registers every image and sound. Returns
// false when no window can be had.
bool setup_game();
// One pass of the frame loop. Returns false when the game ends (close
// request or close button); the pass then stops where it stands.
bool game_pass();

struct Layout;
// Between passes: the screen takes another arrangement (the browser's page
// does this when its window turns). The game goes on where it stands; the
// shuffle burst and hearts in the air move to their places in the new one.
void use_arrangement(const Layout& to);
// Releases the multimedia layer.
void shutdown_game();

// The program: start-up, then run_game.
[[noreturn]] void init_game();
// Set-up, the loop, and shut-down with exit status 0 (1 without a display).
[[noreturn]] void run_game();
