// One event of the native window system, in the layer's own terms; the shared code turns it
// into window messages. The real backend makes these from SDL events, the null backend from
// the events a test scripts.
#ifndef ORRIVANE_NATIVEEVENT_H
#define ORRIVANE_NATIVEEVENT_H

#include <cstdint>

enum class NativeEventKind
{
    KeyDown,
    KeyUp,
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    // One character of typed text (the keyboard layout's and the input method's).
    Text,
    FocusGained,
    FocusLost,
    Resized,
    Minimized,
    Restored,
    CloseRequested,
    // A termination request to the process (SIGINT, SIGTERM, SIGHUP); it goes to every window.
    TerminationRequested
};

enum class NativeButton
{
    Left,
    Right,
    Middle,
    Extra1,
    Extra2
};

struct NativeEvent
{
    NativeEventKind kind;
    // The window's native id, as the backend gave it out.
    std::uint32_t window = 0;
    // Keys: the virtual-key code, the keyboard's scan code (0xE0nn for extended keys) and
    // whether the key was already down.
    int virtualKey = 0;
    int scanCode = 0;
    bool repeat = false;
    NativeButton button = NativeButton::Left;
    // Mouse position in client pixels; for Resized and Restored, the client size.
    int x = 0;
    int y = 0;
    // Wheel notches, positive away from the user.
    int wheelNotches = 0;
    // Text: the character's code point.
    char32_t character = 0;
};

#endif
