#include "WindowSystem.h"

// The run-time's clock() is already the one the framework wants here.
std::clock_t ProgramClock()
{
    return std::clock();
}
