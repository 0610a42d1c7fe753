#include "KitBackend.h"

// The real Win32 has no backend to choose: the game's window is a real one, drawn through WGL
// on the desktop the test runs on (under Wine, a virtual display of its own), and shown as the
// loop shows it, which activates it; no frame runs before it is active. Under Wine a window
// never shown (SW_HIDE) draws and reads back as well, but is never activated: hiding the
// kit's window takes a say in the loop's ShowWindow and an activation the kit gives itself.
bool KitBackend::UseHeadless()
{
    return true;
}
