// Watches the sound manager's device for a disconnection (ALC_EXT_disconnect), asked once a
// frame, and after one closes it and makes a context on the next default device that the
// opener brings, on the main thread, without waiting for it. Private to the framework.
#ifndef ORRIVANE_DEVICEWATCH_H
#define ORRIVANE_DEVICEWATCH_H

#include <AL/alc.h>

class DeviceOpener;

class DeviceWatch
{
public:
    DeviceWatch();
    ~DeviceWatch();

    // The device whose context start-up made current.
    void Watch(ALCdevice* device_p);

    enum Change
    {
        Nothing,
        // The device went away: it and the context are closed, and a new device is being opened.
        Lost,
        // A context on a new device is current: it has nothing of the old one's yet.
        Back
    };
    // The context and the device are the manager's, set anew at a change.
    Change Update(ALCcontext*& context_p, ALCdevice*& device_p);
    void Abandon();

private:
    DeviceWatch(const DeviceWatch&);
    DeviceWatch& operator=(const DeviceWatch&);

    Change TakeDevice(ALCdevice* opened_p, ALCcontext*& context_p, ALCdevice*& device_p);

    DeviceOpener* opener_m;
    bool canTell_m;
};

#endif
