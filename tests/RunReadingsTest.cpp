// A game's run recorded and replayed by the framework itself, on the null backend and a clock
// the test sets: each run is a child process, as a player's run and a developer's replay are.
#include "DeviceInput.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "InputEngine.h"
#include "MathQRV.h"
#include "QRV.h"
#include "RunRecordWriter.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TimeQRV.h"
#include "WindowSystemTesting.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
const char* const recording_c = "run.orv";

// What a child run does besides playing: which keys the live input presses, and where the
// game itself does something its recorded run did not.
struct Play
{
    int frames = 90;
    // Pressed live every few frames: a replay is given another key, which must not count.
    unsigned int liveKey = KeysAndButtons::A_KEYBOARD;
    int killAt = -1;
    // The game reads the tick count once more in this frame.
    int extraReadAt = -1;
    // The game moves its sprite in this frame.
    int moveAt = -1;
    // Called in Initialize, with what QRV::RecordTo returned.
    const char* recordIn = nullptr;
    int recordInFrame = -1;
    // Clock readings Initialize takes before it records.
    int readsInInitialize = 0;
};

struct Outcome
{
    int status = 0;
    std::vector<std::string> lines;
    std::string errors;
    std::string recordTo;
};

std::string Read(const std::string& file_p)
{
    std::ifstream in_l(file_p);
    std::stringstream text_l;
    text_l << in_l.rdbuf();
    return text_l.str();
}

NativeEvent Key(NativeEventKind kind_p, unsigned int key_p)
{
    NativeEvent event_l{kind_p};
    event_l.virtualKey = static_cast<int>(key_p);
    return event_l;
}

[[noreturn]] void Child(const Play& play_p)
{
    int errors_l = open("errors.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(errors_l, STDERR_FILENO);
    std::FILE* out_l = std::fopen("lines.txt", "w");
    std::FILE* recordTo_l = std::fopen("recordto.txt", "w");
    WindowSystemTesting::UseNullBackend();
    WindowSystemTesting::SetTestClock(5000, 0);
    static Sprite sprite_l(7);
    int frame_l = 0, ticks_l = 0;
    auto recordTo_f = [&] {
        std::string reason_l;
        bool recorded_l = QRV::qrv_i()->RecordTo(play_p.recordIn, &reason_l);
        std::fprintf(recordTo_l, "%d %s\n", recorded_l ? 1 : 0, reason_l.c_str());
    };
    GameHooks hooks_l;
    hooks_l.initialize = [&] {
        sprite_l.SetSpriteRectangle(RectangleQRV{{10, 10, 0}, {20, 20, 0}});
        SpriteManager::spriteManager_i()->InitializeSprite(&sprite_l);
        TimeQRV clock_l;
        for (int read_l = 0; read_l < play_p.readsInInitialize; ++read_l)
        {
            clock_l.TotalElapsedMillSec();
        }
        if (play_p.recordIn != nullptr && play_p.recordInFrame < 0)
        {
            recordTo_f();
        }
    };
    hooks_l.update = [&](TimeQRV*, InputEngine*) { ++ticks_l; };
    hooks_l.indepedentUpdate = [&](TimeQRV* time_p, InputEngine* input_p) {
        HWND window_l = FindWindowA("Orrivane", nullptr);
        if (frame_l % 5 == 1 || frame_l % 5 == 3)
        {
            NativeEventKind kind_l =
                frame_l % 5 == 1 ? NativeEventKind::KeyDown : NativeEventKind::KeyUp;
            WindowSystemTesting::ScriptEvent(window_l, Key(kind_l, play_p.liveKey));
        }
        if (frame_l == play_p.recordInFrame)
        {
            recordTo_f();
        }
        WindowSystemTesting::SetTestClock(static_cast<DWORD>(5000 + 13 * frame_l + frame_l % 4),
                                          static_cast<std::clock_t>(900 * frame_l));
        std::fprintf(out_l, "frame %d ticks %d ms %ld s %ld a %d b %d drawn %d\n", frame_l, ticks_l,
                     time_p->TotalElapsedMillSec(), time_p->TotalElapsedSeconds(),
                     input_p->IsKeyOrButtonPressed(KeysAndButtons::A_KEYBOARD) ? 1 : 0,
                     input_p->IsKeyOrButtonPressed(KeysAndButtons::B_KEYBOARD) ? 1 : 0,
                     MathQRV::RandomInt(0, 999));
        std::fflush(out_l);
        if (frame_l == 80)
        {
            char caption_l[64] = {};
            GetWindowTextA(window_l, caption_l, sizeof caption_l);
            std::FILE* file_l = std::fopen("caption.txt", "w");
            std::fputs(caption_l, file_l);
            std::fclose(file_l);
        }
        if (frame_l == play_p.extraReadAt)
        {
            time_p->TotalElapsedMillSec();
        }
        if (frame_l == play_p.moveAt)
        {
            sprite_l.SetSpriteRectangle(RectangleQRV{{11, 10, 0}, {21, 20, 0}});
        }
        if (frame_l == play_p.killAt)
        {
            raise(SIGKILL);
        }
        if (++frame_l == play_p.frames)
        {
            QuitGame();
        }
    };
    RunGame(hooks_l);
    // A reading after the run leaves its recording as the run ended it.
    TimeQRV after_l;
    after_l.TotalElapsedMillSec();
    std::fclose(out_l);
    std::fclose(recordTo_l);
    _exit(0);
}

Outcome RunChild(const Play& play_p, const std::vector<std::pair<const char*, const char*>>& env_p)
{
    pid_t child_l = fork();
    if (child_l == 0)
    {
        for (const auto& variable_l : env_p)
        {
            setenv(variable_l.first, variable_l.second, 1);
        }
        Child(play_p);
    }
    Outcome outcome_l;
    waitpid(child_l, &outcome_l.status, 0);
    std::istringstream lines_l(Read("lines.txt"));
    for (std::string line_l; std::getline(lines_l, line_l);)
    {
        outcome_l.lines.push_back(line_l);
    }
    outcome_l.errors = Read("errors.txt");
    outcome_l.recordTo = Read("recordto.txt");
    return outcome_l;
}

Outcome Record(const Play& play_p = Play())
{
    return RunChild(play_p, {{"ORRIVANE_RECORD", recording_c}});
}

Outcome Replay(Play play_p = Play())
{
    play_p.liveKey = KeysAndButtons::B_KEYBOARD;
    return RunChild(play_p, {{"ORRIVANE_REPLAY", recording_c}, {"ORRIVANE_REPLAY_END", "close"}});
}

bool Exited(const Outcome& outcome_p, int code_p)
{
    return WIFEXITED(outcome_p.status) && WEXITSTATUS(outcome_p.status) == code_p;
}

class RunReadingsTest : public FreshDirectory
{
};

// Live input of its own (another key) is given to the replay, and must change nothing.
TEST_F(RunReadingsTest, ReplayGivesTheGameWhatTheRecordedRunReadAndIgnoresLiveInput)
{
    Outcome recorded_l = Record();
    ASSERT_TRUE(Exited(recorded_l, 0)) << recorded_l.errors;
    ASSERT_EQ(recorded_l.lines.size(), 90u);
    EXPECT_NE(recorded_l.lines[2].find(" a 1 b 0 "), std::string::npos) << recorded_l.lines[2];
    EXPECT_EQ(Read("caption.txt").rfind("Replay", 0), std::string::npos) << Read("caption.txt");
    Outcome replayed_l = Replay();
    EXPECT_EQ(Read("caption.txt").rfind("Replay", 0), 0u) << Read("caption.txt");
    ASSERT_TRUE(Exited(replayed_l, 0)) << replayed_l.errors;
    EXPECT_EQ(replayed_l.lines, recorded_l.lines);
    EXPECT_NE(replayed_l.errors.find("Orrivane: the replay of run.orv is over: the recording ends "
                                     "at frame 90: the run ended normally; the game closes\n"),
              std::string::npos)
        << replayed_l.errors;
}

TEST_F(RunReadingsTest, KilledRunReplaysEveryFrameItEndedAndSaysWhereItEnds)
{
    Play play_l;
    play_l.killAt = 57;
    Outcome recorded_l = Record(play_l);
    ASSERT_TRUE(WIFSIGNALED(recorded_l.status) && WTERMSIG(recorded_l.status) == SIGKILL);
    ASSERT_EQ(recorded_l.lines.size(), 58u);
    Outcome replayed_l = Replay();
    ASSERT_TRUE(Exited(replayed_l, 0)) << replayed_l.errors;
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

class RunDivergenceTest : public RunReadingsTest, public testing::WithParamInterface<Divergence>
{
};

// The null backend draws nothing: only the framework's state tells a moved sprite.
TEST_P(RunDivergenceTest, ReplayStopsAtTheFirstDifferenceAndSaysWhat)
{
    ASSERT_TRUE(Exited(Record(), 0));
    Play play_l;
    play_l.extraReadAt = GetParam().extraReadAt;
    play_l.moveAt = GetParam().moveAt;
    Outcome replayed_l = Replay(play_l);
    ASSERT_TRUE(Exited(replayed_l, 0)) << replayed_l.errors;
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

TEST_F(RunReadingsTest, RecordToRecordsFromTheRunsStartAndRefusesOnceAFrameHasEnded)
{
    Play play_l;
    play_l.recordIn = recording_c;
    Outcome recorded_l = RunChild(play_l, {});
    ASSERT_TRUE(Exited(recorded_l, 0)) << recorded_l.errors;
    EXPECT_EQ(recorded_l.recordTo, "1 \n");
    Outcome replayed_l = Replay();
    EXPECT_EQ(replayed_l.lines, recorded_l.lines);
    // While replaying, the game's own call leaves the recording it replays alone.
    const std::string bytes_l = Read(recording_c);
    Replay(play_l);
    EXPECT_EQ(Read(recording_c), bytes_l);

    play_l.recordIn = "late.orv";
    play_l.recordInFrame = 3;
    Outcome late_l = RunChild(play_l, {});
    EXPECT_EQ(late_l.recordTo, "0 a run is recorded from its start only: start recording in "
                               "Initialize, before the first frame\n");
    play_l.recordIn = "no-such-folder/run.orv";
    play_l.recordInFrame = -1;
    Outcome unmade_l = RunChild(play_l, {});
    EXPECT_EQ(unmade_l.recordTo, "0 cannot make the recording no-such-folder/run.orv: No such "
                                 "file or directory\n");
    EXPECT_NE(Read("QRV-ErrorReport.html").find("The run cannot be recorded: cannot make"),
              std::string::npos);
    // What is kept for a recording yet to start stays within what a frame is recorded with.
    play_l.readsInInitialize = 70000;
    Outcome long_l = RunChild(play_l, {});
    EXPECT_EQ(long_l.recordTo, "0 the run took more readings before its first frame ended than "
                               "a frame is recorded with\n");
    play_l.readsInInitialize = 0;
    play_l.recordIn = "second.orv";
    Outcome twice_l = RunChild(play_l, {{"ORRIVANE_RECORD", recording_c}});
    EXPECT_EQ(twice_l.recordTo, "0 the run is recorded already, into run.orv\n");
}

// A recording whose header names another build, made with the writer itself.
TEST_F(RunReadingsTest, RecordingOfAnotherBuildIsRefusedUnlessAnyBuildIsAsked)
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
    Outcome refused_l = Replay();
    EXPECT_TRUE(Exited(refused_l, 1));
    EXPECT_TRUE(refused_l.lines.empty());
    EXPECT_NE(refused_l.errors.find("Orrivane: ORRIVANE_REPLAY=run.orv: it is a recording of "
                                    "another build of the game (gnu-build-id:00; this one is "),
              std::string::npos)
        << refused_l.errors;
    Outcome anyBuild_l = RunChild(Play(), {{"ORRIVANE_REPLAY", recording_c},
                                           {"ORRIVANE_REPLAY_END", "close"},
                                           {"ORRIVANE_REPLAY_ANY_BUILD", "1"}});
    EXPECT_TRUE(Exited(anyBuild_l, 0)) << anyBuild_l.errors;
    EXPECT_NE(anyBuild_l.errors.find("the replay diverged at frame 0"), std::string::npos)
        << anyBuild_l.errors;
    // It diverges before the window exists (the first clock reading): it closes all the same,
    // at the loop's first look at its queue, before a frame.
    EXPECT_TRUE(anyBuild_l.lines.empty()) << anyBuild_l.lines.size() << " frames ran";
}
} // namespace
