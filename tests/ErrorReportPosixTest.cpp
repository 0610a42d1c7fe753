// Reports in a folder they may not write (or, for root, whose name a folder holds), and what
// POSIX puts in a report's place: links made with the POSIX calls and FIFOs.
#include "ErrorReport.h"
#include "ErrorReportFixture.h"
#include "ReportPage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace ReportPage;

TEST_F(ErrorReportTest, UnwritableDirectoryDropsEveryWriteQuietly)
{
    if (geteuid() == 0)
    {
        // Root writes through permissions; a name that is a directory fails for everyone.
        std::filesystem::create_directory("Blocked.html");
    }
    else
    {
        chmod(directory_m.c_str(), 0500);
    }
    {
        ErrorReport report_l("Blocked");
        report_l.ReportPlainError("nobody sees this");
        report_l.ReportVariableError("nor this", "0x0", "");
    }
    chmod(directory_m.c_str(), 0700);
    EXPECT_TRUE(!std::filesystem::exists("Blocked.html") ||
                std::filesystem::is_directory("Blocked.html"));
    // The error was reported, so the page is asked for even though it was never written.
    std::vector<OpenerCall> calls_l = opener_m.WaitForCalls(1);
    ASSERT_EQ(calls_l.size(), 1u);
    EXPECT_EQ(calls_l[0].file, "Blocked.html");
}
// What stands in the report's place: a link to a file outside the working directory, made
// before the report (the report must replace it) or after its header (appends must not follow
// it, nor make the file again through a dangling one).
enum class Link
{
    Symbolic,
    Dangling,
    Hard
};

struct LinkCase
{
    const char* name;
    Link link;
    bool afterTheHeader;
};

void PrintTo(const LinkCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class ErrorReportLinkTest : public ErrorReportTest, public ::testing::WithParamInterface<LinkCase>
{
protected:
    void SetUp() override
    {
        ErrorReportTest::SetUp();
        elsewhere_m = directory_m.string() + "-elsewhere";
        std::filesystem::create_directory(elsewhere_m);
        std::ofstream(elsewhere_m + "/notes.txt") << "another program's notes";
    }
    void TearDown() override
    {
        std::filesystem::remove_all(elsewhere_m);
        ErrorReportTest::TearDown();
    }
    void PlaceLink()
    {
        std::filesystem::remove("Linked.html");
        if (GetParam().link == Link::Dangling)
        {
            std::filesystem::create_symlink(elsewhere_m + "/new-file.html", "Linked.html");
        }
        else if (GetParam().link == Link::Hard)
        {
            std::filesystem::create_hard_link(elsewhere_m + "/notes.txt", "Linked.html");
        }
        else
        {
            std::filesystem::create_symlink(elsewhere_m + "/notes.txt", "Linked.html");
        }
    }

    std::string elsewhere_m;
};

TEST_P(ErrorReportLinkTest, ReportNeverWritesThroughALink)
{
    bool after_l = GetParam().afterTheHeader;
    if (!after_l)
    {
        PlaceLink();
    }
    {
        ErrorReport report_l("Linked");
        if (after_l)
        {
            PlaceLink();
        }
        report_l.ReportPlainError("an entry");
    }
    std::ifstream notes_l(elsewhere_m + "/notes.txt");
    std::string notesText_l((std::istreambuf_iterator<char>(notes_l)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(notesText_l, "another program's notes");
    EXPECT_FALSE(std::filesystem::exists(elsewhere_m + "/new-file.html"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere_m),
                            std::filesystem::directory_iterator()),
              1);
    if (!after_l)
    {
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status("Linked.html")));
        EXPECT_EQ(ReadFile("Linked.html"), Header("Linked") + PlainEntry("an entry") + footer_c);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, ErrorReportLinkTest,
                         ::testing::Values(LinkCase{"symbolic", Link::Symbolic, false},
                                           LinkCase{"dangling", Link::Dangling, false},
                                           LinkCase{"hard", Link::Hard, false},
                                           LinkCase{"symbolicAfterTheHeader", Link::Symbolic, true},
                                           LinkCase{"danglingAfterTheHeader", Link::Dangling, true},
                                           LinkCase{"hardAfterTheHeader", Link::Hard, true}),
                         [](const ::testing::TestParamInfo<LinkCase>& info_p) {
                             return info_p.param.name;
                         });
// A FIFO renamed into the report's place while it is written: without a reader an open that
// waits would never return, with one the entries would go to whoever reads.
class ErrorReportFifoTest : public ErrorReportTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ErrorReportFifoTest, AReportNeverWaitsForNorWritesIntoAFifo)
{
    bool withReader_l = GetParam();
    ErrorReport* report_l = new ErrorReport("Piped");
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    std::filesystem::rename("fifo", "Piped.html");
    int reader_l = withReader_l ? open("Piped.html", O_RDONLY | O_NONBLOCK) : -1;
    std::future<void> entry_l =
        std::async(std::launch::async, [report_l] { report_l->ReportPlainError("into the pipe"); });
    if (entry_l.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
    {
        // Lets the waiting open through before failing.
        reader_l = open("Piped.html", O_RDONLY | O_NONBLOCK);
        entry_l.wait();
        ADD_FAILURE() << "the entry waited for a reader of the FIFO";
    }
    char byte_l = 0;
    EXPECT_LE(read(reader_l, &byte_l, 1), 0) << "the entry was written into the FIFO";
    close(reader_l);
    EXPECT_TRUE(std::filesystem::is_fifo("Piped.html"));
    // Once the FIFO is gone the report goes on in a file of its own.
    std::filesystem::remove("Piped.html");
    report_l->ReportPlainError("after the pipe");
    delete report_l;
    EXPECT_EQ(ReadFile("Piped.html"), PlainEntry("after the pipe") + footer_c);
}

INSTANTIATE_TEST_SUITE_P(Fifos, ErrorReportFifoTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info_p) {
                             return info_p.param ? "withAReader" : "withoutAReader";
                         });
} // namespace
