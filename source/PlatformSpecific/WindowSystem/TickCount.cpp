#include "WindowSystem.h"
#include "WindowSystemTesting.h"

#include <time.h>

namespace
{
// The clock SetTestClock sets: it moves only when it is set again.
class StillClock final : public WindowSystemTesting::ClockSource
{
public:
    DWORD TickCount() override { return tickCount_m; }
    std::clock_t ProgramClock() override { return programClock_m; }
    DWORD tickCount_m = 0;
    std::clock_t programClock_m = 0;
};

StillClock stillClock_s;
WindowSystemTesting::ClockSource* clockSource_s = nullptr;

bool ReadMonotonicMilliseconds(std::int64_t& milliseconds_p)
{
    timespec now_l{};
    if (clock_gettime(CLOCK_MONOTONIC, &now_l) != 0)
    {
        return false;
    }
    milliseconds_p = static_cast<std::int64_t>(now_l.tv_sec) * 1000 + now_l.tv_nsec / 1000000;
    return true;
}

// The moment the program started, taken by the first reader or at static initialisation,
// whichever comes first.
const std::int64_t& ProgramStartMilliseconds()
{
    static std::int64_t start_l = 0;
    static const bool read_l = ReadMonotonicMilliseconds(start_l);
    (void)read_l;
    return start_l;
}

const std::int64_t& programStart_s = ProgramStartMilliseconds();
} // namespace

DWORD GetTickCount()
{
    if (clockSource_s != nullptr)
    {
        return clockSource_s->TickCount();
    }
    std::int64_t now_l = 0;
    ReadMonotonicMilliseconds(now_l);
    return static_cast<DWORD>(now_l);
}

std::clock_t ProgramClock()
{
    if (clockSource_s != nullptr)
    {
        return clockSource_s->ProgramClock();
    }
    std::int64_t now_l = 0;
    if (!ReadMonotonicMilliseconds(now_l))
    {
        return static_cast<std::clock_t>(-1);
    }
    return static_cast<std::clock_t>(now_l - programStart_s);
}

namespace WindowSystemTesting
{
void SetTestClock(DWORD tickCount_p, std::clock_t programClock_p)
{
    stillClock_s.tickCount_m = tickCount_p;
    stillClock_s.programClock_m = programClock_p;
    clockSource_s = &stillClock_s;
}

void UseSystemClock()
{
    clockSource_s = nullptr;
}

void SetClockSource(ClockSource* source_p)
{
    clockSource_s = source_p;
}
} // namespace WindowSystemTesting
