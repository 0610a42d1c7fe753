// Recording files that are no regular file: FIFOs, devices, links and sparse files are refused
// (or followed, for a link to a recording) before any of it is read. Linux's own kinds of file.
#include "OrrivaneTestKit.h"
#include "SessionFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace OrrivaneTestKit;

using SessionFiles::FileOf;
using SessionFiles::SmallSession;
using SessionFiles::Write;

// Load on a thread, given a few seconds: a FIFO's writer is then opened and closed, so that a
// Load waiting for one ends and the test can fail instead of hanging.
bool LoadWithin(const std::string& file_p, Session& session_p, std::string& error_p,
                bool& returned_p)
{
    std::future<bool> loaded_l =
        std::async(std::launch::async, [&] { return session_p.Load(file_p, error_p); });
    returned_p = loaded_l.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!returned_p)
    {
        int writer_l = open(file_p.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer_l >= 0)
        {
            close(writer_l);
        }
    }
    return loaded_l.get();
}

struct NoRecording
{
    const char* name;
    // Makes the thing to load and returns its name.
    std::function<std::string()> make;
    const char* reason;
};

void PrintTo(const NoRecording& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class NoRecordingTest : public testing::TestWithParam<NoRecording>
{
};

TEST_P(NoRecordingTest, WhatIsNoRegularFileIsRefusedAtOnce)
{
    std::string file_l = GetParam().make();
    Session session_l;
    session_l.frames_m = 77;
    std::string error_l;
    bool returned_l = false;
    EXPECT_FALSE(LoadWithin(file_l, session_l, error_l, returned_l));
    EXPECT_TRUE(returned_l) << "Load of " << file_l << " did not return within 5 s";
    EXPECT_EQ(error_l.find(file_l + ": "), 0u) << error_l;
    EXPECT_NE(error_l.find(GetParam().reason), std::string::npos) << error_l;
    EXPECT_EQ(session_l.frames_m, 77u);
    if (file_l.rfind(FileOf(""), 0) == 0)
    {
        unlink(file_l.c_str());
    }
}

std::string Fifo()
{
    std::string file_l = FileOf("fifo.orvrec");
    unlink(file_l.c_str());
    EXPECT_EQ(mkfifo(file_l.c_str(), 0600), 0);
    return file_l;
}

// A link is followed: a recording is only read, and links are how test trees share them; what
// the link names is what is checked.
std::string LinkTo(const std::string& target_p)
{
    std::string link_l = FileOf("link.orvrec");
    unlink(link_l.c_str());
    EXPECT_EQ(symlink(target_p.c_str(), link_l.c_str()), 0);
    return link_l;
}

// A header that declares 36 bytes on a sparse file of 64 GiB: reading its body first would
// take all memory.
std::string HugeFileOfASmallHeader()
{
    std::string file_l = FileOf("huge.orvrec");
    Write(file_l, Session().Encode());
    EXPECT_EQ(truncate(file_l.c_str(), std::int64_t(64) << 30), 0);
    return file_l;
}

const NoRecording noRecordings_c[] = {
    {"Folder", [] { return testing::TempDir(); }, "the recording is a folder, not a file"},
    {"EndlessDevice", [] { return std::string("/dev/zero"); },
     "the recording is a character device, not a file"},
    {"FifoWithoutWriter", Fifo, "the recording is a FIFO, not a file"},
    {"LinkToAFifo", [] { return LinkTo(Fifo()); }, "the recording is a FIFO, not a file"},
    {"LinkToNothing", [] { return LinkTo(FileOf("none.orvrec")); }, "cannot open"},
    {"HugeFileOfASmallHeader", HugeFileOfASmallHeader,
     "is 68719476736 bytes long where its lengths say 36"},
};

INSTANTIATE_TEST_SUITE_P(Files, NoRecordingTest, testing::ValuesIn(noRecordings_c),
                         [](const testing::TestParamInfo<NoRecording>& info_p) {
                             return std::string(info_p.param.name);
                         });

TEST(SessionFileTest, LinkToARecordingLoadsTheRecording)
{
    std::string file_l = FileOf("good.orvrec");
    std::string error_l;
    ASSERT_TRUE(SmallSession().Save(file_l, error_l)) << error_l;
    Session loaded_l;
    ASSERT_TRUE(loaded_l.Load(LinkTo(file_l), error_l)) << error_l;
    EXPECT_EQ(loaded_l.Encode(), SmallSession().Encode());
}

} // namespace
