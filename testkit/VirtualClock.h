// A clock on which every frame runs exactly the same number of ticks: it moves on by that
// many tick lengths at each frame's swap, to just past the last tick the frame is to run.
#ifndef ORRIVANE_TESTKIT_VIRTUALCLOCK_H
#define ORRIVANE_TESTKIT_VIRTUALCLOCK_H

#include "WindowSystemTesting.h"

class VirtualClock : public WindowSystemTesting::ClockSource
{
public:
    VirtualClock(int ticksPerFrame_p, DWORD tickLength_p);
    DWORD TickCount() override;
    std::clock_t ProgramClock() override;
    void StartFrame(int frame_p);

private:
    static const DWORD start_c = 1000;
    int ticksPerFrame_m;
    DWORD tickLength_m;
    DWORD now_m;
    bool started_m = false;
};

#endif
