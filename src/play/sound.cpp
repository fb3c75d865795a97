/*
 * Registers the sounds from one table and gates effects by the sound switch, while the music is
 * started and stopped by steps run each pass.
 */
#include "sound.h"

#include "../platform/mm.h"
#include "../shell/embedded.h"
#include "asset_ids.h"

Sounds sounds;

namespace {

struct Volume {
    int id;
    int volume;
};

// Every sound in the order it is registered, with its volume.
constexpr Volume volumes[] = {
    {sound::rotate, 50}, {sound::shuffle, 60}, {sound::restart, 60}, {sound::tick, 40},
    {sound::random, 8},  {sound::click, 100},  {sound::solved, 50},  {sound::music, 45},
};

constexpr int music_pass = 35;

}  // namespace

int sound_volume(int id) {
    for (const Volume& v : volumes)
        if (v.id == id) return v.volume;
    return 0;
}

void register_sounds() {
    for (const Volume& v : volumes) {
        EmbeddedFile f = embedded_sound(v.id);
        mm_load_sound(v.id, f.data, f.size);
    }
    for (const Volume& v : volumes) mm_sound_volume(v.id, v.volume);
}

void play_if_on(int id) {
    if (sounds.sound_on) mm_play_sound(id);
}

// Starts the music whatever the switch says; with sound off, music_stop_step silences it. The flag
// stays set, so switching sound on later does not bring it back.
void music_start_step(std::int32_t pass_count) {
    if (pass_count != music_pass || sounds.music_started) return;
    sounds.music_started = true;
    mm_play_sound(sound::music);
}

void music_stop_step() {
    if (!sounds.sound_on) mm_stop_sound(sound::music);
}
