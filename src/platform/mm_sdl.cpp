// The multimedia layer on SDL2 and SDL2_mixer. The only file that includes SDL.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "decode.h"
#include "frame_memory.h"
#include "image_trim.h"
#include "input_sampler.h"
#include "key_memory.h"
#include "mm.h"
#include "pass_pacer.h"
#include "window_scale.h"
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

// Presenting: 60 passes a second on any display (see pass_pacer.h). Where
// vsync is ignored (software renderer, Xvfb, some drivers) the pacer falls
// back to its own deadlines, so the loop never drifts and never burns a core.
double refresh_hz = 0;  // 0: the display does not say
std::unique_ptr<pacing::PassPacer> pacer;
int window_scale_factor = 1;  // physical pixels per screen pixel (X11 high-DPI)

// The savings of this layer. The benchmark build can leave out each one on
// its own to measure it (QUARVEL_BENCH_OFF=lazy,trim,opaque,skip,partial,sounds);
// the player's build has them all.
struct Savings {
    bool lazy = true;     // decode a sprite when first drawn, not at registration
    bool trim = true;     // textures cut to their visible part
    bool opaque = true;   // opaque images copied without blending
    bool skip = true;     // a frame equal to the one on screen is not drawn again
    bool partial = true;  // where the screen keeps its frame, redraw only what changed
    bool sounds = true;   // sounds decoded beside the game once the first frame is shown
};
#ifdef QUARVEL_PASS_STATS
PassStats pass_stats{SDL_getenv("QUARVEL_STATS")};
Savings savings_for_benchmark() {
    Savings v;
    const char* off = SDL_getenv("QUARVEL_BENCH_OFF");
    auto has = [off](const char* name) { return off && std::strstr(off, name); };
    v.lazy = !has("lazy");
    v.trim = !has("trim");
    v.opaque = !has("opaque");
    v.skip = !has("skip");
    v.partial = !has("partial");
    v.sounds = !has("sounds");
    return v;
}
const Savings savings = savings_for_benchmark();
#else
constexpr Savings savings{};
#endif

// How a changed frame reaches the screen. The back buffer of SDL's
// renderers is not kept across a present, so in general every changed
// frame is drawn whole and presented whole. Two screens do keep it, and
// there only the changed parts are drawn and copied out:
//   - SDL's software renderer, which draws into the window's own surface
//     and can update parts of the window;
//   - OpenGL drawn by a software rasteriser (llvmpipe and its kin: no GPU,
//     and no vsync to keep) on X11, whose GLX_MESA_copy_sub_buffer copies
//     parts of the back buffer to the window without a swap.
// With a GPU the frame is swapped whole, in step with the display.
enum class Presenting { whole, window_surface, glx_copy };
Presenting presenting = Presenting::whole;
using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
CopySubBuffer glx_copy_sub_buffer = nullptr;
void* glx_display = nullptr;
unsigned long glx_drawable = 0;

// Input arrives as events (watched as SDL pumps them, so that a press and
// release within one pass are both seen) and is read once per pass.
InputSampler input;
InputSampler::Sample sampled{};
bool sampled_return = false;
KeyReleaseMemory return_memory;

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
    if (!savings.trim) {
        const bool whole = p.trim.width == p.image.width && p.trim.height == p.image.height;
        p.trim = {0, 0, p.image.width, p.image.height, p.trim.opaque && whole};
        return p;
    }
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
        auto it = sprites.find(d.id);
        if (it == sprites.end()) continue;
        Sprite& s = it->second;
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
    auto it = sprites.find(d.id);
    if (it == sprites.end() || !it->second.texture) return;
    const Sprite& s = it->second;
    const Uint8 alpha = static_cast<Uint8>(d.intensity);
    // An opaque image at full strength covers what lies below it: copying
    // gives the same pixels as blending, for less work.
    const bool cover = savings.opaque && s.trim.opaque && alpha == 255;
    SDL_SetTextureBlendMode(s.texture, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(s.texture, alpha);
    const SDL_Rect dst = s.zoomed ? SDL_Rect{d.x, d.y, s.width, s.height}
                                  : SDL_Rect{d.x + s.trim.x, d.y + s.trim.y, s.trim.width, s.trim.height};
    SDL_RenderCopy(renderer, s.texture, nullptr, &dst);  // clipped by the renderer
}

void forget_sprite(int id) {
    auto it = sprites.find(id);
    if (it == sprites.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    sprites.erase(it);
    frame.forget();
}

pacing::Time steady_now() {
    return std::chrono::duration_cast<pacing::Time>(Clock::now().time_since_epoch());
}

void steady_sleep_until(pacing::Time t) {
    std::this_thread::sleep_until(Clock::time_point(std::chrono::duration_cast<Clock::duration>(t)));
}

// Screen pixels of a mouse event (the renderer's own watch has already
// mapped the window's pixels to the 1024 by 719 screen), kept on the screen.
void pointer_to(int x, int y) {
    input.pointer_moved(std::clamp(x, 0, screen_w - 1), std::clamp(y, 0, screen_h - 1));
}

// Called by SDL for every event as it is pumped, before the layer flushes
// the queue: the only place that sees a press and its release when both
// arrive between two samples. Runs on the game's thread (input events come
// from SDL_PumpEvents).
int SDLCALL watch_input(void*, SDL_Event* ev) {
    switch (ev->type) {
        case SDL_MOUSEMOTION:
            pointer_to(ev->motion.x, ev->motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointer_to(ev->button.x, ev->button.y);
            if (ev->button.button == SDL_BUTTON_LEFT) input.left_button(ev->type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (ev->key.keysym.scancode == SDL_SCANCODE_RETURN)  // not keypad Enter
                input.return_key(ev->type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (ev->window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focus_lost();
            break;
        default:
            break;
    }
    return 1;
}

#ifdef SDL_VIDEO_DRIVER_X11
bool x11_window(SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// The desktop's scale on X11: GDK_SCALE, else the Xft.dpi resource.
double x11_desktop_scale() {
    SDL_SysWMinfo info;
    const char* dpi = x11_window(info) ? XGetDefault(info.info.x11.display, "Xft", "dpi") : nullptr;
    return desktop_scale(SDL_getenv("GDK_SCALE"), dpi);
}

// The title bar: move and close, but no minimise, maximise or resize
// (Motif window-manager hints, which X11 window managers honour).
void x11_title_bar_hints() {
    SDL_SysWMinfo info;
    if (!x11_window(info)) return;
    struct {
        unsigned long flags, functions, decorations;
        long input_mode;
        unsigned long status;
    } hints{};
    constexpr unsigned long hint_functions = 1, hint_decorations = 2;
    constexpr unsigned long func_move = 4, func_close = 32;
    constexpr unsigned long deco_border = 2, deco_title = 8, deco_menu = 16;
    hints.flags = hint_functions | hint_decorations;
    hints.functions = func_move | func_close;
    hints.decorations = deco_border | deco_title | deco_menu;
    Display* d = info.info.x11.display;
    Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, info.info.x11.window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
    XFlush(d);
}

// The X server can end under the running game (logout, a remote display's
// connection dropping). Xlib then calls this handler, which must not
// return; without it Xlib says so in one or in two lines, depending on how
// the loss showed. The game says it in one and ends at once: nothing can be
// released through a connection that is gone, and the sound stops with the
// process.
int x11_display_gone(Display* d) {
    std::fprintf(stderr, "quarvel: the display %s went away (its X connection broke); ending\n",
                 d ? XDisplayString(d) : "");
    std::_Exit(1);
}
#endif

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
// windowless driver; with DISPLAY set that is worth more tries over a
// second before the game gives up, naming what SDL reported.
constexpr auto display_patience = std::chrono::seconds(1);
constexpr auto display_retry_step = std::chrono::milliseconds(50);

bool open_video() {
#ifdef SDL_VIDEO_DRIVER_X11
    // With only an X display named, X11 is the one driver worth trying: the
    // others (Wayland) would only add their own complaints to every try.
    if (is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    const Clock::time_point give_up = Clock::now() + display_patience;
    for (;;) {
        std::string why;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            why = SDL_GetError();  // SDL has undone what it started
        } else if (windowless_fallback()) {
            why = std::string("SDL found no display and fell back to its '") + SDL_GetCurrentVideoDriver() +
                  "' driver";
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);  // not SDL_Quit: it would forget the hints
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

void install_sounds();

// Lets go of every sound and the mixer.
void close_sound() {
    if (!audio_open) return;
    install_sounds();  // a decode still running finishes first, then all go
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

// The whole scale for this desktop: on X11 the window is made that many
// times larger and the screen scaled into it; on Wayland SDL's high-DPI
// window does it and the scale here stays 1.
int choose_window_scale(int width, int height) {
    double desktop = 1.0;
#ifdef SDL_VIDEO_DRIVER_X11
    desktop = x11_desktop_scale();
#endif
    SDL_Rect usable{0, 0, width, height};
    int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return 1;
    return window_scale(desktop, usable.w, usable.h, width, height);
}

// Where a draw's pixels land on the screen.
FrameMemory::Rect rect_of(const FrameMemory::Draw& d) {
    auto it = sprites.find(d.id);  // the frame on screen may show a sprite since forgotten
    if (it == sprites.end() || !it->second.texture) return {d.x, d.y, 0, 0};
    const Sprite& s = it->second;
    if (s.zoomed) return {d.x, d.y, s.width, s.height};
    return {d.x + s.trim.x, d.y + s.trim.y, s.trim.width, s.trim.height};
}

// The frame the game composed, drawn into the back buffer: whole, or where
// the screen keeps the last frame, only where it changed. Returns the parts
// drawn.
std::vector<FrameMemory::Rect> render_frame() {
    prepare_sprites(frame.draws());
    const std::uint32_t c = frame.colour();
    SDL_SetRenderDrawColor(renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    if (presenting == Presenting::whole) {
        SDL_RenderClear(renderer);
        for (const FrameMemory::Draw& d : frame.draws()) draw_now(d);
        return {{0, 0, screen_w, screen_h}};
    }
    std::vector<FrameMemory::Rect> areas = frame.changed_areas(rect_of, screen_w, screen_h);
    // A scaled sprite (the pointer) is redrawn whole or not at all: SDL's
    // software renderer rounds a clipped scaled copy differently.
    for (FrameMemory::Rect& a : areas)
        for (const FrameMemory::Draw& d : frame.draws()) {
            const FrameMemory::Rect r = rect_of(d);
            auto it = sprites.find(d.id);
            if (it == sprites.end() || !it->second.zoomed || !r.overlaps(a)) continue;
            const int x0 = std::max(0, std::min(a.x, r.x)), y0 = std::max(0, std::min(a.y, r.y));
            const int x1 = std::min(screen_w, std::max(a.x + a.w, r.x + r.w));
            const int y1 = std::min(screen_h, std::max(a.y + a.h, r.y + r.h));
            a = {x0, y0, x1 - x0, y1 - y0};
        }
    for (const FrameMemory::Rect& a : areas) {
        const SDL_Rect r{a.x, a.y, a.w, a.h};
        SDL_RenderSetClipRect(renderer, &r);
        SDL_RenderFillRect(renderer, &r);  // the clear, there (SDL_RenderClear ignores the clip)
        for (const FrameMemory::Draw& d : frame.draws())
            if (rect_of(d).overlaps(a)) draw_now(d);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    return areas;
}

// Puts what render_frame drew on the screen.
void present(const std::vector<FrameMemory::Rect>& areas) {
    switch (presenting) {
        case Presenting::whole:
            SDL_RenderPresent(renderer);
            return;
        case Presenting::window_surface: {
            SDL_RenderFlush(renderer);
            std::vector<SDL_Rect> rects;
            for (const FrameMemory::Rect& a : areas) rects.push_back({a.x, a.y, a.w, a.h});
            SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
            return;
        }
        case Presenting::glx_copy:
            SDL_RenderFlush(renderer);
            for (const FrameMemory::Rect& a : areas)  // OpenGL counts rows from the bottom
                glx_copy_sub_buffer(glx_display, glx_drawable, a.x, screen_h - a.y - a.h, a.w, a.h);
            return;
    }
}

// Start-up, once the renderer is there: whether this screen keeps its frame.
void choose_presenting() {
    presenting = Presenting::whole;
    SDL_RendererInfo info;
    int w = 0, h = 0;
    if (!savings.partial || SDL_GetRendererInfo(renderer, &info) != 0) return;
    // Parts are copied in screen pixels: only where they are window pixels.
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w != screen_w || h != screen_h) return;
    if (SDL_strcmp(info.name, "software") == 0) {
        presenting = Presenting::window_surface;
        return;
    }
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo wm;
    if (SDL_strcmp(info.name, "opengl") != 0 || !x11_window(wm)) return;
    using GetString = const unsigned char* (*)(unsigned int);
    using QueryExtensions = const char* (*)(void*, int);
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    auto gl_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto extensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!gl_string || !extensions || !display || !drawable || !copy || !display() || !drawable()) return;
    constexpr unsigned int gl_renderer = 0x1F01;
    const char* rasteriser = reinterpret_cast<const char*>(gl_string(gl_renderer));
    const char* glx = extensions(display(), DefaultScreen(static_cast<Display*>(display())));
    const bool software = rasteriser && (std::strstr(rasteriser, "llvmpipe") || std::strstr(rasteriser, "softpipe") ||
                                         std::strstr(rasteriser, "swrast"));
    if (!software || !glx || !std::strstr(glx, "GLX_MESA_copy_sub_buffer")) return;
    glx_copy_sub_buffer = copy;
    glx_display = display();
    glx_drawable = drawable();
    presenting = Presenting::glx_copy;
#endif
}

// Window and renderer events that change the screen behind the game's back:
// the next frame is drawn and presented whole, whatever it holds.
int SDLCALL watch_screen(void*, SDL_Event* ev) {
    if (ev->type == SDL_RENDER_TARGETS_RESET) frame.forget();
    if (ev->type == SDL_RENDER_DEVICE_RESET) {
        frame.forget();
        for (auto& [id, s] : sprites) {  // their textures are gone: made anew on their next draw
            if (s.texture) SDL_DestroyTexture(s.texture);
            s.texture = nullptr;
            s.decoded = false;
        }
    }
    if (ev->type == SDL_WINDOWEVENT) switch (ev->window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                frame.forget();
                break;
            default:
                break;
        }
    return 1;
}

// Sounds are registered at start-up but decoded (the music takes longest)
// on a thread of their own that starts once the first frame is on screen,
// so the window shows the game sooner. They are installed in the order they
// were registered; a sound played before it is ready is waited for.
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

// Waits for the sounds registered so far and installs them, in order.
void install_sounds() {
    if (sounds_to_load.empty()) return;
    if (sounds_loading.valid()) {
        sounds_loading.get();
    } else {
        for (SoundToLoad& s : sounds_to_load) s.chunk = make_chunk(s.data, s.size);
    }
    for (SoundToLoad& s : sounds_to_load) {
        if (!s.chunk) continue;
        if (sounds.count(s.id)) {
            Mix_HaltChannel(s.id);
            Mix_FreeChunk(sounds[s.id]);
        }
        sounds[s.id] = s.chunk;
        if (auto v = volumes_waiting.find(s.id); v != volumes_waiting.end())
            Mix_VolumeChunk(s.chunk, (std::clamp(v->second, 0, 100) * MIX_MAX_VOLUME + 50) / 100);
    }
    sounds_to_load.clear();
    volumes_waiting.clear();
}

// After every flip: starts decoding the sounds registered so far, or
// installs them once they are ready.
void load_sounds_beside() {
    if (sounds_to_load.empty()) return;
    if (!sounds_loading.valid()) {
        sounds_loading = std::async(std::launch::async, [] {
            for (SoundToLoad& s : sounds_to_load) s.chunk = make_chunk(s.data, s.size);
        });
        return;
    }
    if (sounds_loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) install_sounds();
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
    // Created hidden, sized for the desktop's scale, then shown. It is made
    // for OpenGL from the start where OpenGL is there: the accelerated
    // renderer would otherwise replace the window with one of its own, and
    // a window would flash up and vanish at start-up.
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              flags | SDL_WINDOW_OPENGL);
    if (!window)
        window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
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
    window_scale_factor = choose_window_scale(width, height);
    if (window_scale_factor > 1) {
        SDL_SetWindowSize(window, width * window_scale_factor, height * window_scale_factor);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
#ifdef SDL_VIDEO_DRIVER_X11
    x11_title_bar_hints();
    XSetIOErrorHandler(x11_display_gone);
#endif

    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0) refresh_hz = mode.refresh_rate;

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
    // The window appears once it has a screen: its properties (on top, the
    // title bar) are all set while it is still unmapped, where the window
    // manager takes them as they are, and nothing blank flashes up first.
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    if (!renderer) return;
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_RenderSetIntegerScale(renderer, SDL_FALSE);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowGrab(window, SDL_TRUE);  // SDL lets go while the window has no focus
    // After the renderer's own watch, which maps window pixels to the screen.
    SDL_AddEventWatch(watch_input, nullptr);
    SDL_AddEventWatch(watch_screen, nullptr);
    choose_presenting();

    SDL_RendererInfo info;
    // Copying parts of the frame out never waits for the display.
    const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
                       presenting == Presenting::whole;
    pacer = std::make_unique<pacing::PassPacer>(pacing::PassPacer::Clock{steady_now, steady_sleep_until},
                                                refresh_hz, vsync);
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

void mm_clear_screen(std::uint32_t colour) { frame.clear(colour); }

void mm_flip() {
    if (!renderer || !pacer) return;
    // The game composes every frame; one equal to the frame on screen is
    // neither drawn nor presented, but the pass still takes its 1/60 s.
    const bool changed = !savings.skip || !frame.unchanged();
    if (changed) {
        const std::vector<FrameMemory::Rect> areas = render_frame();
        pacer->present([&areas] { present(areas); });
        frame.presented();
    } else {
        pacer->pass_without_present();
    }
    load_sounds_beside();
#ifdef QUARVEL_PASS_STATS
    pass_stats.pass(changed);
#endif
}

void mm_load_sprite(int id, const unsigned char* png, std::size_t size) {
    forget_sprite(id);
    if (!png || size == 0) return;
    Sprite s;
    s.png = png;
    s.png_size = size;
    if (!savings.lazy) make_texture(s, prepare(s));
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
    if (sounds_loading.valid()) install_sounds();  // one batch at a time
    sounds_to_load.push_back({id, data, size, nullptr});
    if (!savings.sounds) install_sounds();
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
    volume = std::clamp(volume, 0, 100);
    Mix_VolumeChunk(it->second, (volume * MIX_MAX_VOLUME + 50) / 100);
}

void mm_poll_mouse() {
    SDL_PumpEvents();  // the watch sees every event up to now
    if (!window || !has_focus()) {
        // Without the focus the position holds. The button does not: a
        // press held while the player switched away would otherwise go on
        // turning tiles and pressing buttons until the window came back.
        input.focus_lost();
        sampled.left = false;
        return;
    }
    sampled = input.sample_pointer();
}

int mm_mouse_x() { return sampled.x; }
int mm_mouse_y() { return sampled.y; }

int mm_mouse_button(int button) { return button == 1 && sampled.left ? 1 : 0; }

void mm_place_mouse(int x, int y) {
    sampled.x = std::clamp(x, 0, screen_w - 1);
    sampled.y = std::clamp(y, 0, screen_h - 1);
    input.place(sampled.x, sampled.y);
    if (!window) return;
    int wx = sampled.x, wy = sampled.y;
    if (renderer) SDL_RenderLogicalToWindow(renderer, static_cast<float>(sampled.x),
                                            static_cast<float>(sampled.y), &wx, &wy);
    SDL_WarpMouseInWindow(window, wx, wy);
}

void mm_poll_keyboard() {
    SDL_PumpEvents();
    if (!window || !has_focus()) return;
    sampled_return = input.sample_return();
}

int mm_key_released(int key) {
    if (key != MM_KEY_RETURN) return 0;  // the game asks for no other key
    return return_memory.ask(sampled_return);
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
        install_sounds();
        std::this_thread::sleep_until(last_sound_start + shutdown_grace);
    }
    close_sound();
    for (auto& [id, s] : sprites)
        if (s.texture) SDL_DestroyTexture(s.texture);
    sprites.clear();
    SDL_DelEventWatch(watch_input, nullptr);
    pacer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window) {
        SDL_SetWindowGrab(window, SDL_FALSE);
        SDL_DestroyWindow(window);
    }
    window = nullptr;
    SDL_Quit();
}
