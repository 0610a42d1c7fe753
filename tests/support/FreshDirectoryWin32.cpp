#include "FreshDirectory.h"

#include <random>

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
