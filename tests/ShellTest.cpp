/*
 * Checks how ShellExecuteA hands a file to an outside opener. RecordingOpener stands in for that
 * program and reports the file, folder, streams and process of each start, which the tests wait
 * for because the call returns before the opener is done. Failures are told by the returned value
 * and by no start being recorded.
 */
#include "RecordingOpener.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// ShellExecute returns a number dressed as a handle: values above 32 mean success, and error codes
// such as 2 for a file not found lie below.
bool Succeeded(HINSTANCE result_p)
{
    return reinterpret_cast<std::intptr_t>(result_p) > 32;
}

TEST(ShellTest, OpenStartsTheOpenerWithTheFileAsItsOnlyArgument)
{
    RecordingOpener opener_l;
    // Characters a shell would act on reach the opener untouched.
    const char* file_l = "Report $(touch pwned) `x` ; | & 'q'.html";
    EXPECT_TRUE(Succeeded(ShellExecuteA(nullptr, "open", file_l, nullptr, nullptr, SW_SHOWNORMAL)));
    std::vector<OpenerCall> calls_l = opener_l.WaitForCalls(1);
    ASSERT_EQ(calls_l.size(), 1u);
    EXPECT_EQ(calls_l[0].file, file_l);
    // Had a shell read the name, its touch command would have left this file behind.
    EXPECT_FALSE(std::ifstream("pwned").good());
}

TEST(ShellTest, OpenerGetsNoHandleOnOurStandardStreams)
{
    RecordingOpener opener_l;
    ShellExecuteA(nullptr, "open", "a.html", nullptr, nullptr, SW_SHOWNORMAL);
    std::vector<OpenerCall> calls_l = opener_l.WaitForCalls(1);
    ASSERT_EQ(calls_l.size(), 1u);
    // The opener may outlive the program, so it must not hold on to the input and output the
    // program was given.
    EXPECT_EQ(calls_l[0].standardInput, "/dev/null");
    EXPECT_EQ(calls_l[0].standardOutput, "/dev/null");
}

TEST(ShellTest, ReturnsWithoutWaitingAndLeavesNoChildToReap)
{
    // The opener stays running for a long time, as a browser would.
    RecordingOpener opener_l("exec sleep 60");
    ASSERT_TRUE(
        Succeeded(ShellExecuteA(nullptr, "open", "slow.html", nullptr, nullptr, SW_SHOWNORMAL)));
    std::vector<OpenerCall> calls_l = opener_l.WaitForCalls(1);
    ASSERT_EQ(calls_l.size(), 1u);
    // The opener is not our child: there is nobody to wait for, and so no zombie can appear.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // Signal 0 is not delivered; it only tests that the process exists.
    EXPECT_EQ(kill(calls_l[0].processId, 0), 0) << "the opener should still be running";
    // Ends the sleeper now, as it would otherwise stay for the rest of its minute.
    kill(calls_l[0].processId, SIGTERM);
}

TEST(ShellTest, NameStartingWithADashIsNotTakenForAnOption)
{
    RecordingOpener opener_l;
    ShellExecuteA(nullptr, "open", "--help.html", nullptr, nullptr, SW_SHOWNORMAL);
    std::vector<OpenerCall> calls_l = opener_l.WaitForCalls(1);
    ASSERT_EQ(calls_l.size(), 1u);
    // The added "./" names the same file but no longer begins with a dash.
    EXPECT_EQ(calls_l[0].file, "./--help.html");
}

TEST(ShellTest, DirectoryArgumentBecomesTheOpenersWorkingDirectory)
{
    RecordingOpener opener_l;
    ShellExecuteA(nullptr, "open", "b.html", nullptr, "/tmp", SW_SHOWNORMAL);
    std::vector<OpenerCall> calls_l = opener_l.WaitForCalls(1);
    ASSERT_EQ(calls_l.size(), 1u);
    EXPECT_EQ(calls_l[0].directory, "/tmp");
}

TEST(ShellTest, MissingOpenerAndUnknownVerbsFailWithoutStartingAnything)
{
    RecordingOpener opener_l;
    EXPECT_FALSE(
        Succeeded(ShellExecuteA(nullptr, "print", "c.html", nullptr, nullptr, SW_SHOWNORMAL)));
    EXPECT_FALSE(Succeeded(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, SW_SHOWNORMAL)));
    // Waits before looking, since an opener started by mistake would report only some time after
    // the call.
    EXPECT_TRUE(opener_l.CallsAfterSettling().empty());

    // Copied, because the next line replaces what getenv points to.
    std::string path_l = std::getenv("PATH");
    setenv("PATH", "/nonexistent", 1);
    // An expectation and not an assertion, so that PATH is put back even if this fails.
    EXPECT_FALSE(
        Succeeded(ShellExecuteA(nullptr, "open", "d.html", nullptr, nullptr, SW_SHOWNORMAL)));
    setenv("PATH", path_l.c_str(), 1);
}
} // namespace
