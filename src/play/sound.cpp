#include "sound.h"

#include "../platform/mm.h"
#include "../shell/embedded.h"

const int sound_volume[sound_count + 1] = {0, 50, 60, 60, 40, 8, 100, 50, 45};

std::uint8_t sound_on = 0;

namespace {
// The music starts once per run; a frame counter that wrapped around after
// years of running could otherwise start it again.
bool music_started = false;
}  // namespace

void register_sounds() {
    for (int id = 1; id <= sound_count; ++id) {
        EmbeddedFile f = embedded_sound(id);
        mm_load_sound(id, f.data, f.size);
    }
    for (int id = 1; id <= sound_count; ++id) mm_sound_volume(id, sound_volume[id]);
}

void music_start_step(std::int32_t frame_count) {
    if (frame_count != 35 || music_started) return;
    music_started = true;
    mm_play_sound(sound_music);
}

void music_stop_step() {
    if (sound_on == 0) mm_stop_sound(sound_music);
}

void sound_reset() {
    sound_on = 0;
    music_started = false;
}
