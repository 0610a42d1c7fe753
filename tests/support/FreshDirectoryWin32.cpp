#include "FreshDirectory.h"

#include <fstream>
#include <random>
#include <sstream>

// Windows has no mkdtemp: a random name is tried until a new folder is made under it.
void FreshDirectory::SetUp()
{
    previous_m = std::filesystem::current_path();
    std::random_device random_l;
    for (int attempt_l = 0; attempt_l < 100 && directory_m.empty(); ++attempt_l)
    {
        std::filesystem::path candidate_l = std::filesystem::temp_directory_path() /
                                            ("orrivane-test-" + std::to_string(random_l()));
        std::error_code error_l;
        if (std::filesystem::create_directory(candidate_l, error_l))
            directory_m = candidate_l;
    }
    ASSERT_FALSE(directory_m.empty());
    std::filesystem::current_path(directory_m);
}

void FreshDirectory::TearDown()
{
    std::filesystem::current_path(previous_m);
    std::error_code ignored_l;
    std::filesystem::remove_all(directory_m, ignored_l);
}

std::string FreshDirectory::ReadFile(const std::string& name_p)
{
    std::ifstream file_l(name_p, std::ios_base::binary);
    std::ostringstream content_l;
    content_l << file_l.rdbuf();
    return content_l.str();
}
