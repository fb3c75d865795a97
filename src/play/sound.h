// Sound ids, their volumes, the sound switch and the life of the music.
#pragma once

#include <cstdint>

enum SoundId : int {
    sound_rotate = 1,   // a pivot click starts a move
    sound_shuffle = 2,  // the shuffle button acts
    sound_restart = 3,  // the restart button acts
    sound_tick = 4,     // next field, differences, level
    sound_random = 5,   // the random button acts
    sound_click = 6,    // close and sound buttons, whatever sound_on says
    sound_solved = 7,   // the board is solved
    sound_music = 8,    // played once, from the 36th pass
};
constexpr int sound_count = 8;

// Volume of each sound id on the 0..100 scale (index 0 unused).
extern const int sound_volume[sound_count + 1];

extern std::uint8_t sound_on;  // 1 on, 0 off; toggled by the sound button

// Registers the eight sounds from the embedded data and sets the volumes.
void register_sounds();

// Head of each pass: starts the music in the 36th pass, once in a run.
void music_start_step(std::int32_t frame_count);
// After input: while sound is off the music is stopped (and never resumes).
void music_stop_step();

void sound_reset();
