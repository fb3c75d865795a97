// The sound service of the SDL layer (sound.cpp): the device, the sounds
// decoded beside the game, the device that goes away. Defines
// mm_load_sound, mm_play_sound, mm_stop_sound and mm_sound_volume.
#pragma once

namespace sdl::sound {

void open();         // mm_open_window, after the window: the device; without one the game runs silently
void after_flip();   // mm_flip, last: starts decoding the sounds registered so far, or installs them once ready
void notice_lost();  // mm_next_event, after the pump: a device that went away is let go; play goes on silently
void close();        // mm_shutdown: a click's sound is let through, then every sound and the device go

}  // namespace sdl::sound
