#include "TimeQRV.h"
#include "RunReadings.h"
#include "RunSource.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// The clocks a run reads, set by the test through the framework's own seam.
class FixedClocks final : public RunSource
{
public:
    DWORD TickCount() override { return tickCount_m; }
    std::clock_t ProgramClock() override { return programClock_m; }
    void QueueEmpty(HWND window_p) override { (void)window_p; }

    DWORD tickCount_m = 0;
    std::clock_t programClock_m = 0;
};

class TimeQRVTest : public ::testing::Test
{
protected:
    void TearDown() override { RunReadings::SetSource(nullptr); }

    void SetTestClock(DWORD tickCount_p, std::clock_t programClock_p)
    {
        clocks_m.tickCount_m = tickCount_p;
        clocks_m.programClock_m = programClock_p;
        RunReadings::SetSource(&clocks_m);
    }

    FixedClocks clocks_m;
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
    SetTestClock(0, GetParam().programClock);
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

TEST_P(TimeQRVTickTest, MillisecondsAreTheTickCountReadAsSigned32Bits)
{
    SetTestClock(GetParam().tickCount, 0);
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
    SetTestClock(5000, 2500);
    TimeQRV clock_l;
    SetTestClock(9000, 7100);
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
