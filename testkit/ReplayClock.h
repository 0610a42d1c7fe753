// The readings of a recorded session, given back in the order they were taken. Until the
// game reaches the point where recording began, the clock stands at the first tick's time.
#ifndef ORRIVANE_TESTKIT_REPLAYCLOCK_H
#define ORRIVANE_TESTKIT_REPLAYCLOCK_H

#include "Session.h"
#include "WindowSystem.h"

#include <cstddef>
#include <ctime>

class ReplayClock final
{
public:
    explicit ReplayClock(const OrrivaneTestKit::Session& session_p) : session_m(session_p) {}
    DWORD TickCount();
    std::clock_t ProgramClock();
    void Begin() { begun_m = true; }

private:
    const OrrivaneTestKit::Session& session_m;
    bool begun_m = false;
    std::size_t nextTick_m = 0;
    std::size_t nextClock_m = 0;
};

#endif
