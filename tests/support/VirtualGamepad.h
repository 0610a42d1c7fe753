// A game controller attached through SDL's virtual joysticks, as a real one would be: SDL
// adds it to its list and its game-controller layer knows it by its standard layout. Buttons
// and axes are numbered as that layer names them (SDL_CONTROLLER_BUTTON_A…).
#ifndef ORRIVANE_TESTS_VIRTUALGAMEPAD_H
#define ORRIVANE_TESTS_VIRTUALGAMEPAD_H

#include <SDL.h>

class VirtualGamepad
{
public:
    // Attaches the controller, all at rest; Attached() tells whether that worked.
    VirtualGamepad();
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool Attached() const { return joystick_m != nullptr; }
    // Takes the controller away; nothing after this.
    void Detach();

    // The change reaches SDL's state with its next update, when events are next pumped.
    void SetButton(SDL_GameControllerButton button_p, bool down_p);
    // Sticks -32768 to 32767, y positive down; triggers too, from -32768 at rest.
    void SetAxis(SDL_GameControllerAxis axis_p, Sint16 value_p);

private:
    bool joystickStarted_m = false;
    SDL_Joystick* joystick_m = nullptr;
};

#endif
