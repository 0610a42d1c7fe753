#include "KitBackend.h"

// The real Win32 has no backend to choose: the game's window is a real one, drawn through WGL
// on the desktop the test runs on (under Wine, a virtual display of its own), and shown as
// the loop shows it, since no frame runs until the window is active. Hiding it (SW_HIDE) is
// left until measured under Wine: a hidden window is never activated, so the kit would post
// the activation itself, and the pixels of a window not shown are not its own to read back.
bool KitBackend::UseHeadless()
{
    return true;
}
