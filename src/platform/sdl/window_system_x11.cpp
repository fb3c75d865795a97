// The window system on X11: what SDL leaves to the program there.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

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

// GDK_SCALE, else the Xft.dpi resource; under Wayland neither (the
// compositor scales).
double desktop_scale(SDL_Window* window) {
    SDL_SysWMinfo info;
    const bool x11 = x11_window(window, info);
    const char* dpi = x11 ? XGetDefault(info.info.x11.display, "Xft", "dpi") : nullptr;
    return ::desktop_scale(x11, SDL_getenv("GDK_SCALE"), dpi);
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

// A window manager that follows the EWMH tells a window its frame before
// it is shown, when asked with _NET_REQUEST_FRAME_EXTENTS: it then sets
// _NET_FRAME_EXTENTS, which SDL reads as it pumps the property's change.
void learn_frame(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11_window(window, info)) return;
    Display* d = info.info.x11.display;
    const Window w = info.info.x11.window;
    const Window root = DefaultRootWindow(d);
    const Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
    const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    auto property = [d](Window on, Atom name, Atom type, unsigned long& count) -> unsigned char* {
        Atom got_type = None;
        int format = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, on, name, 0, 4096, False, type, &got_type, &format, &count, &after, &data) !=
                Success ||
            got_type != type || format != 32) {
            if (data) XFree(data);
            count = 0;
            return nullptr;
        }
        return data;
    };
    // Only a window manager that says it answers is asked (and waited for).
    unsigned long count = 0;
    unsigned char* atoms = property(root, supported, XA_ATOM, count);
    bool answers = false;
    for (unsigned long i = 0; atoms && i < count; ++i) answers = answers || reinterpret_cast<Atom*>(atoms)[i] == request;
    if (atoms) XFree(atoms);
    if (!answers) return;

    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    XSendEvent(d, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    XFlush(d);
    // It answers at once; a window manager that is busy is given a quarter
    // of a second before the window is shown where its frame is unknown.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    for (;;) {
        unsigned char* frame = property(w, extents, XA_CARDINAL, count);
        if (frame) XFree(frame);
        if (frame || std::chrono::steady_clock::now() > give_up) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    SDL_PumpEvents();  // SDL reads the extents
}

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

void finish_showing(SDL_Window* window) {
    // Xlib buffers requests; XSync sends them and waits until the server has
    // carried them all out (the renderer's and the copied parts' drawing go
    // through the window's own connection).
    SDL_SysWMinfo wm;
    if (x11_window(window, wm)) XSync(wm.info.x11.display, False);
    if (copy_display) XSync(static_cast<Display*>(copy_display), False);
}

}  // namespace sdl::window_system
