/*
 * Attaches a virtual SDL joystick described as a game controller and keeps it open, so that its
 * buttons and axes can be set through the handle. A null handle means not attached, whether
 * because a step failed or after Detach.
 */
#include "VirtualGamepad.h"

#include <cstdio>

VirtualGamepad::VirtualGamepad()
{
    joystickStarted_m = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    SDL_VirtualJoystickDesc description_l{};
    description_l.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description_l.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description_l.naxes = SDL_CONTROLLER_AXIS_MAX;
    description_l.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    int device_l = joystickStarted_m ? SDL_JoystickAttachVirtualEx(&description_l) : -1;
    joystick_m = device_l >= 0 ? SDL_JoystickOpen(device_l) : nullptr;
    if (joystick_m == nullptr)
    {
        std::fprintf(stderr, "VirtualGamepad: not attached: %s\n", SDL_GetError());
    }
}

VirtualGamepad::~VirtualGamepad()
{
    Detach();
    // SDL counts the starts of a subsystem, so only a start that succeeded is matched by a quit.
    if (joystickStarted_m)
    {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
}

void VirtualGamepad::Detach()
{
    if (joystick_m == nullptr)
    {
        return;
    }
    SDL_JoystickID instance_l = SDL_JoystickInstanceID(joystick_m);
    // Detaching takes a device index, which can shift as devices come and go, so the current one
    // is found through the instance identifier.
    for (int device_l = 0; device_l < SDL_NumJoysticks(); ++device_l)
    {
        if (SDL_JoystickGetDeviceInstanceID(device_l) == instance_l)
        {
            SDL_JoystickDetachVirtual(device_l);
            break;
        }
    }
    SDL_JoystickClose(joystick_m);
    joystick_m = nullptr;
}

void VirtualGamepad::SetButton(SDL_GameControllerButton button_p, bool down_p)
{
    SDL_JoystickSetVirtualButton(joystick_m, button_p, down_p ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualGamepad::SetAxis(SDL_GameControllerAxis axis_p, Sint16 value_p)
{
    SDL_JoystickSetVirtualAxis(joystick_m, axis_p, value_p);
}
