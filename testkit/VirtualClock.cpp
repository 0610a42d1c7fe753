#include "VirtualClock.h"

VirtualClock::VirtualClock(int ticksPerFrame_p, DWORD tickLength_p)
    : ticksPerFrame_m(ticksPerFrame_p), tickLength_m(tickLength_p), now_m(start_c)
{
}

DWORD VirtualClock::TickCount()
{
    return now_m;
}

std::clock_t VirtualClock::ProgramClock()
{
    return static_cast<std::clock_t>(now_m - start_c);
}

// The tick due at start + n × length runs when the count is past it.
void VirtualClock::StartFrame(int frame_p)
{
    DWORD lastTick_l = static_cast<DWORD>(frame_p * ticksPerFrame_m + ticksPerFrame_m - 1);
    now_m = start_c + lastTick_l * tickLength_m + 1;
}
