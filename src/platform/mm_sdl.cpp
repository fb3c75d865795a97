// The multimedia layer on SDL2 and SDL2_mixer. The only file that includes SDL.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <random>
#include <thread>

#include "decode.h"
#include "key_memory.h"
#include "mm.h"

namespace {

using Clock = std::chrono::steady_clock;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
int screen_w = 1024;
int screen_h = 719;

struct Sprite {
    SDL_Texture* texture = nullptr;
    const unsigned char* png = nullptr;  // embedded data, kept for copies
    std::size_t png_size = 0;
    int width = 0;   // drawn size (changed by zoom)
    int height = 0;
};
std::map<int, Sprite> sprites;

bool audio_open = false;
SDL_AudioSpec mix_spec{};
std::map<int, Mix_Chunk*> sounds;
constexpr int sound_channels = 32;  // sound id n plays on mixer channel n
constexpr int mixer_buffer_frames = 512;  // about 12 ms: clicks answer at once
// A sound started this shortly before shut-down (the close button's click)
// is given the time to pass through the mixer before the device closes.
constexpr auto shutdown_grace = std::chrono::milliseconds(120);
Clock::time_point last_sound_start{};

// Presenting: one pass per display refresh. Where vsync is ignored (software
// renderer, Xvfb, some drivers) the layer paces itself with absolute
// deadlines, so the loop never drifts and never burns a core.
Clock::duration refresh_period = std::chrono::microseconds(16667);
bool self_paced = false;
int quick_presents = 0;
Clock::time_point last_present{};
Clock::time_point next_deadline{};

int sampled_x = 0;
int sampled_y = 0;
Uint32 sampled_buttons = 0;
Uint8 key_sample[SDL_NUM_SCANCODES] = {};
KeyReleaseMemory key_memory[SDL_NUM_SCANCODES];

std::mt19937& random_engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

bool has_focus() {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

SDL_Texture* texture_from_png(const unsigned char* png, std::size_t size, int& w, int& h) {
    DecodedImage img;
    if (!renderer || !decode_png(png, size, img)) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       img.width, img.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    w = img.width;
    h = img.height;
    return t;
}

void forget_sprite(int id) {
    auto it = sprites.find(id);
    if (it == sprites.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    sprites.erase(it);
}

bool is_set(const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
}

// SDL falls back to drivers that draw into memory when there is no
// display; a game nobody can see or close is no use, so unless one was
// asked for by name, they count as no display.
bool windowless_fallback() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && !is_set("SDL_VIDEODRIVER") &&
           (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// Starts SDL's video. An X server that is there but busy (another client
// opening and closing connections quickly) now and then refuses a
// connection, and SDL then reports X11 as not available or falls back to a
// windowless driver; with DISPLAY set that is worth a few more tries over
// a second before the game gives up, naming what SDL reported.
constexpr auto display_patience = std::chrono::seconds(1);
constexpr auto display_retry_step = std::chrono::milliseconds(50);

bool open_video() {
    const Clock::time_point give_up = Clock::now() + display_patience;
    for (;;) {
        std::string why;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            why = SDL_GetError();
            SDL_Quit();  // whatever part of SDL did start, for a clean next try
        } else if (windowless_fallback()) {
            why = std::string("SDL found no display and fell back to its '") + SDL_GetCurrentVideoDriver() +
                  "' driver";
            SDL_Quit();
        } else {
            return true;
        }
        if (!is_set("DISPLAY") || Clock::now() >= give_up) {
            if (is_set("DISPLAY"))
                std::fprintf(stderr, "quarvel: cannot open a window on display %s: %s\n", SDL_getenv("DISPLAY"),
                             why.c_str());
            else
                std::fprintf(stderr, "quarvel: cannot open a window: no display found (is DISPLAY set?): %s\n",
                             why.c_str());
            return false;
        }
        std::this_thread::sleep_for(display_retry_step);
    }
}

// Lets go of every sound and the mixer.
void close_sound() {
    if (!audio_open) return;
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : sounds) Mix_FreeChunk(chunk);
    sounds.clear();
    Mix_CloseAudio();
    audio_open = false;
}

// A sound device can go away while the game runs (unplugged, its server
// ended, a write that failed). SDL then says so with an event; the game
// lets go of the dead device and plays on silently.
void notice_lost_sound_device() {
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_AUDIODEVICEREMOVED, SDL_AUDIODEVICEREMOVED) > 0) {
        if (ev.adevice.iscapture || !audio_open) continue;
        std::fprintf(stderr, "quarvel: the sound device went away; playing on without sound\n");
        close_sound();
    }
}

// Scan codes of the game's key numbers.
SDL_Scancode scancode_of(int key) {
    switch (key) {
        case MM_KEY_RETURN: return SDL_SCANCODE_RETURN;  // not SDL_SCANCODE_KP_ENTER
        default: return SDL_SCANCODE_UNKNOWN;
    }
}

}  // namespace

bool mm_open_window(int width, int height, const char* title, const unsigned char* icon_png,
                    std::size_t icon_size) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
#ifdef __linux__
    // Without X11 or Wayland there is no desktop to open a window on; say
    // so in one line before any display library prints its own complaints.
    auto unset = [](const char* name) {
        const char* v = SDL_getenv(name);
        return !v || !*v;
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "quarvel: cannot open a window: no display found (is DISPLAY set?)\n");
        return false;
    }
#endif
    if (!open_video()) return false;
    screen_w = width;
    screen_h = height;
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "quarvel: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    DecodedImage icon;
    if (icon_png && decode_png(icon_png, icon_size, icon)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            SDL_SetWindowIcon(window, s);
            SDL_FreeSurface(s);
        }
    }
    SDL_RaiseWindow(window);

    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        refresh_period = std::chrono::microseconds(1000000 / mode.refresh_rate);

    // Sound is optional: without a device the game runs silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, mixer_buffer_frames) == 0) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        mix_spec.freq = freq;
        mix_spec.format = format;
        mix_spec.channels = static_cast<Uint8>(channels);
        Mix_AllocateChannels(sound_channels);
        audio_open = true;
    }
    return true;
}

void mm_window_on_top() {
    if (window) SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
}

void mm_open_screen(int width, int height) {
    if (!window) return;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return;
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_RenderSetIntegerScale(renderer, SDL_FALSE);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowGrab(window, SDL_TRUE);  // SDL lets go while the window has no focus
    last_present = Clock::now();
}

int mm_next_event() {
    SDL_PumpEvents();
    notice_lost_sound_device();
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

void mm_clear_screen(std::uint32_t colour) {
    if (!renderer) return;
    SDL_SetRenderDrawColor(renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 255);
    SDL_RenderClear(renderer);
}

void mm_flip() {
    if (!renderer) return;
    SDL_RenderPresent(renderer);
    Clock::time_point now = Clock::now();
    if (!self_paced) {
        // A present that returns well before a refresh period has passed
        // means vsync is not holding us; ten in a row decide it for good.
        quick_presents = (now - last_present < refresh_period / 2) ? quick_presents + 1 : 0;
        if (quick_presents >= 10) {
            self_paced = true;
            next_deadline = now;
        }
    }
    if (self_paced) {
        next_deadline += refresh_period;
        if (next_deadline < now - refresh_period) next_deadline = now;  // fell far behind: start anew
        std::this_thread::sleep_until(next_deadline);
        now = Clock::now();
    }
    last_present = now;
}

void mm_load_sprite(int id, const unsigned char* png, std::size_t size) {
    forget_sprite(id);
    Sprite s;
    s.texture = texture_from_png(png, size, s.width, s.height);
    if (!s.texture) return;
    s.png = png;
    s.png_size = size;
    sprites[id] = s;
}

void mm_copy_sprite(int source, int id) {
    auto it = sprites.find(source);
    if (it == sprites.end() || source == id) return;
    mm_load_sprite(id, it->second.png, it->second.png_size);  // own texture: independent
}

void mm_zoom_sprite(int id, int width, int height) {
    auto it = sprites.find(id);
    if (it == sprites.end() || width <= 0 || height <= 0) return;
    it->second.width = width;
    it->second.height = height;
}

void mm_draw_sprite(int id, int x, int y, int intensity) {
    auto it = sprites.find(id);
    if (it == sprites.end() || !renderer) return;
    Uint8 alpha = static_cast<Uint8>(std::clamp(intensity, 0, 255));
    if (alpha == 0) return;
    SDL_SetTextureAlphaMod(it->second.texture, alpha);
    SDL_Rect dst{x, y, it->second.width, it->second.height};
    SDL_RenderCopy(renderer, it->second.texture, nullptr, &dst);  // clipped by the renderer
}

void mm_load_sound(int id, const unsigned char* data, std::size_t size) {
    if (!audio_open || id < 0 || id >= sound_channels) return;
    DecodedSound snd;
    if (!decode_sound(data, size, snd)) return;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(snd.channels), snd.rate, mix_spec.format,
                          mix_spec.channels, mix_spec.freq) < 0)
        return;
    cvt.len = static_cast<int>(snd.samples.size() * sizeof(std::int16_t));
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(cvt.len) * cvt.len_mult));
    if (!cvt.buf) return;
    std::memcpy(cvt.buf, snd.samples.data(), static_cast<std::size_t>(cvt.len));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return;
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(cvt.buf);
        return;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    chunk->abuf = cvt.buf;
    chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    chunk->volume = MIX_MAX_VOLUME;
    if (sounds.count(id)) {
        Mix_HaltChannel(id);
        Mix_FreeChunk(sounds[id]);
    }
    sounds[id] = chunk;
}

void mm_play_sound(int id) {
    auto it = sounds.find(id);
    if (it == sounds.end()) return;
    Mix_PlayChannel(id, it->second, 0);  // on its own channel: a replay restarts it
    last_sound_start = Clock::now();
}

void mm_stop_sound(int id) {
    if (sounds.count(id)) Mix_HaltChannel(id);
}

void mm_sound_volume(int id, int volume) {
    auto it = sounds.find(id);
    if (it == sounds.end()) return;
    volume = std::clamp(volume, 0, 100);
    Mix_VolumeChunk(it->second, (volume * MIX_MAX_VOLUME + 50) / 100);
}

void mm_poll_mouse() {
    SDL_PumpEvents();
    if (!window || !has_focus()) {
        // Without the focus the position holds. The button does not: a
        // press held while the player switched away would otherwise go on
        // turning tiles and pressing buttons until the window came back.
        sampled_buttons = 0;
        return;
    }
    int wx = 0, wy = 0;
    sampled_buttons = SDL_GetMouseState(&wx, &wy);
    float lx = static_cast<float>(wx), ly = static_cast<float>(wy);
    if (renderer) SDL_RenderWindowToLogical(renderer, wx, wy, &lx, &ly);
    sampled_x = std::clamp(static_cast<int>(lx), 0, screen_w - 1);
    sampled_y = std::clamp(static_cast<int>(ly), 0, screen_h - 1);
}

int mm_mouse_x() { return sampled_x; }
int mm_mouse_y() { return sampled_y; }

int mm_mouse_button(int button) {
    if (button < 1 || button > 5) return 0;
    return (sampled_buttons & SDL_BUTTON(button)) ? 1 : 0;
}

void mm_place_mouse(int x, int y) {
    sampled_x = std::clamp(x, 0, screen_w - 1);
    sampled_y = std::clamp(y, 0, screen_h - 1);
    if (!window) return;
    int wx = sampled_x, wy = sampled_y;
    if (renderer) SDL_RenderLogicalToWindow(renderer, static_cast<float>(sampled_x),
                                            static_cast<float>(sampled_y), &wx, &wy);
    SDL_WarpMouseInWindow(window, wx, wy);
}

void mm_poll_keyboard() {
    SDL_PumpEvents();
    if (!window || !has_focus()) return;
    int n = 0;
    const Uint8* state = SDL_GetKeyboardState(&n);
    std::memcpy(key_sample, state, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof key_sample));
}

int mm_key_released(int key) {
    SDL_Scancode sc = scancode_of(key);
    if (sc == SDL_SCANCODE_UNKNOWN) return 0;
    return key_memory[sc].ask(key_sample[sc] != 0);
}

void mm_delay(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int mm_random(int max, int min) {
    if (max < min) std::swap(max, min);
    return std::uniform_int_distribution<int>(min, max)(random_engine());
}

void mm_shutdown() {
    if (audio_open) std::this_thread::sleep_until(last_sound_start + shutdown_grace);
    close_sound();
    for (auto& [id, s] : sprites)
        if (s.texture) SDL_DestroyTexture(s.texture);
    sprites.clear();
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window) {
        SDL_SetWindowGrab(window, SDL_FALSE);
        SDL_DestroyWindow(window);
    }
    window = nullptr;
    SDL_Quit();
}
