// The controls a test has over the window-system layer: which backend it runs on, a clock
// that stands still, failures and native events of the null backend. Tests and the test
// kit's runner use it; the framework and a shipped game never do. What a shipped game may
// attach (a clock source, observers) is in WindowSystemHooks.h.
#ifndef ORRIVANE_WINDOWSYSTEMTESTING_H
#define ORRIVANE_WINDOWSYSTEMTESTING_H

#include "NativeEvent.h"
#include "NativeGamepad.h"
#include "NullBackend.h"
#include "WindowSystem.h"
#include "WindowSystemHooks.h"

#include <cstdint>

namespace WindowSystemTesting
{
// A clock source that stands still: GetTickCount returns tickCount_p and ProgramClock returns
// programClock_p until they are set again. It replaces any clock source set before.
void SetTestClock(DWORD tickCount_p, std::clock_t programClock_p);
// Detaches whatever clock source is set: the system clock again.
void UseSystemClock();

// Each of these starts afresh: the windows, classes, contexts, queued messages and requested
// failures of the backend used so far are dropped without any message being sent. The
// hooks a game attached stay.
void UseNullBackend();
void UseRealBackend();
// The real backend on SDL's offscreen driver: OpenGL over EGL with no display, so frames are
// drawn for real and can be read back. False, with the null backend chosen instead, when no
// OpenGL context can be made that way.
bool UseOffscreenBackend();

using Failure = NullFailure;

// The null backend fails this way from now on, until UseNullBackend is called again.
void RequestFailure(Failure failure_p);

// Queues a native event of the window for the null backend; the next PeekMessageA or
// WaitMessage turns it into messages. The event's window field is filled in here.
void ScriptEvent(HWND window_p, NativeEvent event_p);

// The null backend's game controller in the user slot (0 to 3) reads as the pad from now on;
// a slot that was empty is connected. Removing it leaves the slot empty.
void SetGamepad(DWORD slot_p, const NativeGamepad& pad_p);
void RemoveGamepad(DWORD slot_p);

// How many times a window title was handed to the null backend's display.
int TitlesSentToDisplay();

// The window's native id: the SDL window id under the real backend (for SDL_PushEvent and
// SDL_GetWindowFromID), the null backend's own number under it; 0 for no window.
std::uint32_t NativeWindowOf(HWND window_p);
} // namespace WindowSystemTesting

#endif
