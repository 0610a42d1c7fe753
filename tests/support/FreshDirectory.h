// A fixture that runs each test in a new, empty working directory of its own, so that tests
// writing report files never share one, also when ctest runs them in parallel.
#ifndef ORRIVANE_TESTS_FRESHDIRECTORY_H
#define ORRIVANE_TESTS_FRESHDIRECTORY_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class FreshDirectory : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The whole content of a file in the working directory.
    static std::string ReadFile(const std::string& name_p);

    std::filesystem::path directory_m;

private:
    // A new, empty folder of the test's own, or empty when none could be made: the platform's
    // part (FreshDirectoryPosix.cpp, FreshDirectoryWin32.cpp).
    static std::filesystem::path MakeDirectory();
    // Removes the folder and what it holds, as far as it can.
    static void RemoveFolder(const std::filesystem::path& folder_p);

    std::filesystem::path previous_m;
};

#endif
