#include "KitBackend.h"

#include "WindowSystemTesting.h"

// The layer's offscreen backend needs no display; without OpenGL over EGL the game runs on
// the null backend, undrawn.
bool KitBackend::UseHeadless()
{
    return WindowSystemTesting::UseOffscreenBackend();
}
