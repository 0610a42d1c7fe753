/*
 * Each setter replaces one bare pointer in the layer's hooks, so the caller keeps ownership and
 * the object must live while attached.
 */
#include "WindowSystemHooks.h"

#include "LayerState.h"

namespace WindowSystemHooks
{
void SetClockSource(ClockSource* source_p)
{
    Layer().hooks_m.clock_m = source_p;
}

void SetFrameObserver(FrameObserver* observer_p)
{
    Layer().hooks_m.frame_m = observer_p;
}

void SetMessageObserver(MessageObserver* observer_p)
{
    Layer().hooks_m.message_m = observer_p;
}

void SetQueueObserver(QueueObserver* observer_p)
{
    Layer().hooks_m.queue_m = observer_p;
}
} // namespace WindowSystemHooks
