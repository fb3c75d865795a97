// The sound service of the SDL layer, on SDL2_mixer. Sounds are registered
// at start-up but decoded (the music takes longest) on a thread of their
// own that starts once the first frame is on screen, so the window shows
// the game sooner. They are installed in the order they were registered; a
// sound played before it is ready is waited for.

#include "sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <thread>
#include <vector>

#include "../decode.h"
#include "../mm.h"
#include "../value_ranges.h"
#include "savings.h"

namespace sdl::sound {
namespace {

using Clock = std::chrono::steady_clock;

bool audio_open = false;
SDL_AudioSpec mix_spec{};
std::map<int, Mix_Chunk*> sounds;
constexpr int sound_channels = 32;        // sound id n plays on mixer channel n
constexpr int mixer_buffer_frames = 512;  // about 12 ms: clicks answer at once
// A sound started this shortly before shut-down (the close button's click)
// is given the time to pass through the mixer before the device closes.
constexpr auto shutdown_grace = std::chrono::milliseconds(120);
Clock::time_point last_sound_start{};

struct SoundToLoad {
    int id;
    const unsigned char* data;
    std::size_t size;
    Mix_Chunk* chunk;  // made by the loading thread; null when the data is bad
};
std::vector<SoundToLoad> sounds_to_load;
std::future<void> sounds_loading;
std::map<int, int> volumes_waiting;  // volumes set before their sound was installed

// Any thread: decoded whole and converted to the mixer's format.
Mix_Chunk* make_chunk(const unsigned char* data, std::size_t size) {
    DecodedSound snd;
    if (!decode_sound(data, size, snd)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(snd.channels), snd.rate, mix_spec.format,
                          mix_spec.channels, mix_spec.freq) < 0)
        return nullptr;
    cvt.len = static_cast<int>(snd.samples.size() * sizeof(std::int16_t));
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(cvt.len) * cvt.len_mult));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, snd.samples.data(), static_cast<std::size_t>(cvt.len));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    chunk->abuf = cvt.buf;
    chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

bool sound_waiting(int id) {
    return std::any_of(sounds_to_load.begin(), sounds_to_load.end(),
                       [id](const SoundToLoad& s) { return s.id == id; });
}

void make_chunks() {
    for (SoundToLoad& s : sounds_to_load) s.chunk = make_chunk(s.data, s.size);
}

// Waits for the sounds registered so far and installs them, in order.
void install_sounds() {
    if (sounds_to_load.empty()) return;
    if (sounds_loading.valid()) {
        sounds_loading.get();
    } else {
        make_chunks();
    }
    for (SoundToLoad& s : sounds_to_load) {
        if (!s.chunk) continue;
        if (sounds.count(s.id)) {
            Mix_HaltChannel(s.id);
            Mix_FreeChunk(sounds[s.id]);
        }
        sounds[s.id] = s.chunk;
        if (auto v = volumes_waiting.find(s.id); v != volumes_waiting.end())
            Mix_VolumeChunk(s.chunk, scale_volume(v->second, MIX_MAX_VOLUME));
    }
    sounds_to_load.clear();
    volumes_waiting.clear();
}

// Lets go of every sound and the mixer.
void close_device() {
    if (!audio_open) return;
    install_sounds();  // a decode still running finishes first, then all go
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : sounds) Mix_FreeChunk(chunk);
    sounds.clear();
    Mix_CloseAudio();
    audio_open = false;
}

}  // namespace

void open() {
    // Sound is optional: without a device the game runs silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, mixer_buffer_frames) != 0)
        return;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    mix_spec.freq = freq;
    mix_spec.format = format;
    mix_spec.channels = static_cast<Uint8>(channels);
    Mix_AllocateChannels(sound_channels);
    audio_open = true;
}

void after_flip() {
    if (sounds_to_load.empty()) return;
    if (!sounds_loading.valid()) {
        sounds_loading = std::async(std::launch::async, make_chunks);
        return;
    }
    if (sounds_loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) install_sounds();
}

// A sound device can go away while the game runs (unplugged, its server
// ended, a write that failed). SDL then says so with an event; the game
// lets go of the dead device and plays on silently.
void notice_lost() {
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_AUDIODEVICEREMOVED, SDL_AUDIODEVICEREMOVED) > 0) {
        if (ev.adevice.iscapture || !audio_open) continue;
        std::fprintf(stderr, "quarvel: the sound device went away; playing on without sound\n");
        close_device();
    }
}

void close() {
    if (audio_open) {
        install_sounds();
        std::this_thread::sleep_until(last_sound_start + shutdown_grace);
    }
    close_device();
}

}  // namespace sdl::sound

using namespace sdl::sound;

void mm_load_sound(int id, const unsigned char* data, std::size_t size) {
    if (!audio_open || id < 0 || id >= sound_channels) return;
    if (sounds_loading.valid()) install_sounds();  // one batch at a time
    sounds_to_load.push_back({id, data, size, nullptr});
    if (!sdl::measuring().savings.sounds) install_sounds();
}

void mm_play_sound(int id) {
    if (sound_waiting(id)) install_sounds();  // not decoded yet: wait for it
    auto it = sounds.find(id);
    if (it == sounds.end()) return;
    Mix_PlayChannel(id, it->second, 0);  // on its own channel: a replay restarts it
    last_sound_start = Clock::now();
}

void mm_stop_sound(int id) {
    if (sound_waiting(id)) return;  // never played yet
    if (sounds.count(id)) Mix_HaltChannel(id);
}

void mm_sound_volume(int id, int volume) {
    if (sound_waiting(id)) {
        volumes_waiting[id] = volume;  // set when it is installed
        return;
    }
    auto it = sounds.find(id);
    if (it == sounds.end()) return;
    Mix_VolumeChunk(it->second, scale_volume(volume, MIX_MAX_VOLUME));
}
