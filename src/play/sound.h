// The sound switch, the volumes, and the life of the music.
//
// Which sound plays when: rotate (a pivot click starts a move), shuffle,
// restart, random (those buttons act), tick (next field, differences,
// level), click (close and sound buttons, whatever the switch says), solved
// (the board is solved), music (once, from the 36th pass).
#pragma once

#include <cstdint>

struct Sounds {
    bool sound_on = false;       // toggled by the sound button
    bool music_started = false;  // the music starts once per run
};

extern Sounds sounds;

// Volume of a sound id on the 0..100 scale.
int sound_volume(int id);

// Start-up: registers every sound from the embedded data, then the volumes.
void register_sounds();

// Plays `id` when the sound is on.
void play_if_on(int id);

// Head of each pass: starts the music in the 36th pass (pass number 35,
// counting from 0), once in a run.
void music_start_step(std::int32_t pass_count);
// After input: while sound is off the music is stopped (and never resumes).
void music_stop_step();
