// What every program links on Windows, where the C run-time calls the game's WinMain itself:
// termination handling from the program's start.
#include "TerminationEvents.h"

namespace
{
// Before every static object of the program's own, so that a termination request ends the
// run the normal way from the start.
__attribute__((constructor(101))) void HandleTerminationFromTheStart()
{
    TerminationEvents::Install();
}
} // namespace
