/*
 * Notes the time of each alcOpenDevice call under a lock before passing the call on.
 */
#include "OpenAttempts.h"

#include <AL/alc.h>

#include <mutex>

namespace
{
std::mutex mutex_s;
std::vector<std::chrono::steady_clock::time_point> moments_s;
} // namespace

extern "C" ALCdevice* __real_alcOpenDevice(const ALCchar* name_p);

extern "C" ALCdevice* __wrap_alcOpenDevice(const ALCchar* name_p)
{
    {
        // The lock is released before the real call, so a slow opening does not hold up other
        // threads.
        std::lock_guard<std::mutex> lock_l(mutex_s);
        moments_s.push_back(std::chrono::steady_clock::now());
    }
    return __real_alcOpenDevice(name_p);
}

std::vector<std::chrono::steady_clock::time_point> OpenAttempts::Moments()
{
    std::lock_guard<std::mutex> lock_l(mutex_s);
    return moments_s;
}
