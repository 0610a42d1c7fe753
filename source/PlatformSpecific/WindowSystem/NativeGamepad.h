// One game controller as the native system reads it, in the layer's own terms; the shared
// code turns it into the window system's controller state. The axes keep the native ranges,
// SDL's: sticks -32768 to 32767 with y positive down, triggers 0 (at rest) to 32767.
#ifndef ORRIVANE_NATIVEGAMEPAD_H
#define ORRIVANE_NATIVEGAMEPAD_H

#include <cstdint>

enum class NativeGamepadButton
{
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};

const int nativeGamepadButtonCount = 14;

inline std::uint32_t NativeGamepadBit(NativeGamepadButton button_p)
{
    return 1u << static_cast<unsigned int>(button_p);
}

struct NativeGamepad
{
    // The buttons held, by their bits.
    std::uint32_t buttons = 0;
    int leftX = 0;
    int leftY = 0;
    int rightX = 0;
    int rightY = 0;
    int leftTrigger = 0;
    int rightTrigger = 0;
};

#endif
