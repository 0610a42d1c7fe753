// The one door through which tests change what the window-system layer does. The program
// never includes it, so the program always runs on the real backend.
#ifndef ORRIVANE_WINDOWSYSTEMTESTING_H
#define ORRIVANE_WINDOWSYSTEMTESTING_H

#include "NativeEvent.h"
#include "NativeGamepad.h"
#include "WindowSystem.h"

#include <cstdint>

namespace WindowSystemTesting
{
// Where GetTickCount and ProgramClock take their values while a clock source is set, under
// either backend. The last of SetClockSource, SetTestClock and UseSystemClock decides.
class ClockSource
{
public:
    virtual DWORD TickCount() = 0;
    virtual std::clock_t ProgramClock() = 0;

protected:
    ~ClockSource() = default;
};
// Null returns to the system clock.
void SetClockSource(ClockSource* source_p);
// A clock source that stands still: GetTickCount returns tickCount_p and ProgramClock returns
// programClock_p until they are set again.
void SetTestClock(DWORD tickCount_p, std::clock_t programClock_p);
void UseSystemClock();

// Told of every frame by wglSwapLayerBuffers, just before it presents: the window's frame is
// complete in the back buffer and its context is current.
class FrameObserver
{
public:
    virtual void FrameComplete(HWND window_p) = 0;

protected:
    ~FrameObserver() = default;
};
void SetFrameObserver(FrameObserver* observer_p);
void NotifyFrameObserver(HWND window_p);

// Told of every message DispatchMessageA hands to a window procedure, before it is handled.
class MessageObserver
{
public:
    virtual void MessageDispatched(const MSG& message_p) = 0;

protected:
    ~MessageObserver() = default;
};
void SetMessageObserver(MessageObserver* observer_p);
void NotifyMessageObserver(const MSG& message_p);

// Told when PeekMessageA finds the queue empty (no message and no quit request), before it
// returns: a message posted from QueueEmpty is the one that same call returns. The loop
// peeks before each frame, so this is the moment between two frames with their input taken.
class QueueObserver
{
public:
    virtual void QueueEmpty() = 0;

protected:
    ~QueueObserver() = default;
};
void SetQueueObserver(QueueObserver* observer_p);
void NotifyQueueObserver();

// Each of these starts afresh: the windows, classes, contexts, queued messages and requested
// failures of the backend used so far are dropped without any message being sent.
void UseNullBackend();
void UseRealBackend();
// The real backend on SDL's offscreen driver: OpenGL over EGL with no display, so frames are
// drawn for real and can be read back. False, with the null backend chosen instead, when no
// OpenGL context can be made that way.
bool UseOffscreenBackend();

enum class Failure
{
    ClassRegistration,
    WindowCreation,
    PixelFormat,
    ContextCreation
};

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
