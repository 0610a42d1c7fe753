// The console's control events (Ctrl+C, Ctrl+Break, the console closed, the user logging off,
// the system shutting down) end the game as a termination signal does on Linux: the close
// request goes to every window of the program, so the game ends the normal way. While the
// console is closing, the handler waits, so that the system does not end the process before
// the game has; a request that comes 3 s or more after the first ends the process at once.
// The window's own end-of-session messages are handled by the window procedure.
#ifndef ORRIVANE_TERMINATIONEVENTS_H
#define ORRIVANE_TERMINATIONEVENTS_H

class TerminationEvents
{
public:
    // Idempotent; the handler stays until the process ends.
    static void Install();
};

#endif
