// The window manager's reading of the game controllers, once a frame.
#include "WindowManager.h"

#include "DeviceInput.h"
#include "InputEngine.h"
#include "RunReadings.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The codes from firstCode_c on are treated as one unbroken run, and each has one bit in a 32-bit
// mask. The run must therefore not grow beyond 32 codes.
const unsigned int firstCode_c = VK_GAMEPAD_A;
const unsigned int codeCount_c = VK_GAMEPAD_RIGHT_THUMBSTICK_LEFT - VK_GAMEPAD_A + 1;

struct ButtonCode
{
    WORD bit_m;
    unsigned int code_m;
};

const ButtonCode buttonCodes_c[] = {
    {XINPUT_GAMEPAD_A, VK_GAMEPAD_A},
    {XINPUT_GAMEPAD_B, VK_GAMEPAD_B},
    {XINPUT_GAMEPAD_X, VK_GAMEPAD_X},
    {XINPUT_GAMEPAD_Y, VK_GAMEPAD_Y},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, VK_GAMEPAD_RIGHT_SHOULDER},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, VK_GAMEPAD_LEFT_SHOULDER},
    {XINPUT_GAMEPAD_DPAD_UP, VK_GAMEPAD_DPAD_UP},
    {XINPUT_GAMEPAD_DPAD_DOWN, VK_GAMEPAD_DPAD_DOWN},
    {XINPUT_GAMEPAD_DPAD_LEFT, VK_GAMEPAD_DPAD_LEFT},
    {XINPUT_GAMEPAD_DPAD_RIGHT, VK_GAMEPAD_DPAD_RIGHT},
    {XINPUT_GAMEPAD_START, VK_GAMEPAD_MENU},
    {XINPUT_GAMEPAD_BACK, VK_GAMEPAD_VIEW},
    {XINPUT_GAMEPAD_LEFT_THUMB, VK_GAMEPAD_LEFT_THUMBSTICK_BUTTON},
    {XINPUT_GAMEPAD_RIGHT_THUMB, VK_GAMEPAD_RIGHT_THUMBSTICK_BUTTON},
};

// Held while the stick is past its dead zone that way (sign 1: up or right).
struct DirectionCode
{
    // A pointer to member lets one loop read whichever stick axis the entry names.
    SHORT XINPUT_GAMEPAD::*axis_m;
    int sign_m;
    int deadZone_m;
    unsigned int code_m;
};

const int leftZone_c = XINPUT_GAMEPAD_LEFT_THUMB_DEADZONE;
const int rightZone_c = XINPUT_GAMEPAD_RIGHT_THUMB_DEADZONE;

const DirectionCode directionCodes_c[] = {
    {&XINPUT_GAMEPAD::sThumbLY, 1, leftZone_c, VK_GAMEPAD_LEFT_THUMBSTICK_UP},
    {&XINPUT_GAMEPAD::sThumbLY, -1, leftZone_c, VK_GAMEPAD_LEFT_THUMBSTICK_DOWN},
    {&XINPUT_GAMEPAD::sThumbLX, 1, leftZone_c, VK_GAMEPAD_LEFT_THUMBSTICK_RIGHT},
    {&XINPUT_GAMEPAD::sThumbLX, -1, leftZone_c, VK_GAMEPAD_LEFT_THUMBSTICK_LEFT},
    {&XINPUT_GAMEPAD::sThumbRY, 1, rightZone_c, VK_GAMEPAD_RIGHT_THUMBSTICK_UP},
    {&XINPUT_GAMEPAD::sThumbRY, -1, rightZone_c, VK_GAMEPAD_RIGHT_THUMBSTICK_DOWN},
    {&XINPUT_GAMEPAD::sThumbRX, 1, rightZone_c, VK_GAMEPAD_RIGHT_THUMBSTICK_RIGHT},
    {&XINPUT_GAMEPAD::sThumbRX, -1, rightZone_c, VK_GAMEPAD_RIGHT_THUMBSTICK_LEFT},
};

// The code must lie in the run that starts at firstCode_c. PollGamepads turns the bit's index back
// into a code by adding firstCode_c.
std::uint32_t Bit(unsigned int code_p)
{
    return 1u << (code_p - firstCode_c);
}

// Gathers one controller's buttons, stick directions and triggers into a mask. A stick pushed
// diagonally can hold two directions at once, since each axis is compared by itself.
std::uint32_t CodesHeld(const XINPUT_GAMEPAD& pad_p)
{
    std::uint32_t held_l = 0;
    for (const ButtonCode& entry_l : buttonCodes_c)
    {
        held_l |= (pad_p.wButtons & entry_l.bit_m) != 0 ? Bit(entry_l.code_m) : 0;
    }
    for (const DirectionCode& entry_l : directionCodes_c)
    {
        // The product is an int, so -1 times -32768 gives 32768 without overflow. A value equal to
        // the dead zone is not held, which matches StickAxis returning 0 there.
        held_l |=
            entry_l.sign_m * (pad_p.*entry_l.axis_m) > entry_l.deadZone_m ? Bit(entry_l.code_m) : 0;
    }
    const int threshold_l = XINPUT_GAMEPAD_TRIGGER_THRESHOLD;
    held_l |= pad_p.bLeftTrigger > threshold_l ? Bit(VK_GAMEPAD_LEFT_TRIGGER) : 0;
    held_l |= pad_p.bRightTrigger > threshold_l ? Bit(VK_GAMEPAD_RIGHT_TRIGGER) : 0;
    return held_l;
}

// Past the dead zone the stick's travel is spread over 0 to 1, so the axis leaves 0 where the
// direction's code begins to be held.
float StickAxis(SHORT value_p, int deadZone_p)
{
    // A SHORT reaches -32768 but only 32767, so the magnitude is capped to make both ends exactly
    // 1 in size.
    int beyond_l = std::min(std::abs(static_cast<int>(value_p)), 32767) - deadZone_p;
    if (beyond_l <= 0)
    {
        return 0.0f;
    }
    // With a dead zone of 7849, a value of 20308 is 12459 beyond it out of 24918, which gives 0.5.
    float axis_l = static_cast<float>(beyond_l) / static_cast<float>(32767 - deadZone_p);
    return value_p < 0 ? -axis_l : axis_l;
}
} // namespace

void WindowManager::PollGamepads()
{
    std::uint32_t held_l = 0;
    XINPUT_GAMEPAD axes_l{};
    bool axesFound_l = false;
    RunReadings* readings_l = RunReadings::runReadings_i();
    for (DWORD slot_l = 0; slot_l < XUSER_MAX_COUNT; ++slot_l)
    {
        XINPUT_STATE state_l;
        if (readings_l->GamepadState(slot_l, &state_l) != ERROR_SUCCESS)
        {
            continue;
        }
        held_l |= CodesHeld(state_l.Gamepad);
        if (!axesFound_l)
        {
            axes_l = state_l.Gamepad;
            axesFound_l = true;
        }
    }
    // A controller gone holds nothing, so what it held is released here.
    std::uint32_t changed_l = held_l ^ gamepadCodes_m;
    for (unsigned int index_l = 0; index_l < codeCount_c; ++index_l)
    {
        std::uint32_t bit_l = 1u << index_l;
        if ((changed_l & bit_l) != 0 && (held_l & bit_l) != 0)
        {
            inputEngine_m->KeyOrButtonPressed(firstCode_c + index_l);
        }
        else if ((changed_l & bit_l) != 0)
        {
            inputEngine_m->KeyOrButtonReleased(firstCode_c + index_l);
        }
    }
    gamepadCodes_m = held_l;
    // The game's y runs down the screen; the controller's runs up.
    inputEngine_m->SetGamepadAxis(KeysAndButtons::LEFTSTICKX_AXIS,
                                  StickAxis(axes_l.sThumbLX, leftZone_c));
    inputEngine_m->SetGamepadAxis(KeysAndButtons::LEFTSTICKY_AXIS,
                                  -StickAxis(axes_l.sThumbLY, leftZone_c));
    inputEngine_m->SetGamepadAxis(KeysAndButtons::RIGHTSTICKX_AXIS,
                                  StickAxis(axes_l.sThumbRX, rightZone_c));
    inputEngine_m->SetGamepadAxis(KeysAndButtons::RIGHTSTICKY_AXIS,
                                  -StickAxis(axes_l.sThumbRY, rightZone_c));
    inputEngine_m->SetGamepadAxis(KeysAndButtons::LEFTTRIGGER_AXIS,
                                  static_cast<float>(axes_l.bLeftTrigger) / 255.0f);
    inputEngine_m->SetGamepadAxis(KeysAndButtons::RIGHTTRIGGER_AXIS,
                                  static_cast<float>(axes_l.bRightTrigger) / 255.0f);
}
