// The one door through which tests change what the window-system layer does. The program
// never includes it.
#ifndef ORRIVANE_WINDOWSYSTEMTESTING_H
#define ORRIVANE_WINDOWSYSTEMTESTING_H

#include "WindowSystem.h"

namespace WindowSystemTesting
{
// From now on GetTickCount returns tickCount_p and ProgramClock returns programClock_p,
// until they are set again or UseSystemClock is called.
void SetTestClock(DWORD tickCount_p, std::clock_t programClock_p);
void UseSystemClock();
} // namespace WindowSystemTesting

#endif
