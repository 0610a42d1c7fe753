// The window-system services the framework is written against, on Windows: the real Win32,
// WGL, OpenGL and XInput headers, and the one name of the framework's own that the Linux
// layer gives beside them. The framework includes this header and no other of the platform.
#ifndef ORRIVANE_WINDOWSYSTEM_H
#define ORRIVANE_WINDOWSYSTEM_H

// std::min and std::max stay usable beside the window system's names.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The system's gl.h is OpenGL 1.1; what the framework uses of 1.2 (GL_CLAMP_TO_EDGE,
// GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV) is in glext.h.
#include <GL/gl.h>

#include <GL/glext.h>

#include <xinput.h>

#include <ctime>

// The C run-time's clock(): milliseconds of real time since the program started (1000 per
// second), or -1 when no clock is available. The framework reads it under this name on every
// platform, since Linux's clock() counts processor time instead.
std::clock_t ProgramClock();

#endif
