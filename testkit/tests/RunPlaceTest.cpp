// Where the kit's runs play their sound and write their reports: on OpenAL Soft's silent
// device unless the test asks for the real one, and in a folder of the run's own (a fresh one
// in the temporary folder, or the test's choice), never the folder the test runs in.
#include "Environment.h"
#include "ErrorReport.h"
#include "OrrivaneTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace
{
using namespace OrrivaneTestKit;

struct Place
{
    const char* name;
    bool realAudioDevice;
    const char* reportFolder;
    // ALSOFT_DRIVERS as the run finds it and as the run leaves it.
    const char* driversBefore;
    const char* driversDuring;
};

void PrintTo(const Place& place_p, std::ostream* out_p)
{
    *out_p << place_p.name;
}

class RunPlaceTest : public testing::TestWithParam<Place>
{
};

int ReportsIn(const std::filesystem::path& folder_p)
{
    int count_l = 0;
    for (const auto& entry_l : std::filesystem::directory_iterator(folder_p))
    {
        count_l += entry_l.path().extension() == ".html" ? 1 : 0;
    }
    return count_l;
}

TEST_P(RunPlaceTest, SoundAndReportsGoWhereTheOptionsSay)
{
    const Place& place_l = GetParam();
    Environment::Set("ALSOFT_DRIVERS", place_l.driversBefore);
    RunOptions options_l;
    options_l.realAudioDevice = place_l.realAudioDevice;
    options_l.reportFolder = place_l.reportFolder;
    RunResult result_l = RunScripted(Script(), options_l);

    ASSERT_TRUE(result_l.error.empty()) << result_l.error;
    const char* drivers_l = std::getenv("ALSOFT_DRIVERS");
    ASSERT_NE(drivers_l, nullptr);
    EXPECT_EQ(std::string(drivers_l), place_l.driversDuring);
    std::filesystem::path here_l = std::filesystem::current_path();
    std::filesystem::path folder_l(result_l.reportFolder);
    ASSERT_TRUE(std::filesystem::is_directory(folder_l)) << result_l.reportFolder;
    EXPECT_FALSE(std::filesystem::equivalent(folder_l, here_l));
    if (*place_l.reportFolder != '\0')
    {
        EXPECT_TRUE(std::filesystem::equivalent(folder_l, here_l / place_l.reportFolder));
    }
    EXPECT_GT(ReportsIn(folder_l), 0) << "no report in " << result_l.reportFolder;
    EXPECT_EQ(ReportsIn(here_l), 0) << "a report was left where the test runs";
}

// "wave" without a file to write cannot open: a run that kept it would have no sound at all.
INSTANTIATE_TEST_SUITE_P(
    Options, RunPlaceTest,
    testing::Values(Place{"byDefault", false, "", "wave", "null"},
                    Place{"realDevice", true, "", "wave", "wave"},
                    Place{"ownFolder", false, "reports/of this test", "wave", "null"}),
    [](const testing::TestParamInfo<Place>& info_p) { return std::string(info_p.param.name); });

// A run in a child process that writes where its fresh folder was, with an error reported or
// not, and ends as a test process ends.
std::filesystem::path FolderOfAChild(bool error_p, const char* keep_p)
{
    const std::string name_l = error_p ? "with-error.txt" : "without-error.txt";
    EXPECT_EXIT(
        {
            std::freopen("child.log", "w", stderr);
            Environment::Set("ORRIVANE_KEEP_RUN_REPORTS", keep_p);
            RunResult result_l = RunScripted(Script(), RunOptions());
            std::ofstream(name_l) << result_l.reportFolder;
            if (error_p)
            {
                ErrorReport("Test-Report").ReportPlainError("an error of the test's");
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    std::ifstream in_l(name_l);
    std::string folder_l;
    std::getline(in_l, folder_l);
    return folder_l;
}

// The temporary folder does not fill with the folders of runs that went well.
TEST(RunFolderTest, AFreshFolderGoesWithItsProcessUnlessItsReportsHoldAnError)
{
    std::filesystem::path gone_l = FolderOfAChild(false, "");
    ASSERT_FALSE(gone_l.empty());
    EXPECT_FALSE(std::filesystem::exists(gone_l)) << gone_l;

    std::filesystem::path kept_l = FolderOfAChild(true, "");
    ASSERT_FALSE(kept_l.empty());
    EXPECT_TRUE(std::filesystem::exists(kept_l / "Test-Report.html")) << kept_l;
    std::filesystem::remove_all(kept_l);

    std::filesystem::path asked_l = FolderOfAChild(false, "1");
    EXPECT_TRUE(std::filesystem::is_directory(asked_l)) << asked_l;
    std::filesystem::remove_all(asked_l);
}
} // namespace
