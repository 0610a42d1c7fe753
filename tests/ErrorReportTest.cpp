// What a report writes, byte for byte with the platform's line ends, and when it is opened.
#include "ErrorReport.h"
#include "ErrorReportFixture.h"
#include "ReportPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using namespace ReportPage;

TEST_F(ErrorReportTest, EmptyReportIsTheHeaderAndFooterIn48Lines)
{
    {
        ErrorReport report_l("Empty");
        EXPECT_EQ(ReadFile("Empty.html"), OnDisk(Header("Empty")));
    }
    std::string page_l = ReadFile("Empty.html");
    EXPECT_EQ(page_l, OnDisk(Header("Empty") + footer_c));
    EXPECT_EQ(CountLines(page_l), 48u);
    EXPECT_EQ(page_l.substr(page_l.size() - 7), "</html>");
    EXPECT_TRUE(opener_m.CallsAfterSettling().empty());
}

TEST_F(ErrorReportTest, DefaultNameIsErrorReport)
{
    {
        ErrorReport report_l;
    }
    EXPECT_EQ(ReadFile("ErrorReport.html"), OnDisk(Header("ErrorReport") + footer_c));
}

TEST_F(ErrorReportTest, PlainEntryIsOnDiskAtOnceAndMakes53Lines)
{
    {
        ErrorReport report_l("Demo");
        report_l.ReportPlainError("The window could not be made");
        EXPECT_EQ(ReadFile("Demo.html"),
                  OnDisk(Header("Demo") + PlainEntry("The window could not be made")));
    }
    std::string page_l = ReadFile("Demo.html");
    EXPECT_EQ(page_l,
              OnDisk(Header("Demo") + PlainEntry("The window could not be made") + footer_c));
    EXPECT_EQ(CountLines(page_l), 53u);
}

TEST_F(ErrorReportTest, ReportWithAnErrorIsOpenedByNameWhenDestroyed)
{
    {
        ErrorReport report_l("Demo");
        // A variable error counts as an error even with empty contents.
        report_l.ReportVariableError("x", "0x1", "");
        EXPECT_TRUE(opener_m.CallsAfterSettling().empty());
    }
    std::vector<OpenerCall> calls_l = opener_m.WaitForCalls(1);
    ASSERT_EQ(calls_l.size(), 1u);
    EXPECT_EQ(calls_l[0].file, "Demo.html");
    // The opener gets the bare file name and the directory separately. The expected side is
    // resolved with canonical, so a link in the temporary path makes no difference.
    EXPECT_EQ(std::filesystem::path(calls_l[0].directory), std::filesystem::canonical(directory_m));
    // By then the footer is on disk.
    EXPECT_EQ(ReadFile("Demo.html").substr(ReadFile("Demo.html").size() - 7), "</html>");
}

TEST_F(ErrorReportTest, OnlyTheReportWithAnErrorIsOpened)
{
    {
        ErrorReport clean_l("Clean");
        ErrorReport faulty_l("Faulty");
        faulty_l.ReportPlainError("bad");
    }
    // Waiting first makes sure the expected call has come in; the settled list then shows whether
    // another one followed.
    opener_m.WaitForCalls(1);
    std::vector<OpenerCall> calls_l = opener_m.CallsAfterSettling();
    ASSERT_EQ(calls_l.size(), 1u);
    EXPECT_EQ(calls_l[0].file, "Faulty.html");
}

// What a run being recorded adds to every report: the row its context gives at the moment.
class FixedContext final : public ErrorReportContext
{
public:
    std::string Row() override { return row_m; }

    std::string row_m;
};

TEST_F(ErrorReportTest, AContextsRowFollowsEachErrorAndAnEmptyRowOrNoContextChangesNothing)
{
    const std::string recorded_l = "This run is recorded in bug.orv; the error came in frame 7: "
                                   "run it again with ORRIVANE_REPLAY=bug.orv";
    FixedContext context_l;
    {
        ErrorReport report_l("Context");
        ErrorReport::SetContext(&context_l);
        context_l.row_m = recorded_l;
        report_l.ReportPlainError("plain");
        report_l.ReportVariableError("variable", "0x1", "");
        context_l.row_m.clear();
        report_l.ReportPlainError("no row");
        ErrorReport::SetContext(nullptr);
        report_l.ReportVariableError("no context", "0x2", "2");
    }
    EXPECT_EQ(ReadFile("Context.html"),
              OnDisk(Header("Context") + PlainEntry("plain", recorded_l) +
                     VariableEntry("variable", "0x1", "NULL variable!", recorded_l) +
                     PlainEntry("no row") + VariableEntry("no context", "0x2", "2") + footer_c));
}

// What is passed to ReportVariableError, and in contentsRow the text its contents row must show.
struct VariableCase
{
    const char* description;
    const char* address;
    const char* contents;
    const char* contentsRow;
};

// GoogleTest finds this through the argument's namespace and uses it to describe the parameter
// instead of printing the struct's bytes.
void PrintTo(const VariableCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.contentsRow;
}

class ErrorReportVariableTest : public ErrorReportTest,
                                public ::testing::WithParamInterface<VariableCase>
{
};

TEST_P(ErrorReportVariableTest, VariableEntryHasNineLinesInOrder)
{
    const VariableCase& case_l = GetParam();
    {
        ErrorReport report_l("Variables");
        report_l.ReportVariableError(case_l.description, case_l.address, case_l.contents);
    }
    std::string entry_l = VariableEntry(case_l.description, case_l.address, case_l.contentsRow);
    if (std::string(case_l.description).find('\n') == std::string::npos)
    {
        EXPECT_EQ(CountLines(entry_l) - 1, 9u);
    }
    EXPECT_EQ(ReadFile("Variables.html"), OnDisk(Header("Variables") + entry_l + footer_c));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ErrorReportVariableTest,
    ::testing::Values(VariableCase{"Bad width", "0x7ffd1234", "-1", "-1"},
                      VariableCase{"No contents", "0x10", "", "NULL variable!"},
                      VariableCase{"", "", "x", "x"},
                      // Markup, quotes and line breaks are written as they come.
                      VariableCase{"<b>\"bold\"</b>\nnext", "&amp;", "a\"b", "a\"b"},
                      // A line end given whole is kept as it is, never doubled.
                      VariableCase{"first\r\nsecond", "0x20", "\r\n", "\r\n"}));

TEST_F(ErrorReportTest, EntriesFollowEachOtherInCallOrder)
{
    {
        ErrorReport report_l("Order");
        report_l.ReportPlainError("first");
        report_l.ReportVariableError("second", "0x1", "");
        report_l.ReportPlainError("");
    }
    EXPECT_EQ(ReadFile("Order.html"),
              OnDisk(Header("Order") + PlainEntry("first") +
                     VariableEntry("second", "0x1", "NULL variable!") + PlainEntry("") + footer_c));
}

TEST_F(ErrorReportTest, TwoLiveReportsOfOneNameLeaveOneHeaderAndBothFootersInCallOrder)
{
    ErrorReport* first_l = new ErrorReport("Shared");
    first_l->ReportPlainError("before the second");
    ErrorReport* second_l = new ErrorReport("Shared");
    first_l->ReportPlainError("from the first");
    second_l->ReportPlainError("from the second");
    delete second_l;
    first_l->ReportPlainError("after the second");
    delete first_l;
    EXPECT_EQ(ReadFile("Shared.html"), OnDisk(Header("Shared") + PlainEntry("from the first") +
                                              PlainEntry("from the second") + footer_c +
                                              PlainEntry("after the second") + footer_c));
}

TEST_F(ErrorReportTest, AnEarlierRunsFileIsReplaced)
{
    {
        std::ofstream old_l("Again.html");
        old_l << "left over from the last run, longer than nothing";
    }
    ErrorReport report_l("Again");
    EXPECT_EQ(ReadFile("Again.html"), OnDisk(Header("Again")));
}

// Two reports of one name, so the file made again is shared as the first one was.
TEST_F(ErrorReportTest, ADeletedFileIsMadeAgainWithWhatIsReportedAfterAndTheFooters)
{
    ErrorReport* first_l = new ErrorReport("Gone");
    ErrorReport* second_l = new ErrorReport("Gone");
    first_l->ReportPlainError("before the deletion");
    ASSERT_TRUE(std::filesystem::remove("Gone.html"));
    first_l->ReportVariableError("after the deletion", "0x2", "");
    second_l->ReportPlainError("from the second");
    delete second_l;
    delete first_l;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("Gone.html")));
    EXPECT_EQ(ReadFile("Gone.html"),
              OnDisk(VariableEntry("after the deletion", "0x2", "NULL variable!") +
                     PlainEntry("from the second") + footer_c + footer_c));
    std::vector<OpenerCall> calls_l = opener_m.WaitForCalls(2);
    ASSERT_EQ(calls_l.size(), 2u);
    EXPECT_EQ(calls_l[0].file, "Gone.html");
}

TEST_F(ErrorReportTest, ADeletedFileWithoutEntriesIsMadeAgainWithTheFooter)
{
    {
        ErrorReport report_l("Gone");
        ASSERT_TRUE(std::filesystem::remove("Gone.html"));
    }
    EXPECT_EQ(ReadFile("Gone.html"), OnDisk(footer_c));
    EXPECT_TRUE(opener_m.CallsAfterSettling().empty());
}

} // namespace
