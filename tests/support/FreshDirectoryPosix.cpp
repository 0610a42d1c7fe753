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
