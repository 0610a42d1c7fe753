// A clock on which every frame runs exactly the same number of ticks. It stands at its start
// while the game is made and initialised, so the loop's first tick is due there, also when
// Initialize restarts the tick schedule; each frame starts just past the last tick it runs.
#ifndef ORRIVANE_TESTKIT_VIRTUALCLOCK_H
#define ORRIVANE_TESTKIT_VIRTUALCLOCK_H

#include "WindowSystem.h"

#include <ctime>

class VirtualClock final
{
public:
    VirtualClock(int ticksPerFrame_p, DWORD tickLength_p);
    DWORD TickCount();
    std::clock_t ProgramClock();
    void StartFrame(int frame_p);

private:
    static const DWORD start_c = 1000;
    int ticksPerFrame_m;
    DWORD tickLength_m;
    DWORD now_m;
};

#endif
