// SIGINT, SIGTERM and SIGHUP (unless it was ignored from the start, as under nohup), from the
// program's start to its end; SIGQUIT keeps its core dump. The handler only notes the request
// and wakes the event wait; the pump then turns it into the close request to the windows, so
// the game ends the normal way whenever the request comes. Requests while one is being served
// are absorbed, but one that comes 3 s or more after the first ends the process at once: a
// game stuck in a hook can still be stopped.
#ifndef ORRIVANE_TERMINATIONSIGNALS_H
#define ORRIVANE_TERMINATIONSIGNALS_H

#include <cstdint>

class TerminationSignals
{
public:
    // Idempotent; the handlers stay until the process ends.
    static void Install();
    // The SDL event type pushed to end a wait once a request has come; 0 while SDL's events
    // are not running.
    static void SetWakeEvent(std::uint32_t wakeEvent_p);
    // True once for every request that came since the last call.
    static bool TakeRequest();
};

#endif
