// The clocks of a game running inside a test: they stand still until the test sets them again.
// The run reads them in place of the system's through its source (RunReadings::SetSource), the
// framework's own seam, on every platform.
#ifndef ORRIVANE_TESTS_TESTCLOCK_H
#define ORRIVANE_TESTS_TESTCLOCK_H

#include "RunSource.h"

#include <ctime>

class TestClock final : public RunSource
{
public:
    // From now on the run reads tickCount_p and programClock_p, until they are set again.
    static void Set(DWORD tickCount_p, std::clock_t programClock_p);
    // The system's clocks again.
    static void Detach();

    DWORD TickCount() override { return tickCount_m; }
    std::clock_t ProgramClock() override { return programClock_m; }
    // What a test posts between frames it posts from its hooks.
    void QueueEmpty(HWND) override {}

private:
    DWORD tickCount_m = 0;
    std::clock_t programClock_m = 0;
};

#endif
