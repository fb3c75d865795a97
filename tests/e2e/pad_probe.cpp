// The desktop layer's gamepads, driven through SDL's virtual game
// controller: plugged in while the layer runs, its D-pad, left stick and
// south button read as the arrows and Return; a press and release between
// two polls still counts; unplugged while its button is held, it lets go.
// Run in a display where the window gets the focus (test_gamepad.py);
// prints one line per check and ends with status 0 when all hold.
#include <SDL.h>

#include <cstdio>

#include "platform/mm.h"

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok) ++failures;
}

void poll() {
    mm_poll_mouse();
    mm_poll_keyboard();
}

}  // namespace

int main() {
    if (!mm_open_window(1024, 719, "pad probe", nullptr, 0)) return 2;
    mm_open_screen(1024, 719);
    // Waits for the focus (as long as 30 s, on a loaded machine).
    for (int i = 0; i < 3000 && !SDL_GetKeyboardFocus(); ++i) {
        poll();
        SDL_Delay(10);
    }
    expect(SDL_GetKeyboardFocus() != nullptr, "the window has the focus");

    // Plugged in while the layer runs: opened at the next poll.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    expect(device >= 0, "a virtual game controller is plugged in");
    poll();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    expect(pad != nullptr, "its joystick opens");
    poll();

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    poll();
    expect(mm_key_pressed(MM_KEY_UP) == 1, "the D-pad's up is the Up arrow");
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
    poll();
    expect(mm_key_pressed(MM_KEY_UP) == 0, "a press counts once");

    // A press and release between two polls.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_PumpEvents();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    poll();
    expect(mm_key_pressed(MM_KEY_LEFT) == 1, "a tap of the D-pad between two polls counts");

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    poll();
    expect(mm_key_pressed(MM_KEY_RIGHT) == 1, "the left stick pushed right is the Right arrow");
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    poll();
    expect(mm_key_pressed(MM_KEY_DOWN) == 1, "the left stick pushed down is the Down arrow");
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    poll();
    expect(mm_key_down(MM_KEY_RETURN) == 1, "the south button is Return");

    // Unplugged while the button is held: nothing stays held.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    poll();
    poll();
    expect(mm_key_down(MM_KEY_RETURN) == 0, "unplugged, the pad lets go of Return");

    mm_shutdown();
    return failures ? 1 : 0;
}
