// SIGINT and SIGTERM while the desktop is in use: the handler only notes the request and
// wakes the event wait; the pump then turns it into the close request to the windows.
#ifndef ORRIVANE_TERMINATIONSIGNALS_H
#define ORRIVANE_TERMINATIONSIGNALS_H

#include <cstdint>

class TerminationSignals
{
public:
    // wakeEvent_p is the SDL event type pushed to end a wait once a signal has come.
    static void Install(std::uint32_t wakeEvent_p);
    // Gives the signals back to what handled them before.
    static void Uninstall();
    // True once for every request that came since the last call.
    static bool TakeRequest();
};

#endif
