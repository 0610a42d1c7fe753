/*
 * Both clocks ask the clock source attached to the layer first and read the monotonic clock only
 * without one, so a test can hold them still. GetTickCount gives the plain reading, ProgramClock
 * the time passed since the start reading.
 */
#include "LayerState.h"

#include <time.h>

namespace
{
bool ReadMonotonicMilliseconds(std::int64_t& milliseconds_p)
{
    timespec now_l{};
    if (clock_gettime(CLOCK_MONOTONIC, &now_l) != 0)
    {
        return false;
    }
    // Whole milliseconds, rounded down: 12 s and 345678901 ns give 12345.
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

const std::int64_t& programStart_c = ProgramStartMilliseconds();
} // namespace

DWORD GetTickCount()
{
    WindowSystemHooks::ClockSource* source_l = Layer().hooks_m.clock_m;
    if (source_l != nullptr)
    {
        return source_l->TickCount();
    }
    std::int64_t now_l = 0;
    ReadMonotonicMilliseconds(now_l);
    // Keeps the low 32 bits: 4294967297 ms reads as 1. Unsigned differences stay right across the
    // wrap.
    return static_cast<DWORD>(now_l);
}

std::clock_t ProgramClock()
{
    WindowSystemHooks::ClockSource* source_l = Layer().hooks_m.clock_m;
    if (source_l != nullptr)
    {
        return source_l->ProgramClock();
    }
    std::int64_t now_l = 0;
    if (!ReadMonotonicMilliseconds(now_l))
    {
        return static_cast<std::clock_t>(-1);
    }
    return static_cast<std::clock_t>(now_l - programStart_c);
}
