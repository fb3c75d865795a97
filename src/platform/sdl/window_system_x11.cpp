// The window system on X11: what SDL leaves to the program there.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../window_scale.h"
#include "window_system.h"

#ifndef SDL_VIDEO_DRIVER_X11
#error "window_system_x11.cpp needs an SDL built with X11; build window_system_none.cpp instead"
#endif

namespace sdl::window_system {
namespace {

bool x11_window(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

bool is_set(const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
}

// The X server can end under the running game (logout, a remote display's
// connection dropping). Xlib then calls this handler, which must not
// return; without it Xlib says so in one or in two lines, depending on how
// the loss showed. The game says it in one and ends at once: nothing can be
// released through a connection that is gone, and the sound stops with the
// process.
int display_gone(Display* d) {
    std::fprintf(stderr, "quarvel: the display %s went away (its X connection broke); ending\n",
                 d ? XDisplayString(d) : "");
    std::_Exit(1);
}

// GLX_MESA_copy_sub_buffer, where the screen has it.
using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
CopySubBuffer copy_sub_buffer = nullptr;
void* copy_display = nullptr;
unsigned long copy_drawable = 0;

}  // namespace

void before_video() {
    // With only an X display named, X11 is the one driver worth trying: the
    // others (Wayland) would only add their own complaints to every try.
    if (is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

// GDK_SCALE, else the Xft.dpi resource.
double desktop_scale(SDL_Window* window) {
    SDL_SysWMinfo info;
    const char* dpi = x11_window(window, info) ? XGetDefault(info.info.x11.display, "Xft", "dpi") : nullptr;
    return ::desktop_scale(SDL_getenv("GDK_SCALE"), dpi);
}

// Motif window-manager hints, which X11 window managers honour.
void title_bar(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11_window(window, info)) return;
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

bool program_icon() { return false; }

void end_on_display_loss() { XSetIOErrorHandler(display_gone); }

// OpenGL drawn by a software rasteriser (llvmpipe and its kin: no GPU, and
// no vsync to keep) keeps its back buffer, and GLX_MESA_copy_sub_buffer
// copies parts of it to the window without a swap.
bool can_copy_parts(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    SDL_SysWMinfo wm;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strcmp(info.name, "opengl") != 0 ||
        !x11_window(window, wm))
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    using QueryExtensions = const char* (*)(void*, int);
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    auto gl_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto extensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!gl_string || !extensions || !display || !drawable || !copy || !display() || !drawable()) return false;
    constexpr unsigned int gl_renderer = 0x1F01;
    const char* rasteriser = reinterpret_cast<const char*>(gl_string(gl_renderer));
    const char* glx = extensions(display(), DefaultScreen(static_cast<Display*>(display())));
    const bool software = rasteriser && (std::strstr(rasteriser, "llvmpipe") || std::strstr(rasteriser, "softpipe") ||
                                         std::strstr(rasteriser, "swrast"));
    if (!software || !glx || !std::strstr(glx, "GLX_MESA_copy_sub_buffer")) return false;
    copy_sub_buffer = copy;
    copy_display = display();
    copy_drawable = drawable();
    return true;
}

void copy_part(int x, int y, int w, int h, int screen_h) {
    // OpenGL counts rows from the bottom.
    if (copy_sub_buffer) copy_sub_buffer(copy_display, copy_drawable, x, screen_h - y - h, w, h);
}

}  // namespace sdl::window_system
