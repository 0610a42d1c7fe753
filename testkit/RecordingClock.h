// The system clock, with every reading kept for the session being recorded.
#ifndef ORRIVANE_TESTKIT_RECORDINGCLOCK_H
#define ORRIVANE_TESTKIT_RECORDINGCLOCK_H

#include "Session.h"
#include "WindowSystemHooks.h"

class RecordingClock final : public WindowSystemHooks::ClockSource
{
public:
    explicit RecordingClock(OrrivaneTestKit::Session& session_p) : session_m(session_p) {}
    DWORD TickCount() override;
    std::clock_t ProgramClock() override;

private:
    OrrivaneTestKit::Session& session_m;
};

#endif
