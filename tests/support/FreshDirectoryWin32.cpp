#include "FreshDirectory.h"

#include <chrono>
#include <random>
#include <thread>

// Windows has no mkdtemp: a random name is tried until a new folder is made under it.
std::filesystem::path FreshDirectory::MakeDirectory()
{
    std::random_device random_l;
    for (int attempt_l = 0; attempt_l < 100; ++attempt_l)
    {
        std::filesystem::path candidate_l = std::filesystem::temp_directory_path() /
                                            ("orrivane-test-" + std::to_string(random_l()));
        std::error_code error_l;
        if (std::filesystem::create_directory(candidate_l, error_l))
        {
            return candidate_l;
        }
    }
    return std::filesystem::path();
}

// A folder stays while a process has it as its working folder: one the test started from it (a
// report's opener) is given a few seconds to end.
void FreshDirectory::RemoveFolder(const std::filesystem::path& folder_p)
{
    for (int attempt_l = 0; attempt_l < 100; ++attempt_l)
    {
        std::error_code error_l;
        std::filesystem::remove_all(folder_p, error_l);
        if (!error_l)
        {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
