#include "TimeQRV.h"

#include "RunReadings.h"

#include <cstdint>

TimeQRV::TimeQRV()
{
    elapsedProgramSeconds_m = TotalElapsedSeconds();
    elapsedProgramMillSec_m = TotalElapsedMillSec();
}

TimeQRV::~TimeQRV() {}

// Truncates toward zero, so an unavailable clock (-1) gives 0.
long TimeQRV::TotalElapsedSeconds()
{
    return static_cast<long>(RunReadings::runReadings_i()->ProgramClock() / 1000);
}

// The tick count's 32 bits read as a signed value, as the home platform's 32-bit long does.
long TimeQRV::TotalElapsedMillSec()
{
    return static_cast<long>(static_cast<std::int32_t>(RunReadings::runReadings_i()->TickCount()));
}

long TimeQRV::ElapsedProgramSeconds()
{
    return elapsedProgramSeconds_m;
}

long TimeQRV::ElapsedProgramMillSec()
{
    return elapsedProgramMillSec_m;
}
