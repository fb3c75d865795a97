// The video service of the SDL layer: SDL's video, the window, the screen,
// and how a composed frame reaches the display. The sprites it draws are
// another service's, drawn through the painter system.cpp hands over.

#include "video.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../decode.h"
#include "../frame_memory.h"
#include "../mm.h"
#include "../pass_pacer.h"
#include "../value_ranges.h"
#include "../window_scale.h"
#include "savings.h"
#include "window_system.h"

namespace sdl::video {
namespace {

using Clock = std::chrono::steady_clock;

SDL_Window* the_window = nullptr;
SDL_Renderer* the_renderer = nullptr;
int screen_w = 1024;
int screen_h = 719;

// A desktop scale with a fraction (1.25, 1.5): the frame is drawn at the
// screen's own size into `target` and resampled smoothly into the larger
// window. Whole scales draw each sprite scaled by the renderer, nearest
// neighbour, and need no target.
bool smooth = false;
SDL_Texture* target = nullptr;
int window_w = 1024;  // the window's pixels, when smooth
int window_h = 719;

// The frame being composed: drawn at the flip, not as the game composes it,
// with the sprites' own functions.
FrameMemory frame;
Painter painter;

// Presenting: 60 passes a second on any display (see pass_pacer.h). Where
// vsync is ignored (software renderer, Xvfb, some drivers) the pacer falls
// back to its own deadlines, so the loop never drifts and never burns a core.
double refresh_hz = 0;  // 0: the display does not say
std::unique_ptr<pacing::PassPacer> pacer;

// How a changed frame reaches the screen. The back buffer of SDL's
// renderers is not kept across a present, so in general every changed
// frame is drawn whole and presented whole. Two screens do keep it, and
// there only the changed parts are drawn and copied out:
//   - SDL's software renderer, which draws into the window's own surface
//     and can update parts of the window;
//   - OpenGL drawn by a software rasteriser on X11 (see window_system.h).
// With a GPU the frame is swapped whole, in step with the display.
enum class Presenting { whole, window_surface, copied_parts };
Presenting presenting = Presenting::whole;

pacing::Time steady_now() {
    return std::chrono::duration_cast<pacing::Time>(Clock::now().time_since_epoch());
}

void steady_sleep_until(pacing::Time t) {
    const auto before = Clock::now();
    std::this_thread::sleep_until(Clock::time_point(std::chrono::duration_cast<Clock::duration>(t)));
    if (measuring().idled) {
        const auto since = [before](pacing::Time at) {
            return (at - std::chrono::duration_cast<pacing::Time>(before.time_since_epoch())).count();
        };
        measuring().idled(since(t), since(steady_now()));
    }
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
// windowless driver; with DISPLAY set that is worth more tries over a
// second before the game gives up, naming what SDL reported.
constexpr auto display_patience = std::chrono::seconds(1);
constexpr auto display_retry_step = std::chrono::milliseconds(50);

bool open_video() {
    window_system::before_video();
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

// The desktop's usable area (without panels and docks), or false.
bool usable_area(SDL_Rect& usable) {
    const int display = SDL_GetWindowDisplayIndex(the_window);
    return SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) == 0;
}

// The window's size for this desktop (window_scale.h): on X11 the window is
// made that many times larger and the screen scaled into it; on Wayland
// SDL's high-DPI window does it and the size here stays the screen's.
WindowSize choose_window_size(int width, int height) {
    const double desktop = window_system::desktop_scale(the_window);
    SDL_Rect usable;
    if (!usable_area(usable)) return {width, height, false};
    return window_size(desktop, usable.w, usable.h, width, height);
}

// Places the window so that its frame, title bar included, is centred on
// the usable area. The window manager's frame is learnt before the window
// is shown, so that it appears in its place and never jumps there.
void centre_frame() {
    SDL_Rect usable;
    if (!usable_area(usable)) return;
    window_system::learn_frame(the_window);
    FrameExtents extents;
    if (SDL_GetWindowBordersSize(the_window, &extents.top, &extents.left, &extents.bottom, &extents.right) != 0)
        extents = FrameExtents{};
    int w = 0, h = 0;
    SDL_GetWindowSize(the_window, &w, &h);
    const ClientPlace at = centred_client(usable.x, usable.y, usable.w, usable.h, w, h, extents);
    SDL_SetWindowPosition(the_window, at.x, at.y);
}

// The screen-sized texture a smooth frame is drawn into, made when needed
// (at the start, and again after the device lost its textures).
bool make_target() {
    if (target) return true;
    target = SDL_CreateTexture(the_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screen_w, screen_h);
    if (!target) return false;
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    return true;
}

void set_icon(const unsigned char* png, std::size_t size) {
    DecodedImage icon;
    if (!png || !decode_png(png, size, icon)) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                        icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(the_window, s);
    SDL_FreeSurface(s);
}

// The frame the game composed, drawn into the back buffer: whole, or where
// the screen keeps the last frame, only where it changed. Returns the parts
// drawn.
std::vector<FrameMemory::Rect> render_frame() {
    painter.prepare(frame.draws());
    const std::uint32_t c = frame.colour();
    if (presenting == Presenting::whole) {
        const bool into_target = smooth && make_target();
        if (into_target) SDL_SetRenderTarget(the_renderer, target);
        SDL_SetRenderDrawColor(the_renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
        SDL_RenderClear(the_renderer);
        for (const FrameMemory::Draw& d : frame.draws()) painter.draw(d);
        if (into_target) {
            // The whole frame, resampled smoothly into the whole window.
            SDL_SetRenderTarget(the_renderer, nullptr);
            SDL_RenderCopy(the_renderer, target, nullptr, nullptr);
        }
        return {{0, 0, screen_w, screen_h}};
    }
    SDL_SetRenderDrawColor(the_renderer, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    std::vector<FrameMemory::Rect> areas = frame.changed_areas(painter.area, screen_w, screen_h);
    // A scaled sprite (the pointer) is redrawn whole or not at all: SDL's
    // software renderer rounds a clipped scaled copy differently.
    for (FrameMemory::Rect& a : areas)
        for (const FrameMemory::Draw& d : frame.draws()) {
            const FrameMemory::Rect r = painter.area(d);
            if (!painter.zoomed(d.id) || !r.overlaps(a)) continue;
            const int x0 = std::max(0, std::min(a.x, r.x)), y0 = std::max(0, std::min(a.y, r.y));
            const int x1 = std::min(screen_w, std::max(a.x + a.w, r.x + r.w));
            const int y1 = std::min(screen_h, std::max(a.y + a.h, r.y + r.h));
            a = {x0, y0, x1 - x0, y1 - y0};
        }
    for (const FrameMemory::Rect& a : areas) {
        const SDL_Rect r{a.x, a.y, a.w, a.h};
        SDL_RenderSetClipRect(the_renderer, &r);
        SDL_RenderFillRect(the_renderer, &r);  // the clear, there (SDL_RenderClear ignores the clip)
        for (const FrameMemory::Draw& d : frame.draws())
            if (painter.area(d).overlaps(a)) painter.draw(d);
    }
    SDL_RenderSetClipRect(the_renderer, nullptr);
    return areas;
}

// Puts what render_frame drew on the screen.
void present(const std::vector<FrameMemory::Rect>& areas) {
    switch (presenting) {
        case Presenting::whole:
            SDL_RenderPresent(the_renderer);
            return;
        case Presenting::window_surface: {
            SDL_RenderFlush(the_renderer);
            std::vector<SDL_Rect> rects;
            for (const FrameMemory::Rect& a : areas) rects.push_back({a.x, a.y, a.w, a.h});
            SDL_UpdateWindowSurfaceRects(the_window, rects.data(), static_cast<int>(rects.size()));
            return;
        }
        case Presenting::copied_parts:
            SDL_RenderFlush(the_renderer);
            for (const FrameMemory::Rect& a : areas) window_system::copy_part(a.x, a.y, a.w, a.h, screen_h);
            return;
    }
}

// Start-up, once the renderer is there: whether this screen keeps its frame.
Presenting choose_presenting() {
    SDL_RendererInfo info;
    int w = 0, h = 0;
    if (!measuring().savings.partial || SDL_GetRendererInfo(the_renderer, &info) != 0) return Presenting::whole;
    // Parts are copied in screen pixels: only where they are window pixels.
    if (SDL_GetRendererOutputSize(the_renderer, &w, &h) != 0 || w != screen_w || h != screen_h)
        return Presenting::whole;
    if (SDL_strcmp(info.name, "software") == 0) return Presenting::window_surface;
    if (window_system::can_copy_parts(the_window, the_renderer)) return Presenting::copied_parts;
    return Presenting::whole;
}

// Window and renderer events that change the screen behind the game's back:
// the next frame is drawn and presented whole, whatever it holds.
int SDLCALL watch_screen(void*, SDL_Event* ev) {
    if (ev->type == SDL_RENDER_TARGETS_RESET) frame.forget();
    if (ev->type == SDL_RENDER_DEVICE_RESET) {
        frame.forget();  // the sprites watch for their own textures
        if (target) SDL_DestroyTexture(target);
        target = nullptr;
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

// Without X11 or Wayland there is no desktop to open a window on; says so
// in one line before any display library prints its own complaints.
bool no_desktop() {
#ifdef __linux__
    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "quarvel: cannot open a window: no display found (is DISPLAY set?)\n");
        return true;
    }
#endif
    return false;
}

// Created hidden, to be sized for the desktop's scale, then shown. It is
// made for OpenGL from the start where OpenGL is there: the accelerated
// renderer would otherwise replace the window with one of its own, and a
// window would flash up and vanish at start-up.
SDL_Window* create_window(const char* title, int width, int height) {
    auto create = [&](Uint32 flags) {
        return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                flags | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    };
    SDL_Window* w = create(SDL_WINDOW_OPENGL);
    return w ? w : create(0);
}

void size_for_desktop(int width, int height) {
    const WindowSize size = choose_window_size(width, height);
    if (size.width != width || size.height != height) SDL_SetWindowSize(the_window, size.width, size.height);
    smooth = size.smooth;
    window_w = size.width;
    window_h = size.height;
}

// The display's refresh rate, or 0 when it does not say.
double display_refresh() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(the_window);
    return SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
}

// The renderer the frame is drawn with, accelerated if there is one.
SDL_Renderer* create_renderer() {
    SDL_Renderer* r = SDL_CreateRenderer(the_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return r ? r : SDL_CreateRenderer(the_window, -1, SDL_RENDERER_SOFTWARE);
}

// The pace of the passes (pass_pacer.h) for the way frames are presented.
void start_pacing() {
    SDL_RendererInfo info;
    // Copying parts of the frame out never waits for the display.
    const bool vsync = SDL_GetRendererInfo(the_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
                       presenting == Presenting::whole;
    pacer = std::make_unique<pacing::PassPacer>(pacing::PassPacer::Clock{steady_now, steady_sleep_until}, refresh_hz,
                                                vsync);
}

}  // namespace

bool open_window(int width, int height, const char* title, const unsigned char* icon_png, std::size_t icon_size) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The click that gives the window the focus is a click like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (no_desktop() || !open_video()) return false;
    screen_w = width;
    screen_h = height;
    the_window = create_window(title, width, height);
    if (!the_window) {
        std::fprintf(stderr, "quarvel: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    if (!window_system::program_icon()) set_icon(icon_png, icon_size);
    size_for_desktop(width, height);
    window_system::title_bar(the_window);
    centre_frame();  // with the title bar as it will be
    window_system::end_on_display_loss();
    refresh_hz = display_refresh();
    return true;
}

bool open_screen(int width, int height, const Painter& sprites) {
    if (!the_window) return false;
    the_renderer = create_renderer();
    // The window appears once it has a screen: its properties (on top, the
    // title bar) are all set while it is still unmapped, where the window
    // manager takes them as they are, and nothing blank flashes up first.
    SDL_ShowWindow(the_window);
    SDL_RaiseWindow(the_window);
    if (!the_renderer) return false;
    painter = sprites;
    // A smooth frame is drawn at the screen's size into its own target
    // (render_frame); where no target can be had, the renderer scales each
    // sprite as at whole scales.
    if (smooth && !make_target()) smooth = false;
    if (!smooth) SDL_RenderSetLogicalSize(the_renderer, width, height);
    SDL_RenderSetIntegerScale(the_renderer, SDL_FALSE);
    SDL_SetRenderDrawBlendMode(the_renderer, SDL_BLENDMODE_NONE);
    // Hidden over the game's screen only (the game draws its own); the
    // pointer is free to leave the window, for its title bar, its close box
    // and every other window.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_AddEventWatch(watch_screen, nullptr);
    presenting = choose_presenting();
    start_pacing();
    return true;
}

SDL_Window* window() { return the_window; }
SDL_Renderer* renderer() { return the_renderer; }
ScreenMapping mapping() { return {screen_w, screen_h, smooth, window_w, window_h, the_renderer}; }

bool has_screen() { return the_renderer && pacer; }

bool flip() {
    // The game composes every frame; one equal to the frame on screen is
    // neither drawn nor presented, but the pass still takes its 1/60 s.
    const bool changed = !measuring().savings.skip || !frame.unchanged();
    if (changed) {
        const std::vector<FrameMemory::Rect> areas = render_frame();
        pacer->present([&areas] { present(areas); });
        frame.presented();
    } else {
        pacer->pass_without_present();
    }
    return changed;
}

void forget_frame() { frame.forget(); }

void close() {
    pacer.reset();
    if (target) SDL_DestroyTexture(target);
    target = nullptr;
    if (the_renderer) SDL_DestroyRenderer(the_renderer);
    the_renderer = nullptr;
    if (the_window) SDL_DestroyWindow(the_window);
    the_window = nullptr;
    SDL_Quit();
}

}  // namespace sdl::video

void mm_window_on_top() {
    if (sdl::video::the_window) SDL_SetWindowAlwaysOnTop(sdl::video::the_window, SDL_TRUE);
}

// The counting build's holds (savings.h): what the window was sent, drawn.
void sdl::finish_showing() { sdl::window_system::finish_showing(sdl::video::the_window); }

void mm_clear_screen(std::uint32_t colour) { sdl::video::frame.clear(colour); }

// Here and not beside the sprites, for the pass's sake: the game draws a
// hundred sprites and more a pass, each one call into the frame.
void mm_draw_sprite(int id, int x, int y, int intensity) {
    using sdl::video::painter;
    intensity = clamp_intensity(intensity);
    if (intensity == 0 || !painter.registered(id)) return;  // draws nothing
    sdl::video::frame.draw(id, x, y, intensity);
}
