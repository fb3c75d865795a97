// The multimedia layer on SDL2 and SDL2_mixer. The only file that includes SDL.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "decode.h"
#include "frame_memory.h"
#include "image_trim.h"
#include "key_memory.h"
#include "mm.h"
#ifdef QUARVEL_PASS_STATS
#include "pass_stats.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
int screen_w = 1024;
int screen_h = 719;

// A sprite is registered at start-up but decoded only when a frame first
// draws it: the first frame needs a third of the images, and many (the
// burst, the grey tiles, the banner) may never be shown in a session. The
// texture keeps only the visible part of the image (see image_trim.h).
struct Sprite {
    const unsigned char* png = nullptr;  // embedded data, decoded on first draw
    std::size_t png_size = 0;
    bool zoomed = false;
    int width = 0;  // drawn size: the image's own, or as zoomed
    int height = 0;
    bool decoded = false;            // tried already; texture may still be null
    SDL_Texture* texture = nullptr;  // null: bad data, or nothing visible
    ImageTrim trim;                  // the part of the image in the texture
};
std::map<int, Sprite> sprites;

// The frame being composed: drawn at the flip, not as the game composes it.
FrameMemory frame;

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

#ifdef QUARVEL_PASS_STATS
PassStats pass_stats{SDL_getenv("QUARVEL_STATS")};
#endif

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

// A decoded image, cut to its visible part; no SDL here, so any thread may
// make one.
struct Prepared {
    bool ok = false;
    DecodedImage image;  // rgba holds only the trimmed rectangle
    ImageTrim trim;
};

Prepared prepare(const Sprite& s) {
    Prepared p;
    p.ok = decode_png(s.png, s.png_size, p.image);
    if (!p.ok) return p;
    if (s.zoomed) {
        // Scaled as a whole: nearest-neighbour of a cut part would not
        // land on the same pixels.
        p.trim = {0, 0, p.image.width, p.image.height, false};
        return p;
    }
    p.trim = find_trim(p.image.rgba, p.image.width, p.image.height);
    apply_trim(p.image.rgba, p.image.width, p.trim);
    return p;
}

void make_texture(Sprite& s, const Prepared& p) {
    s.decoded = true;
    if (!p.ok) return;
    if (!s.zoomed) {
        s.width = p.image.width;
        s.height = p.image.height;
    }
    s.trim = p.trim;
    if (p.trim.width == 0 || !renderer) return;
    s.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.trim.width,
                                  p.trim.height);
    if (!s.texture) return;
    SDL_UpdateTexture(s.texture, nullptr, p.image.rgba.data(), p.trim.width * 4);
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
}

// Before a frame is drawn: decodes the sprites it shows for the first time,
// spread over the cores (the first frame holds dozens), then makes their
// textures on this thread in the order of the frame's draws.
void prepare_sprites(const std::vector<FrameMemory::Draw>& draws) {
    std::vector<Sprite*> fresh;
    for (const FrameMemory::Draw& d : draws) {
        Sprite& s = sprites[d.id];
        if (!s.decoded && std::find(fresh.begin(), fresh.end(), &s) == fresh.end()) fresh.push_back(&s);
    }
    if (fresh.empty()) return;
    std::vector<Prepared> ready(fresh.size());
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min(fresh.size(), cores) - 1;
    auto share = [&](std::size_t first, std::size_t step) {
        for (std::size_t i = first; i < fresh.size(); i += step) ready[i] = prepare(*fresh[i]);
    };
    std::vector<std::thread> threads;
    for (std::size_t h = 1; h <= helpers; ++h) threads.emplace_back(share, h, helpers + 1);
    share(0, helpers + 1);
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < fresh.size(); ++i) make_texture(*fresh[i], ready[i]);
    ready.clear();
#if defined(__GLIBC__)
    // The decoded pixels now live in textures; hand their (and the helper
    // threads') freed heap back to the system.
    malloc_trim(0);
#endif
}

void draw_now(const FrameMemory::Draw& d) {
    const Sprite& s = sprites[d.id];
    if (!s.texture) return;
    const Uint8 alpha = static_cast<Uint8>(d.intensity);
    // An opaque image at full strength covers what lies below it: copying
    // gives the same pixels as blending, for less work.
    SDL_SetTextureBlendMode(s.texture, s.trim.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(s.texture, alpha);
    const SDL_Rect dst = s.zoomed ? SDL_Rect{d.x, d.y, s.width, s.height}
                                  : SDL_Rect{d.x + s.trim.x, d.y + s.trim.y, s.trim.width, s.trim.height};
    SDL_RenderCopy(renderer, s.texture, nullptr, &dst);  // clipped by the renderer
}

// The frame the game composed, drawn into the back buffer.
void render_frame() {
    prepare_sprites(frame.draws());
    const std::uint32_t c = frame.colour();
    SDL_SetRenderDrawColor(renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    SDL_RenderClear(renderer);
    for (const FrameMemory::Draw& d : frame.draws()) draw_now(d);
}

void forget_sprite(int id) {
    auto it = sprites.find(id);
    if (it == sprites.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    sprites.erase(it);
    frame.forget();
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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "quarvel: cannot open a window (no display?): %s\n", SDL_GetError());
        return false;
    }
    // SDL falls back to drivers that draw into memory when there is no
    // display; a game nobody can see or close is no use, so unless one was
    // asked for by name, they count as no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "quarvel: cannot open a window: no display found (is DISPLAY set?)\n");
        SDL_Quit();
        return false;
    }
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

void mm_clear_screen(std::uint32_t colour) { frame.clear(colour); }

void mm_flip() {
    if (!renderer) return;
    render_frame();
    SDL_RenderPresent(renderer);
    frame.presented();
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
#ifdef QUARVEL_PASS_STATS
    pass_stats.pass(true);
#endif
}

void mm_load_sprite(int id, const unsigned char* png, std::size_t size) {
    forget_sprite(id);
    if (!png || size == 0) return;
    Sprite s;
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
    Sprite& s = it->second;
    if (s.decoded && !s.zoomed) {
        // Cut to its visible part: decoded again whole on its next draw.
        if (s.texture) SDL_DestroyTexture(s.texture);
        s.texture = nullptr;
        s.decoded = false;
    }
    s.zoomed = true;
    s.width = width;
    s.height = height;
    frame.forget();
}

void mm_draw_sprite(int id, int x, int y, int intensity) {
    intensity = std::clamp(intensity, 0, 255);
    if (intensity == 0 || !sprites.count(id)) return;  // draws nothing
    frame.draw(id, x, y, intensity);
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
#ifdef QUARVEL_PASS_STATS
    pass_stats.write();
#endif
    if (audio_open) {
        std::this_thread::sleep_until(last_sound_start + shutdown_grace);
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : sounds) Mix_FreeChunk(chunk);
        sounds.clear();
        Mix_CloseAudio();
        audio_open = false;
    }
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
