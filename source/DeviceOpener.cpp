/*
 * Opens the default audio device on a detached thread, so the caller isn't held up by
 * alcOpenDevice. Begin starts an attempt, and Poll, called again and again, hands over the device
 * once it is open or starts another attempt after a failure. The thread and the opener each hold a
 * share of the Attempt, guarded by its mutex, so it lasts until both have let go.
 */
#include "DeviceOpener.h"

#include <mutex>
#include <thread>

// Shared by the main thread and the attempt's thread, which may outlive the opener.
struct DeviceOpener::Attempt
{
    std::mutex mutex_m;
    bool ended_m = false;
    bool abandoned_m = false;
    ALCdevice* device_m = nullptr;
};

namespace
{
constexpr std::chrono::seconds retryEvery_c{1};
} // namespace

DeviceOpener::DeviceOpener() : trying_m(false) {}

DeviceOpener::~DeviceOpener()
{
    Abandon();
}

void DeviceOpener::Begin()
{
    trying_m = true;
    Start();
}

void DeviceOpener::Resume()
{
    trying_m = true;
}

bool DeviceOpener::IsTrying() const
{
    return trying_m;
}

void DeviceOpener::Start()
{
    lastStart_m = std::chrono::steady_clock::now();
    auto attempt_l = std::make_shared<Attempt>();
    try
    {
        std::thread([attempt_l] {
            ALCdevice* device_l = alcOpenDevice(nullptr);
            // Taken only after the device call: held through it, Poll and Abandon would have to
            // wait for the open to end.
            std::lock_guard<std::mutex> lock_l(attempt_l->mutex_m);
            if (attempt_l->abandoned_m)
            {
                if (device_l != nullptr)
                {
                    alcCloseDevice(device_l);
                }
                return;
            }
            attempt_l->device_m = device_l;
            attempt_l->ended_m = true;
        }).detach();
    }
    catch (...)
    {
        // No thread to be had now: the next attempt is due in a second, as after a failure.
        attempt_l->ended_m = true;
    }
    attempt_m = attempt_l;
}

ALCdevice* DeviceOpener::Poll()
{
    if (!trying_m)
    {
        return nullptr;
    }
    ALCdevice* device_l = nullptr;
    if (attempt_m)
    {
        std::lock_guard<std::mutex> lock_l(attempt_m->mutex_m);
        if (!attempt_m->ended_m)
        {
            return nullptr;
        }
        device_l = attempt_m->device_m;
        // The caller owns the device from here, so Abandon must not find it and close it.
        attempt_m->device_m = nullptr;
    }
    if (device_l != nullptr)
    {
        attempt_m.reset();
        trying_m = false;
        return device_l;
    }
    // Counted from the start of the last attempt, so one that failed after 3 seconds is followed
    // at once.
    if (std::chrono::steady_clock::now() - lastStart_m >= retryEvery_c)
    {
        Start();
    }
    return nullptr;
}

void DeviceOpener::Abandon()
{
    trying_m = false;
    if (!attempt_m)
    {
        return;
    }
    // Whichever side takes the lock second sees what the other left and closes the device, so it
    // is closed just once.
    std::lock_guard<std::mutex> lock_l(attempt_m->mutex_m);
    attempt_m->abandoned_m = true;
    if (attempt_m->device_m != nullptr)
    {
        alcCloseDevice(attempt_m->device_m);
        attempt_m->device_m = nullptr;
    }
}
