// What a run reads in place of the system's clocks, and what it is told when the loop finds
// its queue empty between frames: a headless runner (the test kit) drives a run through it on
// every platform, the layer's hooks being Linux's alone. RunReadings reads it where it would
// read GetTickCount and ProgramClock, and goes on recording or replaying as it does live.
#ifndef ORRIVANE_RUNSOURCE_H
#define ORRIVANE_RUNSOURCE_H

#include "WindowSystem.h"

#include <ctime>

class RunSource
{
public:
    virtual DWORD TickCount() = 0;
    virtual std::clock_t ProgramClock() = 0;
    // The loop's look at its queue found it empty: what is posted here (PostMessageA,
    // PostQuitMessage) comes out of that same look.
    virtual void QueueEmpty(HWND window_p) = 0;

protected:
    ~RunSource() = default;
};

#endif
