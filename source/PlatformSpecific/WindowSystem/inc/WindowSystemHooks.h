// What a game may attach to the window-system layer, in a shipped build as in a test: a
// clock in place of the system's, and observers of the frames shown, the messages
// dispatched and the moments the queue runs empty. A recorder of play uses them; nothing
// else in the layer changes with them. Each setter replaces the one before; null detaches.
#ifndef ORRIVANE_WINDOWSYSTEMHOOKS_H
#define ORRIVANE_WINDOWSYSTEMHOOKS_H

#include "WindowSystem.h"

#include <ctime>

namespace WindowSystemHooks
{
// Where GetTickCount and ProgramClock take their values while it is set.
class ClockSource
{
public:
    virtual DWORD TickCount() = 0;
    virtual std::clock_t ProgramClock() = 0;

protected:
    ~ClockSource() = default;
};
void SetClockSource(ClockSource* source_p);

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

// Told of every message DispatchMessageA hands to a window procedure, before it is handled.
class MessageObserver
{
public:
    virtual void MessageDispatched(const MSG& message_p) = 0;

protected:
    ~MessageObserver() = default;
};
void SetMessageObserver(MessageObserver* observer_p);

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
} // namespace WindowSystemHooks

#endif
