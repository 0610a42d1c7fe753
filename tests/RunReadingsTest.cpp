// A game's run recorded and replayed by the framework itself, on the platform's window and a
// clock the test sets: each run is a child process, as a player's run and a developer's replay
// are (RunReadingsRuns.h). Each test runs in a folder of its own.
#include "RunReadingsRuns.h"
#include "RunRecordWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace RunReadingsRuns;

// Live input of its own (another key) is given to the replay, and must change nothing.
TEST(RunReadingsTest, ReplayGivesTheGameWhatTheRecordedRunReadAndIgnoresLiveInput)
{
    Outcome recorded_l = Record("recorded");
    ASSERT_TRUE(recorded_l.exitedAsExpected);
    ASSERT_EQ(recorded_l.lines.size(), 90u);
    EXPECT_NE(recorded_l.lines[2].find(" a 1 b 0 "), std::string::npos) << recorded_l.lines[2];
    EXPECT_NE(recorded_l.lines[2].find(" typed f09f9880"), std::string::npos)
        << recorded_l.lines[2];
    EXPECT_NE(recorded_l.lines[3].find(" typed . "), std::string::npos) << recorded_l.lines[3];
    EXPECT_EQ(recorded_l.caption.rfind("Replay", 0), std::string::npos) << recorded_l.caption;
    Outcome replayed_l = Replay("replayed");
    EXPECT_EQ(replayed_l.caption.rfind("Replay", 0), 0u) << replayed_l.caption;
    ASSERT_TRUE(replayed_l.exitedAsExpected);
    EXPECT_EQ(replayed_l.lines, recorded_l.lines);
    EXPECT_NE(replayed_l.errors.find("Orrivane: the replay of run.orv is over: the recording ends "
                                     "at frame 90: the run ended normally; the game closes\n"),
              std::string::npos)
        << replayed_l.errors;
}

// The game's own quit is no reading: the replay's game asks for it again, in the same frame,
// and ends there as the recording does.
TEST(RunReadingsTest, GameThatQuitsItselfReplaysToItsLastFrameAndEndsNormally)
{
    Play play_l;
    play_l.quitsItself = true;
    Outcome recorded_l = Record("recorded", play_l);
    ASSERT_TRUE(recorded_l.exitedAsExpected);
    ASSERT_EQ(recorded_l.lines.size(), 90u);
    Outcome replayed_l = Replay("replayed", play_l);
    ASSERT_TRUE(replayed_l.exitedAsExpected);
    EXPECT_EQ(replayed_l.lines, recorded_l.lines);
    EXPECT_EQ(replayed_l.errors.find("diverged"), std::string::npos) << replayed_l.errors;
    EXPECT_EQ(replayed_l.errors.find("before the recording's end"), std::string::npos)
        << replayed_l.errors;
    EXPECT_NE(replayed_l.errors.find("the recording ends at frame 90: the run ended normally"),
              std::string::npos)
        << replayed_l.errors;
}

void KillAt57(int frame_p)
{
    if (frame_p == 57)
    {
        LoopInput::KillProcess();
    }
}

TEST(RunReadingsTest, KilledRunReplaysEveryFrameItEndedAndSaysWhereItEnds)
{
    Play play_l;
    play_l.atFrame = KillAt57;
    Outcome recorded_l =
        RunChild("recorded", play_l, {{"ORRIVANE_RECORD", recording_c}}, LoopInput::Killed());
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

struct Divergence
{
    const char* name;
    int extraReadAt;
    int moveAt;
    const char* said;
};

class RunDivergenceTest : public testing::TestWithParam<Divergence>
{
};

// Only the framework's state tells a moved sprite: the frame's picture is not compared here.
TEST_P(RunDivergenceTest, ReplayStopsAtTheFirstDifferenceAndSaysWhat)
{
    ASSERT_TRUE(Record("recorded").exitedAsExpected);
    Play play_l;
    play_l.extraReadAt = GetParam().extraReadAt;
    play_l.moveAt = GetParam().moveAt;
    Outcome replayed_l = Replay("replayed", play_l);
    ASSERT_TRUE(replayed_l.exitedAsExpected);
    EXPECT_NE(replayed_l.errors.find(GetParam().said), std::string::npos) << replayed_l.errors;
    EXPECT_EQ(replayed_l.errors.find("is over"), std::string::npos) << replayed_l.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Differences, RunDivergenceTest,
    testing::Values(Divergence{"ExtraClockReading", 40, -1,
                               "Orrivane: the replay diverged at frame 40: the game read the tick "
                               "count where the recorded run read the program clock; the game "
                               "closes\n"},
                    Divergence{"MovedSprite", -1, 33,
                               "Orrivane: the replay diverged at frame 59: the framework's state "
                               "differs (the game reads something the recording does not hold: "
                               "rand(), a file, another clock); the game closes\n"}),
    [](const testing::TestParamInfo<Divergence>& info_p) { return info_p.param.name; });

TEST(RunReadingsTest, RecordToRecordsFromTheRunsStartAndRefusesOnceAFrameHasEnded)
{
    Play play_l;
    play_l.recordIn = recording_c;
    Outcome recorded_l = RunChild("recorded", play_l, {});
    ASSERT_TRUE(recorded_l.exitedAsExpected);
    EXPECT_EQ(recorded_l.recordTo, "1 \n");
    Outcome replayed_l = Replay("replayed");
    EXPECT_EQ(replayed_l.lines, recorded_l.lines);
    // While replaying, the game's own call leaves the recording it replays alone.
    const std::string bytes_l = Read(recording_c);
    Replay("replayedRecording", play_l);
    EXPECT_EQ(Read(recording_c), bytes_l);

    play_l.recordIn = "late.orv";
    play_l.recordInFrame = 3;
    Outcome late_l = RunChild("late", play_l, {});
    EXPECT_EQ(late_l.recordTo, "0 a run is recorded from its start only: start recording in "
                               "Initialize, before the first frame\n");
    play_l.recordIn = "no-such-folder/run.orv";
    play_l.recordInFrame = -1;
    Outcome unmade_l = RunChild("unmade", play_l, {});
    EXPECT_EQ(unmade_l.recordTo, "0 cannot make the recording no-such-folder/run.orv: " +
                                     LoopInput::MissingFolderReason() + "\n");
    EXPECT_NE(Read("QRV-ErrorReport.html").find("The run cannot be recorded: cannot make"),
              std::string::npos);
    // What is kept for a recording yet to start stays within what a frame is recorded with.
    play_l.readsInInitialize = 70000;
    Outcome long_l = RunChild("long", play_l, {});
    EXPECT_EQ(long_l.recordTo, "0 the run took more readings before its first frame ended than "
                               "a frame is recorded with\n");
    play_l.readsInInitialize = 0;
    play_l.recordIn = "second.orv";
    Outcome twice_l = RunChild("twice", play_l, {{"ORRIVANE_RECORD", recording_c}});
    EXPECT_EQ(twice_l.recordTo, "0 the run is recorded already, into run.orv\n");
}

// A recording whose header names another build, made with the writer itself.
TEST(RunReadingsTest, RecordingOfAnotherBuildIsRefusedUnlessAnyBuildIsAsked)
{
    {
        RunRecordWriter writer_l;
        std::string error_l;
        RunRecord::Header header_l;
        const std::string other_l = "gnu-build-id:00";
        header_l.buildId.assign(other_l.begin(), other_l.end());
        ASSERT_TRUE(writer_l.Open(recording_c, header_l, error_l)) << error_l;
        writer_l.TickCount(5000);
        writer_l.EndFrame();
        ASSERT_TRUE(writer_l.Finish());
    }
    Outcome refused_l = Replay("refused", Play(), testing::ExitedWithCode(1));
    EXPECT_TRUE(refused_l.lines.empty());
    EXPECT_NE(refused_l.errors.find("Orrivane: ORRIVANE_REPLAY=run.orv: it is a recording of "
                                    "another build of the game (gnu-build-id:00; this one is "),
              std::string::npos)
        << refused_l.errors;
    Outcome anyBuild_l = RunChild("anyBuild", Play(),
                                  {{"ORRIVANE_REPLAY", recording_c},
                                   {"ORRIVANE_REPLAY_END", "close"},
                                   {"ORRIVANE_REPLAY_ANY_BUILD", "1"}});
    EXPECT_TRUE(anyBuild_l.exitedAsExpected);
    EXPECT_NE(anyBuild_l.errors.find("the replay diverged at frame 0"), std::string::npos)
        << anyBuild_l.errors;
    // It diverges before the window exists (the first clock reading): it closes all the same,
    // at the loop's first look at its queue, before a frame.
    EXPECT_TRUE(anyBuild_l.lines.empty()) << anyBuild_l.lines.size() << " frames ran";
}
} // namespace
