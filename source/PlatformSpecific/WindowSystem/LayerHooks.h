// The hooks a game has attached (WindowSystemHooks.h), as the layer's services call them.
#ifndef ORRIVANE_LAYERHOOKS_H
#define ORRIVANE_LAYERHOOKS_H

#include "WindowSystemHooks.h"

// A null pointer means that no hook is attached. The methods check for it, so the services call
// them unconditionally; clock_m has no such method, so its reader makes the check. The struct does
// not delete the hooks.
struct LayerHooks
{
    WindowSystemHooks::ClockSource* clock_m = nullptr;
    WindowSystemHooks::FrameObserver* frame_m = nullptr;
    WindowSystemHooks::MessageObserver* message_m = nullptr;
    WindowSystemHooks::QueueObserver* queue_m = nullptr;

    void FrameComplete(HWND window_p) const
    {
        if (frame_m != nullptr)
        {
            frame_m->FrameComplete(window_p);
        }
    }
    void MessageDispatched(const MSG& message_p) const
    {
        if (message_m != nullptr)
        {
            message_m->MessageDispatched(message_p);
        }
    }
    void QueueEmpty() const
    {
        if (queue_m != nullptr)
        {
            queue_m->QueueEmpty();
        }
    }
};

#endif
