#include "FreshDirectory.h"

#include <cstdlib>
#include <unistd.h>

std::filesystem::path FreshDirectory::MakeDirectory()
{
    std::string pattern_l =
        (std::filesystem::temp_directory_path() / "orrivane-test-XXXXXX").string();
    return mkdtemp(pattern_l.data()) != nullptr ? std::filesystem::path(pattern_l)
                                                : std::filesystem::path();
}

void FreshDirectory::RemoveFolder(const std::filesystem::path& folder_p)
{
    std::error_code ignored_l;
    std::filesystem::remove_all(folder_p, ignored_l);
}
