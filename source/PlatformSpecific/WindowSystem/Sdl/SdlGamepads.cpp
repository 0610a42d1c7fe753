#include "SdlGamepads.h"

#include <cstdio>

namespace
{
struct ButtonEntry
{
    SDL_GameControllerButton sdlButton_m;
    NativeGamepadButton button_m;
};

// SDL names the buttons by their place, as the window system does: A is the lowest of the four.
const ButtonEntry buttons_c[] = {
    {SDL_CONTROLLER_BUTTON_A, NativeGamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, NativeGamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, NativeGamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, NativeGamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, NativeGamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, NativeGamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, NativeGamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, NativeGamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, NativeGamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, NativeGamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, NativeGamepadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, NativeGamepadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, NativeGamepadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, NativeGamepadButton::DpadRight},
};

SDL_JoystickID InstanceOf(SDL_GameController* controller_p)
{
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_p));
}
} // namespace

void SdlGamepads::Notice(const SDL_Event& event_p)
{
    bool removed_l = event_p.type == SDL_CONTROLLERDEVICEREMOVED;
    if (!started_m || (!removed_l && event_p.type != SDL_CONTROLLERDEVICEADDED))
    {
        return;
    }
    for (int slot_l = 0; removed_l && slot_l < slotCount_m; ++slot_l)
    {
        if (slots_m[slot_l] != nullptr && InstanceOf(slots_m[slot_l]) == event_p.cdevice.which)
        {
            Close(slot_l);
        }
    }
    // A removal frees a slot for a controller that found none.
    OpenAdded();
}

bool SdlGamepads::Read(DWORD slot_p, NativeGamepad& pad_p)
{
    if (!startTried_m)
    {
        Start();
    }
    if (slot_p >= static_cast<DWORD>(slotCount_m) || slots_m[slot_p] == nullptr)
    {
        return false;
    }
    SDL_GameController* controller_l = slots_m[slot_p];
    // Gone before its removal was taken from the queue.
    if (!SDL_GameControllerGetAttached(controller_l))
    {
        Close(static_cast<int>(slot_p));
        return false;
    }
    pad_p = NativeGamepad();
    for (const ButtonEntry& entry_l : buttons_c)
    {
        if (SDL_GameControllerGetButton(controller_l, entry_l.sdlButton_m) != 0)
        {
            pad_p.buttons |= NativeGamepadBit(entry_l.button_m);
        }
    }
    pad_p.leftX = SDL_GameControllerGetAxis(controller_l, SDL_CONTROLLER_AXIS_LEFTX);
    pad_p.leftY = SDL_GameControllerGetAxis(controller_l, SDL_CONTROLLER_AXIS_LEFTY);
    pad_p.rightX = SDL_GameControllerGetAxis(controller_l, SDL_CONTROLLER_AXIS_RIGHTX);
    pad_p.rightY = SDL_GameControllerGetAxis(controller_l, SDL_CONTROLLER_AXIS_RIGHTY);
    pad_p.leftTrigger = SDL_GameControllerGetAxis(controller_l, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    pad_p.rightTrigger = SDL_GameControllerGetAxis(controller_l, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    return true;
}

void SdlGamepads::Start()
{
    startTried_m = true;
    // The window system reads controllers whatever window has the keyboard; SDL by default
    // drops their changes while none of ours has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        std::fprintf(stderr, "Orrivane: game controllers are not available: %s\n", SDL_GetError());
        return;
    }
    started_m = true;
    // Those present already are added now; their additions still queued find them held.
    OpenAdded();
}

// Every controller present and not yet held takes the lowest free slot, in SDL's order;
// past four, the rest wait for a slot to be freed.
void SdlGamepads::OpenAdded()
{
    for (int device_l = 0; device_l < SDL_NumJoysticks(); ++device_l)
    {
        if (!SDL_IsGameController(device_l) || Holds(SDL_JoystickGetDeviceInstanceID(device_l)))
        {
            continue;
        }
        int free_l = 0;
        while (free_l < slotCount_m && slots_m[free_l] != nullptr)
        {
            ++free_l;
        }
        if (free_l == slotCount_m)
        {
            return;
        }
        slots_m[free_l] = SDL_GameControllerOpen(device_l);
        if (slots_m[free_l] == nullptr)
        {
            std::fprintf(stderr, "Orrivane: a game controller could not be opened: %s\n",
                         SDL_GetError());
        }
    }
}

bool SdlGamepads::Holds(SDL_JoystickID instance_p) const
{
    for (SDL_GameController* controller_l : slots_m)
    {
        if (controller_l != nullptr && InstanceOf(controller_l) == instance_p)
        {
            return true;
        }
    }
    return false;
}

void SdlGamepads::Close(int slot_p)
{
    SDL_GameControllerClose(slots_m[slot_p]);
    slots_m[slot_p] = nullptr;
}
