// The recording tests that need Linux: a child killed by signals while it records, and
// files that are FIFOs or links refused by the writer and the reader.
#include "RunRecordRuns.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace RunRecordRuns;

RunRecordWriter* dying_s = nullptr;

void EndRecording(int signal_p)
{
    dying_s->EndBySignal(signal_p);
    signal(signal_p, SIG_DFL);
    raise(signal_p);
}

// A child records 137 frames, the last 16 a run in progress, and dies by the signal: from a
// handler that appends the end record and lets the signal take its course, or by SIGKILL.
class RunRecordSignalTest : public RunRecordTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(RunRecordSignalTest, ChildThatDiesLeavesEveryFrameItEnded)
{
    int signal_l = GetParam();
    pid_t child_l = fork();
    ASSERT_GE(child_l, 0);
    if (child_l == 0)
    {
        RunRecordWriter writer_l;
        std::string error_l;
        if (!writer_l.Open(file_m, HeaderOf(), error_l))
        {
            _exit(3);
        }
        for (std::size_t index_l = 0; index_l < 137; ++index_l)
        {
            Feed(writer_l, written_m[index_l]);
        }
        dying_s = &writer_l;
        if (signal_l != SIGKILL)
        {
            signal(signal_l, EndRecording);
        }
        raise(signal_l);
        _exit(4);
    }
    int status_l = 0;
    ASSERT_EQ(waitpid(child_l, &status_l, 0), child_l);
    ASSERT_TRUE(WIFSIGNALED(status_l)) << "exit status " << WEXITSTATUS(status_l);
    EXPECT_EQ(WTERMSIG(status_l), signal_l);
    Played played_l = ReadRecording(file_m);
    ASSERT_EQ(played_l.frames.size(), 137u) << played_l.error << played_l.end.text;
    ExpectPrefix(written_m, played_l);
    if (signal_l == SIGKILL)
    {
        EXPECT_EQ(played_l.end.why, Why::NoEndRecord);
    }
    else
    {
        EXPECT_EQ(played_l.end.text,
                  "the recording ends at frame 137: ended by signal " + std::to_string(signal_l));
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, RunRecordSignalTest, ::testing::Values(SIGKILL, SIGFPE, SIGABRT));

// What the writer will not make and the reader will not read, each with its reason.
TEST_F(RunRecordTest, FilesThatAreNoRecordingAreRefusedWithTheirReason)
{
    ASSERT_EQ(mkdir("folder", 0755), 0);
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    ASSERT_EQ(symlink("elsewhere", "link"), 0);
    RunRecordWriter writer_l;
    std::string error_l;
    for (const char* file_l : {"folder", "fifo", "link"})
    {
        EXPECT_FALSE(writer_l.Open(file_l, HeaderOf(), error_l)) << file_l;
        EXPECT_NE(error_l.find(file_l), std::string::npos) << error_l;
    }
    EXPECT_FALSE(std::ifstream("elsewhere").good());
    Record(true);
    std::vector<std::uint8_t> good_l = Bytes(file_m);
    std::vector<std::uint8_t> version_l = good_l;
    version_l[8] = 1;
    std::vector<std::uint8_t> magic_l = good_l;
    magic_l[3] = 'X';
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases_l[] = {
        {{}, "the recording is empty"},
        {magic_l, "this is not a run's recording: its magic is wrong"},
        {version_l, "the recording is of format version 1; this build reads version 2"},
        {std::vector<std::uint8_t>(good_l.begin(), good_l.begin() + 20),
         "the recording's header is cut short"},
    };
    for (const Case& case_l : cases_l)
    {
        Played played_l = ReadBytes(case_l.bytes);
        EXPECT_FALSE(played_l.opened);
        EXPECT_EQ(played_l.error, case_l.reason);
    }
    for (const char* file_l : {"folder", "fifo"})
    {
        Played played_l = ReadRecording(file_l);
        EXPECT_FALSE(played_l.opened);
        EXPECT_EQ(played_l.error,
                  std::string(file_l) + ": the recording is " +
                      (file_l[0] == 'f' && file_l[1] == 'o' ? "a folder" : "a FIFO") +
                      ", not a file");
    }
}

} // namespace
