#include "TestClock.h"

#include "RunReadings.h"

namespace
{
TestClock clock_s;
} // namespace

void TestClock::Set(DWORD tickCount_p, std::clock_t programClock_p)
{
    clock_s.tickCount_m = tickCount_p;
    clock_s.programClock_m = programClock_p;
    RunReadings::SetSource(&clock_s);
}

void TestClock::Detach()
{
    RunReadings::SetSource(nullptr);
}
