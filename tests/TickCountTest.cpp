// The clocks the framework reads on every platform: the system's tick count (Win32's own on
// Windows) and the program clock (ours on both).
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Win32's tick count moves in steps of the system's timer (about 16 ms).
const DWORD tickStep_c = 16;

TEST(TickCountTest, AdvancesWithRealTimeToWithinOneStep)
{
    DWORD first_l = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    DWORD elapsed_l = GetTickCount() - first_l;
    EXPECT_GE(elapsed_l, 100u - tickStep_c);
}

TEST(ProgramClockTest, CountsMillisecondsSinceTheProgramStarted)
{
    std::clock_t first_l = ProgramClock();
    EXPECT_GE(first_l, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Real time, not processor time: a sleeping process still sees it pass.
    EXPECT_GE(ProgramClock() - first_l, 20);
}
} // namespace
