/*
 * Polls the open device for a disconnection and steers the change to a new one. Update has two
 * modes: while the opener is trying, it collects a device; otherwise it asks the current device
 * whether it is still connected. A loss tears down context and device before the opener starts,
 * and a device that gives no usable context sends the opener back to work.
 */
#include "DeviceWatch.h"

#include "DeviceOpener.h"
#include "OpenALState.h"

#include <AL/alext.h>

DeviceWatch::DeviceWatch() : opener_m(new DeviceOpener()), canTell_m(false) {}

DeviceWatch::~DeviceWatch()
{
    delete opener_m;
}

void DeviceWatch::Watch(ALCdevice* device_p)
{
    // Asked anew for each device, as support may differ between them. Without it ALC_CONNECTED is
    // no valid query, and Update reports Nothing.
    canTell_m = alcIsExtensionPresent(device_p, "ALC_EXT_disconnect") == ALC_TRUE;
}

// A lost device has stopped every source, and its names go with it.
DeviceWatch::Change DeviceWatch::Update(ALCcontext*& context_p, ALCdevice*& device_p)
{
    if (opener_m->IsTrying())
    {
        ALCdevice* device_l = opener_m->Poll();
        return device_l == nullptr ? Nothing : TakeDevice(device_l, context_p, device_p);
    }
    if (!canTell_m || !OpenALState::IsOpen())
    {
        return Nothing;
    }
    ALCint connected_l = ALC_TRUE;
    alcGetIntegerv(device_p, ALC_CONNECTED, 1, &connected_l);
    if (connected_l != ALC_FALSE)
    {
        return Nothing;
    }
    // The order matters: a context is released before it is destroyed, and destroyed before its
    // device is closed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_p);
    alcCloseDevice(device_p);
    context_p = nullptr;
    device_p = nullptr;
    OpenALState::ContextGone(OpenALState::Reopening::Awaited);
    opener_m->Begin();
    return Lost;
}

// The opener only opened the device: the context is made here, on the thread that uses it.
DeviceWatch::Change DeviceWatch::TakeDevice(ALCdevice* opened_p, ALCcontext*& context_p,
                                            ALCdevice*& device_p)
{
    ALCcontext* context_l = alcCreateContext(opened_p, nullptr);
    if (context_l == nullptr || alcMakeContextCurrent(context_l) != ALC_TRUE)
    {
        if (context_l != nullptr)
        {
            alcDestroyContext(context_l);
        }
        alcCloseDevice(opened_p);
        opener_m->Resume();
        return Nothing;
    }
    context_p = context_l;
    device_p = opened_p;
    OpenALState::ContextMade();
    Watch(device_p);
    return Back;
}

void DeviceWatch::Abandon()
{
    opener_m->Abandon();
}
