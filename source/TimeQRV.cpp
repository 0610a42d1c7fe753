#include "TimeQRV.h"

#include "RunReadings.h"
#include "WindowManager.h"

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

double TimeQRV::TickSeconds()
{
    return WindowManager::tickLength_c / 1000.0;
}

double TimeQRV::FrameSeconds()
{
    return frameSeconds_m;
}

// The start's bits are the tick count's, whatever the width of long; the unsigned difference
// holds across the count's wrap.
double TimeQRV::ElapsedSeconds()
{
    std::uint32_t start_l = static_cast<std::uint32_t>(elapsedProgramMillSec_m);
    return static_cast<std::uint32_t>(RunReadings::runReadings_i()->TickCount() - start_l) / 1000.0;
}

void TimeQRV::FrameStarted(std::uint32_t tickCount_p)
{
    frameSeconds_m =
        framed_m ? static_cast<std::uint32_t>(tickCount_p - lastFrameTick_m) / 1000.0 : 0.0;
    lastFrameTick_m = tickCount_p;
    framed_m = true;
}
