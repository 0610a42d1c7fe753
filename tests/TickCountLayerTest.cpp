// The layer's own tick count, read from the monotonic clock to the millisecond.
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <time.h>

namespace
{
std::uint64_t MonotonicMilliseconds()
{
    timespec now_l{};
    clock_gettime(CLOCK_MONOTONIC, &now_l);
    return static_cast<std::uint64_t>(now_l.tv_sec) * 1000 + now_l.tv_nsec / 1000000;
}

TEST(TickCountTest, IsTheMonotonicClockInMillisecondsModulo2To32)
{
    std::uint64_t before_l = MonotonicMilliseconds();
    DWORD ticks_l = GetTickCount();
    std::uint64_t after_l = MonotonicMilliseconds();
    // Differences in 32 bits, so the check holds across a wrap as well.
    EXPECT_LE(static_cast<DWORD>(ticks_l - static_cast<DWORD>(before_l)),
              static_cast<DWORD>(after_l - before_l));
}

TEST(TickCountTest, AdvancesWithRealTime)
{
    DWORD first_l = GetTickCount();
    timespec pause_l{0, 30 * 1000 * 1000};
    nanosleep(&pause_l, nullptr);
    DWORD elapsed_l = GetTickCount() - first_l;
    EXPECT_GE(elapsed_l, 30u);
}
} // namespace
