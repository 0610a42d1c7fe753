/*
 * Sets a test clock through WindowSystemTesting, builds a TimeQRV on it and checks the seconds and
 * milliseconds it reports. SetTestClock takes the tick count first and the program clock second:
 * milliseconds come from the first, seconds from the second, so each parameterised suite varies
 * one and leaves the other at 0. The test clock is set by a static call and outlives the TimeQRV,
 * so the fixture's TearDown returns to the system clock.
 */
#include "TimeQRV.h"
#include "WindowSystemTesting.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
class TimeQRVTest : public ::testing::Test
{
protected:
    void TearDown() override { WindowSystemTesting::UseSystemClock(); }
};

struct SecondsCase
{
    std::clock_t programClock;
    long seconds;
};

// GoogleTest finds this by argument-dependent lookup and names a case by its clock value instead
// of dumping its bytes.
void PrintTo(const SecondsCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.programClock;
}

class TimeQRVSecondsTest : public TimeQRVTest, public ::testing::WithParamInterface<SecondsCase>
{
};

TEST_P(TimeQRVSecondsTest, WholeSecondsTruncateTowardZero)
{
    WindowSystemTesting::SetTestClock(0, GetParam().programClock);
    TimeQRV clock_l;
    EXPECT_EQ(clock_l.TotalElapsedSeconds(), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(ProgramClock, TimeQRVSecondsTest,
                         ::testing::Values(SecondsCase{0, 0}, SecondsCase{999, 0},
                                           SecondsCase{1000, 1}, SecondsCase{1999, 1},
                                           SecondsCase{61001, 61},
                                           // No clock available.
                                           SecondsCase{-1, 0}));

struct TickCase
{
    DWORD tickCount;
    long milliseconds;
};

void PrintTo(const TickCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.tickCount;
}

class TimeQRVTickTest : public TimeQRVTest, public ::testing::WithParamInterface<TickCase>
{
};

// Where long has 64 bits, widening the DWORD directly would turn 0x80000000 into 2147483648; the
// expected INT_MIN needs a pass through a signed 32-bit value.
TEST_P(TimeQRVTickTest, MillisecondsAreTheTickCountReadAsSigned32Bits)
{
    WindowSystemTesting::SetTestClock(GetParam().tickCount, 0);
    TimeQRV clock_l;
    EXPECT_EQ(clock_l.TotalElapsedMillSec(), GetParam().milliseconds);
}

INSTANTIATE_TEST_SUITE_P(TickCount, TimeQRVTickTest,
                         ::testing::Values(TickCase{0, 0}, TickCase{123456, 123456},
                                           TickCase{0x7FFFFFFFu, INT_MAX},
                                           TickCase{0x80000000u, INT_MIN},
                                           TickCase{0xFFFFFFFFu, -1}));

TEST_F(TimeQRVTest, ReadsTheClockAfreshAndKeepsItsConstructionValues)
{
    WindowSystemTesting::SetTestClock(5000, 2500);
    TimeQRV clock_l;
    // Moved after construction: the Total getters follow to 7100 / 1000 = 7 and 9000, the
    // ElapsedProgram getters stay at 2 and 5000.
    WindowSystemTesting::SetTestClock(9000, 7100);
    EXPECT_EQ(clock_l.TotalElapsedSeconds(), 7);
    EXPECT_EQ(clock_l.TotalElapsedMillSec(), 9000);
    EXPECT_EQ(clock_l.ElapsedProgramSeconds(), 2);
    EXPECT_EQ(clock_l.ElapsedProgramMillSec(), 5000);
}

TEST_F(TimeQRVTest, SecondsCountFromProgramStartNotFromSystemStart)
{
    TimeQRV clock_l;
    // A test process is young; the system has been up for longer than its tick count says
    // the program has.
    EXPECT_LT(clock_l.TotalElapsedSeconds(), 60);
    EXPECT_GE(clock_l.TotalElapsedSeconds(), 0);
}
} // namespace
