// The game controllers' service: the backend's reading of a controller, in the window
// system's terms.
#include "LayerState.h"

#include <algorithm>

namespace
{
// Pairs one native button with its XInput bit, because the two sets number their buttons
// differently: native A is bit 0, while XINPUT_GAMEPAD_A is 0x1000.
struct ButtonBit
{
    NativeGamepadButton button_m;
    WORD bit_m;
};

const ButtonBit buttonBits_c[] = {
    {NativeGamepadButton::A, XINPUT_GAMEPAD_A},
    {NativeGamepadButton::B, XINPUT_GAMEPAD_B},
    {NativeGamepadButton::X, XINPUT_GAMEPAD_X},
    {NativeGamepadButton::Y, XINPUT_GAMEPAD_Y},
    {NativeGamepadButton::Back, XINPUT_GAMEPAD_BACK},
    {NativeGamepadButton::Start, XINPUT_GAMEPAD_START},
    {NativeGamepadButton::LeftStick, XINPUT_GAMEPAD_LEFT_THUMB},
    {NativeGamepadButton::RightStick, XINPUT_GAMEPAD_RIGHT_THUMB},
    {NativeGamepadButton::LeftShoulder, XINPUT_GAMEPAD_LEFT_SHOULDER},
    {NativeGamepadButton::RightShoulder, XINPUT_GAMEPAD_RIGHT_SHOULDER},
    {NativeGamepadButton::DpadUp, XINPUT_GAMEPAD_DPAD_UP},
    {NativeGamepadButton::DpadDown, XINPUT_GAMEPAD_DPAD_DOWN},
    {NativeGamepadButton::DpadLeft, XINPUT_GAMEPAD_DPAD_LEFT},
    {NativeGamepadButton::DpadRight, XINPUT_GAMEPAD_DPAD_RIGHT},
};

// Clamping comes before the cast, since a value outside the SHORT range would otherwise change
// sign: 32768 would turn into -32768.
SHORT Stick(int value_p)
{
    return static_cast<SHORT>(std::clamp(value_p, -32768, 32767));
}

// To the nearest of the 256 steps.
BYTE Trigger(int value_p)
{
    // Adding 16383, half the divisor, rounds the integer division: 64 gives 0, 65 gives 1, 16384
    // gives 128 and 32767 gives 255. The largest product, 32767 * 255, fits a 32-bit int.
    return static_cast<BYTE>((std::clamp(value_p, 0, 32767) * 255 + 16383) / 32767);
}

XINPUT_GAMEPAD Translated(const NativeGamepad& pad_p)
{
    XINPUT_GAMEPAD gamepad_l{};
    // A native button without an entry in the table is dropped here, so a new one needs its row as
    // well.
    for (const ButtonBit& entry_l : buttonBits_c)
    {
        if ((pad_p.buttons & NativeGamepadBit(entry_l.button_m)) != 0)
        {
            gamepad_l.wButtons = static_cast<WORD>(gamepad_l.wButtons | entry_l.bit_m);
        }
    }
    gamepad_l.bLeftTrigger = Trigger(pad_p.leftTrigger);
    gamepad_l.bRightTrigger = Trigger(pad_p.rightTrigger);
    // Up is positive here: the native -32768 (all the way up) has no opposite and reads 32767.
    gamepad_l.sThumbLX = Stick(pad_p.leftX);
    gamepad_l.sThumbLY = Stick(-pad_p.leftY);
    gamepad_l.sThumbRX = Stick(pad_p.rightX);
    gamepad_l.sThumbRY = Stick(-pad_p.rightY);
    return gamepad_l;
}

// Compares field by field; a field left out here could change without moving the packet number.
bool Same(const XINPUT_GAMEPAD& left_p, const XINPUT_GAMEPAD& right_p)
{
    return left_p.wButtons == right_p.wButtons && left_p.bLeftTrigger == right_p.bLeftTrigger &&
           left_p.bRightTrigger == right_p.bRightTrigger && left_p.sThumbLX == right_p.sThumbLX &&
           left_p.sThumbLY == right_p.sThumbLY && left_p.sThumbRX == right_p.sThumbRX &&
           left_p.sThumbRY == right_p.sThumbRY;
}

} // namespace

DWORD XInputGetState(DWORD dwUserIndex, XINPUT_STATE* pState)
{
    // The slot number indexes gamepadStates_m below, so it has to be checked first.
    if (pState == nullptr || dwUserIndex >= XUSER_MAX_COUNT)
    {
        return ERROR_BAD_ARGUMENTS;
    }
    *pState = XINPUT_STATE();
    NativeGamepad pad_l;
    // The caller gets a zeroed state for an absent controller, but the session keeps the slot's
    // last one. A controller that returns with the same reading therefore keeps its packet number.
    if (!CurrentBackend().ReadGamepad(dwUserIndex, pad_l))
    {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    XINPUT_STATE& last_l = CurrentSession().gamepadStates_m[dwUserIndex];
    XINPUT_GAMEPAD gamepad_l = Translated(pad_l);
    // The comparison is made after translation, so a native change too small to move a trigger
    // step is no change. From a fresh session, a pad at rest reports packet 0 and the first press
    // packet 1.
    if (!Same(gamepad_l, last_l.Gamepad))
    {
        last_l.Gamepad = gamepad_l;
        ++last_l.dwPacketNumber;
    }
    *pState = last_l;
    return ERROR_SUCCESS;
}
