// What Windows puts in a report's place: another program's file under the report's name, held
// open without sharing, and a second link to another program's file, made before the report
// (the report must replace it) or after its header (appends must not write through it).
#include "ErrorReport.h"
#include "ErrorReportFixture.h"
#include "ReportPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <windows.h>

namespace
{
using namespace ReportPage;

// A folder in the name's place, as the Linux tests make one, is no case here: the shell would
// open it in a file manager's window rather than the recorder.
TEST_F(ErrorReportTest, ANameHeldOpenWithoutSharingDropsEveryWriteQuietly)
{
    HANDLE held_l = CreateFileW(L"Blocked.html", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held_l, INVALID_HANDLE_VALUE) << GetLastError();
    {
        ErrorReport report_l("Blocked");
        report_l.ReportPlainError("nobody sees this");
        report_l.ReportVariableError("nor this", "0x0", "");
    }
    CloseHandle(held_l);
    EXPECT_EQ(ReadFile("Blocked.html"), "");
    // The error was reported, so the page is asked for even though it was never written.
    std::vector<OpenerCall> calls_l = opener_m.WaitForCalls(1);
    ASSERT_EQ(calls_l.size(), 1u);
    EXPECT_EQ(calls_l[0].file, "Blocked.html");
}

class ErrorReportHardLinkTest : public ErrorReportTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        ErrorReportTest::SetUp();
        elsewhere_m = directory_m.string() + "-elsewhere";
        std::filesystem::create_directory(elsewhere_m);
        std::ofstream(elsewhere_m / "notes.txt", std::ios_base::binary)
            << "another program's notes";
    }
    void TearDown() override
    {
        std::filesystem::remove_all(elsewhere_m);
        ErrorReportTest::TearDown();
    }
    void PlaceLink()
    {
        std::filesystem::remove("Linked.html");
        ASSERT_TRUE(
            CreateHardLinkW(L"Linked.html", (elsewhere_m / "notes.txt").wstring().c_str(), nullptr))
            << GetLastError();
    }

    std::filesystem::path elsewhere_m;
};

TEST_P(ErrorReportHardLinkTest, ReportNeverWritesThroughAHardLink)
{
    const bool after_l = GetParam();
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
    std::ifstream notes_l(elsewhere_m / "notes.txt", std::ios_base::binary);
    EXPECT_EQ(
        std::string(std::istreambuf_iterator<char>(notes_l), std::istreambuf_iterator<char>()),
        "another program's notes");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere_m),
                            std::filesystem::directory_iterator()),
              1);
    if (!after_l)
    {
        EXPECT_EQ(std::filesystem::hard_link_count("Linked.html"), 1u);
        EXPECT_EQ(std::filesystem::hard_link_count(elsewhere_m / "notes.txt"), 1u);
        EXPECT_EQ(ReadFile("Linked.html"),
                  OnDisk(Header("Linked") + PlainEntry("an entry") + footer_c));
    }
}

INSTANTIATE_TEST_SUITE_P(HardLinks, ErrorReportHardLinkTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info_p) {
                             return info_p.param ? "afterTheHeader" : "beforeTheReport";
                         });
} // namespace
