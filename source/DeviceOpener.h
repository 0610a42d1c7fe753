// Opens the default audio device again after a loss, on a thread of its own, so that a sound
// server slow to answer, or a device whose opening blocks, never holds up a frame. The first
// attempt starts at once and each later one a second after the one before began; one runs at a
// time, and the main thread takes its device and makes the context. Abandoned, an attempt under
// way closes what it opens. Private to the framework.
#ifndef ORRIVANE_DEVICEOPENER_H
#define ORRIVANE_DEVICEOPENER_H

#include <AL/alc.h>

#include <chrono>
#include <memory>

class DeviceOpener
{
public:
    DeviceOpener();
    ~DeviceOpener();

    void Begin();
    // Tries again after a device that could not be used: the next attempt when it is due.
    void Resume();
    // A device that an attempt has opened, or null; starts the next attempt when it is due.
    ALCdevice* Poll();
    void Abandon();
    bool IsTrying() const;

private:
    DeviceOpener(const DeviceOpener&);
    DeviceOpener& operator=(const DeviceOpener&);

    struct Attempt;
    void Start();

    bool trying_m;
    std::chrono::steady_clock::time_point lastStart_m;
    std::shared_ptr<Attempt> attempt_m;
};

#endif
