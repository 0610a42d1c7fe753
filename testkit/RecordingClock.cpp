#include "RecordingClock.h"

// The system's reading is taken with this source set aside for a moment.
DWORD RecordingClock::TickCount()
{
    WindowSystemHooks::SetClockSource(nullptr);
    DWORD now_l = GetTickCount();
    WindowSystemHooks::SetClockSource(this);
    session_m.tickReadings_m.push_back(now_l);
    return now_l;
}

std::clock_t RecordingClock::ProgramClock()
{
    WindowSystemHooks::SetClockSource(nullptr);
    std::clock_t now_l = ::ProgramClock();
    WindowSystemHooks::SetClockSource(this);
    session_m.programClockReadings_m.push_back(static_cast<std::int64_t>(now_l));
    return now_l;
}
