// A recorded run that a fatal signal ends: the child dies by the same signal as it would
// without the framework, its stderr names the recording and the frame in one line, and the
// recording ends with the signal after every frame that ended.
#include "FatalSignals.h"
#include "FreshDirectory.h"
#include "RunRecordReader.h"
#include "RunRecordWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const char recording_c[] = "bug.orv";
const int framesBefore_c = 12;
// The exit status of the game's own handler, there before the recording began.
const int ownHandlerStatus_c = 7;

void OwnHandler(int)
{
    _exit(ownHandlerStatus_c);
}

struct FatalCase
{
    const char* name;
    int signal;
    const char* signalName;
    // How the child meets its end: a real fault, the C library's abort, or the signal raised.
    enum class Way
    {
        Fault,
        Abort,
        Raise
    } way;
};

void PrintTo(const FatalCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class FatalSignalsTest : public FreshDirectory, public ::testing::WithParamInterface<FatalCase>
{
protected:
    // Records a few frames, with a handler of its own or none, watches (and stops watching, if
    // asked), then meets its end; a core dump is not wanted here.
    [[noreturn]] static void Child(const FatalCase& case_p, bool ownHandler_p, bool unwatch_p)
    {
        // What was there before, whatever the sanitizers put in place.
        signal(case_p.signal, ownHandler_p ? OwnHandler : SIG_DFL);
        rlimit noCore_l{0, 0};
        setrlimit(RLIMIT_CORE, &noCore_l);
        int errors_l = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errors_l, STDERR_FILENO);
        RunRecordWriter writer_l;
        std::string error_l;
        if (!writer_l.Open(recording_c, RunRecord::Header{}, error_l))
        {
            _exit(3);
        }
        for (int frame_l = 0; frame_l < framesBefore_c; ++frame_l)
        {
            writer_l.TickCount(static_cast<DWORD>(1000 + 17 * frame_l));
            writer_l.Message(0x0100, static_cast<WPARAM>(frame_l), 0);
            writer_l.EndFrame();
        }
        writer_l.TickCount(5000);
        FatalSignals::Watch(&writer_l, recording_c);
        if (unwatch_p)
        {
            FatalSignals::Unwatch();
        }
        if (case_p.way == FatalCase::Way::Fault)
        {
            // A page that cannot be written: a real fault, and no undefined behaviour for the
            // sanitizers to stop at first.
            void* page_l = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            *static_cast<volatile int*>(page_l) = 1;
        }
        else if (case_p.way == FatalCase::Way::Abort)
        {
            std::abort();
        }
        raise(case_p.signal);
        _exit(4);
    }

    static int RunChild(bool ownHandler_p, bool unwatch_p)
    {
        pid_t child_l = fork();
        if (child_l == 0)
        {
            Child(GetParam(), ownHandler_p, unwatch_p);
        }
        int status_l = 0;
        waitpid(child_l, &status_l, 0);
        return status_l;
    }

    static std::string Errors()
    {
        std::ifstream in_l("stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in_l), std::istreambuf_iterator<char>());
    }

    static RunRecord::End Ending(int& frames_p, RunRecord::Frame* last_p = nullptr)
    {
        RunRecordReader reader_l;
        std::string error_l;
        EXPECT_TRUE(reader_l.Open(recording_c, error_l)) << error_l;
        RunRecord::Frame frame_l;
        frames_p = 0;
        while (reader_l.NextFrame(frame_l))
        {
            ++frames_p;
            if (last_p != nullptr)
            {
                *last_p = frame_l;
            }
        }
        return reader_l.End();
    }

    static void ExpectRecordedEnd()
    {
        const std::string signal_l = std::to_string(GetParam().signal);
        EXPECT_EQ(Errors(), "Orrivane: the game ended with signal " + signal_l + " (" +
                                GetParam().signalName + ") in frame " +
                                std::to_string(framesBefore_c) +
                                "; its run is recorded in bug.orv: run it again with "
                                "ORRIVANE_REPLAY=bug.orv\n");
        int frames_l = 0;
        RunRecord::Frame last_l;
        const RunRecord::End end_l = Ending(frames_l, &last_l);
        // The frame in progress is held up to the signal: its one reading so far.
        EXPECT_EQ(frames_l, framesBefore_c + 1);
        ASSERT_EQ(last_l.readings.size(), 1u);
        EXPECT_EQ(last_l.readings[0].tickCount, 5000u);
        EXPECT_TRUE(end_l.inProgress);
        EXPECT_EQ(end_l.frame, static_cast<std::uint64_t>(framesBefore_c));
        EXPECT_EQ(end_l.why, RunRecord::End::Why::Signal);
        EXPECT_EQ(end_l.text, "the recording ends at frame " + std::to_string(framesBefore_c) +
                                  ": ended by signal " + signal_l);
    }
};

TEST_P(FatalSignalsTest, TheRunEndsWithTheSignalAndTheLineNamesItsRecording)
{
    const int status_l = RunChild(false, false);
    ASSERT_TRUE(WIFSIGNALED(status_l)) << "exit status " << WEXITSTATUS(status_l);
    EXPECT_EQ(WTERMSIG(status_l), GetParam().signal);
    ExpectRecordedEnd();
}

// The game's own handler still has the signal, after the recording has been ended.
TEST_P(FatalSignalsTest, AHandlerOfTheGamesOwnGetsTheSignalAfterTheRecordingEnds)
{
    const int status_l = RunChild(true, false);
    ASSERT_TRUE(WIFEXITED(status_l)) << "signal " << WTERMSIG(status_l);
    EXPECT_EQ(WEXITSTATUS(status_l), ownHandlerStatus_c);
    ExpectRecordedEnd();
}

// Once the recording is over, a fatal signal reaches the handler that was there before.
TEST_P(FatalSignalsTest, UnwatchedTheSignalReachesTheHandlerBefore)
{
    const int status_l = RunChild(true, true);
    ASSERT_TRUE(WIFEXITED(status_l)) << "signal " << WTERMSIG(status_l);
    EXPECT_EQ(WEXITSTATUS(status_l), ownHandlerStatus_c);
    EXPECT_EQ(Errors(), "");
    int frames_l = 0;
    EXPECT_EQ(Ending(frames_l).why, RunRecord::End::Why::NoEndRecord);
    EXPECT_EQ(frames_l, framesBefore_c);
}

using Way = FatalCase::Way;
INSTANTIATE_TEST_SUITE_P(
    Signals, FatalSignalsTest,
    ::testing::Values(FatalCase{"writeFault", SIGSEGV, "Segmentation fault", Way::Fault},
                      FatalCase{"abort", SIGABRT, "Aborted", Way::Abort},
                      FatalCase{"busError", SIGBUS, "Bus error", Way::Raise},
                      FatalCase{"floatingPoint", SIGFPE, "Floating point exception", Way::Raise},
                      FatalCase{"illegalInstruction", SIGILL, "Illegal instruction", Way::Raise}),
    [](const ::testing::TestParamInfo<FatalCase>& info_p) { return info_p.param.name; });
} // namespace
