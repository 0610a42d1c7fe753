#include "ErrorReport.h"
#include "FreshDirectory.h"
#include "RecordingOpener.h"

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
// The page as it must stand on disk, written out line by line from the report format.
std::string Header(const std::string& name_p)
{
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
           "\"http://www.w3.org/TR/html4/strict.dtd\">\n"
           "\n"
           "<html>\n"
           "\n"
           "    <head>\n"
           "\n"
           "        <link rel=\"stylesheet\" type=\"text/css\" href=\"./QRV Style.css\"/>\n"
           "\n"
           "        <title>" +
           name_p +
           "</title>\n"
           "\n"
           "    </head>\n"
           "\n"
           "    <body>\n"
           "\n"
           "        <center><table>\n"
           "\n"
           "            <tr>\n"
           "\n"
           "                <tr class=\"heading\"><td><img src=\"./QRV Banner.JPG\" "
           "alt=\"Orrivane\"/></td></tr>\n"
           "\n"
           "            </tr>\n"
           "\n"
           "            <tr><td><hr></td></tr>\n"
           "\n"
           "            <tr>\n"
           "\n"
           "                <tr class=\"content\">\n";
}

const std::string footer_c = "\n"
                             "                </tr>\n"
                             "\n"
                             "            </tr>\n"
                             "\n"
                             "            <tr><td><hr></td></tr>\n"
                             "\n"
                             "            <tr>\n"
                             "\n"
                             "                <tr class=\"footer\">\n"
                             "\n"
                             "\n"
                             "                </tr>\n"
                             "\n"
                             "            </tr>\n"
                             "\n"
                             "        </table></center>\n"
                             "\n"
                             "    </body>\n"
                             "\n"
                             "</html>";

const std::string separator_c =
    "                        "
    "<tr><td>------------------------------------------------------------</td></tr>\n";

// The row a context adds before the separator, such as the recording a run is kept in.
std::string ContextRow(const std::string& row_p)
{
    return row_p.empty()
               ? std::string()
               : "                        <tr class=\"error\"><td>" + row_p + "</td></tr>\n\n";
}

std::string PlainEntry(const std::string& description_p, const std::string& row_p = "")
{
    return "\n                    <tr class=\"error\"><td>" + description_p + "</td></tr>\n\n" +
           ContextRow(row_p) + separator_c + "\n";
}

std::string VariableEntry(const std::string& description_p, const std::string& address_p,
                          const std::string& contentsRow_p, const std::string& row_p = "")
{
    const std::string label_l = "                        <tr class=\"error\"><td> &nbsp &nbsp "
                                "&nbsp &nbsp -Variable ";
    return "\n                        <tr class=\"error\"><td>" + description_p + "</td></tr>\n\n" +
           label_l + "Address: " + address_p + "</td></tr>\n\n" + label_l +
           "Contents: " + contentsRow_p + "</td></tr>\n\n" + ContextRow(row_p) + separator_c + "\n";
}

std::size_t CountLines(const std::string& text_p)
{
    // The last line has no line end of its own.
    return static_cast<std::size_t>(std::count(text_p.begin(), text_p.end(), '\n')) + 1;
}

// Every report test runs with the recording opener, so no real viewer is ever started.
class ErrorReportTest : public FreshDirectory
{
protected:
    RecordingOpener opener_m;
};

TEST_F(ErrorReportTest, EmptyReportIsTheHeaderAndFooterIn48Lines)
{
    {
        ErrorReport report_l("Empty");
        EXPECT_EQ(ReadFile("Empty.html"), Header("Empty"));
    }
    std::string page_l = ReadFile("Empty.html");
    EXPECT_EQ(page_l, Header("Empty") + footer_c);
    EXPECT_EQ(CountLines(page_l), 48u);
    EXPECT_EQ(page_l.substr(page_l.size() - 7), "</html>");
    EXPECT_TRUE(opener_m.CallsAfterSettling().empty());
}

TEST_F(ErrorReportTest, DefaultNameIsErrorReport)
{
    {
        ErrorReport report_l;
    }
    EXPECT_EQ(ReadFile("ErrorReport.html"), Header("ErrorReport") + footer_c);
}

TEST_F(ErrorReportTest, PlainEntryIsOnDiskAtOnceAndMakes53Lines)
{
    {
        ErrorReport report_l("Demo");
        report_l.ReportPlainError("The window could not be made");
        EXPECT_EQ(ReadFile("Demo.html"),
                  Header("Demo") + PlainEntry("The window could not be made"));
    }
    std::string page_l = ReadFile("Demo.html");
    EXPECT_EQ(page_l, Header("Demo") + PlainEntry("The window could not be made") + footer_c);
    EXPECT_EQ(CountLines(page_l), 53u);
}

TEST_F(ErrorReportTest, ReportWithAnErrorIsOpenedByNameWhenDestroyed)
{
    {
        ErrorReport report_l("Demo");
        report_l.ReportVariableError("x", "0x1", "");
        EXPECT_TRUE(opener_m.CallsAfterSettling().empty());
    }
    std::vector<OpenerCall> calls_l = opener_m.WaitForCalls(1);
    ASSERT_EQ(calls_l.size(), 1u);
    EXPECT_EQ(calls_l[0].file, "Demo.html");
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
              Header("Context") + PlainEntry("plain", recorded_l) +
                  VariableEntry("variable", "0x1", "NULL variable!", recorded_l) +
                  PlainEntry("no row") + VariableEntry("no context", "0x2", "2") + footer_c);
}

struct VariableCase
{
    const char* description;
    const char* address;
    const char* contents;
    const char* contentsRow;
};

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
    EXPECT_EQ(ReadFile("Variables.html"), Header("Variables") + entry_l + footer_c);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ErrorReportVariableTest,
    ::testing::Values(VariableCase{"Bad width", "0x7ffd1234", "-1", "-1"},
                      VariableCase{"No contents", "0x10", "", "NULL variable!"},
                      VariableCase{"", "", "x", "x"},
                      // Markup, quotes and line breaks are written as they come.
                      VariableCase{"<b>\"bold\"</b>\nnext", "&amp;", "a\"b", "a\"b"}));

TEST_F(ErrorReportTest, EntriesFollowEachOtherInCallOrder)
{
    {
        ErrorReport report_l("Order");
        report_l.ReportPlainError("first");
        report_l.ReportVariableError("second", "0x1", "");
        report_l.ReportPlainError("");
    }
    EXPECT_EQ(ReadFile("Order.html"), Header("Order") + PlainEntry("first") +
                                          VariableEntry("second", "0x1", "NULL variable!") +
                                          PlainEntry("") + footer_c);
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
    EXPECT_EQ(ReadFile("Shared.html"), Header("Shared") + PlainEntry("from the first") +
                                           PlainEntry("from the second") + footer_c +
                                           PlainEntry("after the second") + footer_c);
}

TEST_F(ErrorReportTest, AnEarlierRunsFileIsReplaced)
{
    {
        std::ofstream old_l("Again.html");
        old_l << "left over from the last run, longer than nothing";
    }
    ErrorReport report_l("Again");
    EXPECT_EQ(ReadFile("Again.html"), Header("Again"));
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
    EXPECT_EQ(ReadFile("Gone.html"), VariableEntry("after the deletion", "0x2", "NULL variable!") +
                                         PlainEntry("from the second") + footer_c + footer_c);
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
    EXPECT_EQ(ReadFile("Gone.html"), footer_c);
    EXPECT_TRUE(opener_m.CallsAfterSettling().empty());
}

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
