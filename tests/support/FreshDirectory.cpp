#include "FreshDirectory.h"

#include <fstream>
#include <sstream>

void FreshDirectory::SetUp()
{
    previous_m = std::filesystem::current_path();
    directory_m = MakeDirectory();
    ASSERT_FALSE(directory_m.empty());
    std::filesystem::current_path(directory_m);
}

void FreshDirectory::TearDown()
{
    std::filesystem::current_path(previous_m);
    RemoveFolder(directory_m);
}

std::string FreshDirectory::ReadFile(const std::string& name_p)
{
    std::ifstream file_l(name_p, std::ios_base::binary);
    std::ostringstream content_l;
    content_l << file_l.rdbuf();
    return content_l.str();
}
