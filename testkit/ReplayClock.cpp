/*
 * Hands the recorded tick and program-clock readings back one per call, each from its own index,
 * so extra calls to one clock do not shift the other.
 */
#include "ReplayClock.h"

// Past the end of the readings the clock stays at the last one.
DWORD ReplayClock::TickCount()
{
    const auto& readings_l = session_m.tickReadings_m;
    if (!begun_m || readings_l.empty())
    {
        // This is the session's field, not this class's index of the same name.
        return session_m.nextTick_m;
    }
    DWORD now_l = readings_l[nextTick_m < readings_l.size() ? nextTick_m : readings_l.size() - 1];
    ++nextTick_m;
    return now_l;
}

std::clock_t ReplayClock::ProgramClock()
{
    const auto& readings_l = session_m.programClockReadings_m;
    if (readings_l.empty())
    {
        return 0;
    }
    if (!begun_m)
    {
        return static_cast<std::clock_t>(readings_l.front());
    }
    std::int64_t now_l =
        readings_l[nextClock_m < readings_l.size() ? nextClock_m : readings_l.size() - 1];
    ++nextClock_m;
    return static_cast<std::clock_t>(now_l);
}
