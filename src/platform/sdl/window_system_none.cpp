// The window system without X11: SDL does all there is to do.
#include "window_system.h"

namespace sdl::window_system {

void before_video() {}
double desktop_scale(SDL_Window*) { return 1.0; }
void title_bar(SDL_Window*) {}
bool program_icon() { return false; }
void learn_frame(SDL_Window*) {}
void end_on_display_loss() {}
bool can_copy_parts(SDL_Window*, SDL_Renderer*) { return false; }
void copy_part(int, int, int, int, int) {}
void finish_showing(SDL_Window*) {}

}  // namespace sdl::window_system
