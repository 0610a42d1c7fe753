#include "KitBackend.h"

#include "WindowSystemTesting.h"

#include <cstdlib>

// The layer's offscreen backend needs no display; without OpenGL over EGL the game runs on
// the null backend, undrawn.
bool KitBackend::UseHeadless()
{
    return WindowSystemTesting::UseOffscreenBackend();
}

void KitBackend::SetEnvironment(const char* name_p, const char* value_p)
{
    setenv(name_p, value_p, 1);
}
