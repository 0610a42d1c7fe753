// A recorded run killed by SIGKILL, then replayed: the recording keeps every frame the run
// ended. Linux's alone, for the signal; the runs are RunReadingsTest.cpp's.
#include "RunReadingsRuns.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace
{
using namespace RunReadingsRuns;

void KillAt57(int frame_p)
{
    if (frame_p == 57)
    {
        raise(SIGKILL);
    }
}

TEST(RunReadingsKillTest, KilledRunReplaysEveryFrameItEndedAndSaysWhereItEnds)
{
    Play play_l;
    play_l.atFrame = KillAt57;
    Outcome recorded_l = RunChild("recorded", play_l, {{"ORRIVANE_RECORD", recording_c}},
                                  testing::KilledBySignal(SIGKILL));
    ASSERT_TRUE(recorded_l.exitedAsExpected);
    ASSERT_EQ(recorded_l.lines.size(), 58u);
    Outcome replayed_l = Replay("replayed");
    ASSERT_TRUE(replayed_l.exitedAsExpected);
    // Frame 57 was killed before it ended: the replay shows it from its live readings, then
    // closes.
    ASSERT_GE(replayed_l.lines.size(), 57u);
    EXPECT_EQ(std::vector<std::string>(replayed_l.lines.begin(), replayed_l.lines.begin() + 57),
              std::vector<std::string>(recorded_l.lines.begin(), recorded_l.lines.begin() + 57));
    EXPECT_NE(replayed_l.errors.find("the recording ends at frame 57: it stops after a whole "
                                     "record, with no end record"),
              std::string::npos)
        << replayed_l.errors;
}
} // namespace
