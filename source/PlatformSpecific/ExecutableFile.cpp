#include "ExecutableFile.h"

#include <filesystem>
#include <system_error>

std::string ExecutableFile::Path()
{
    std::error_code error_l;
    std::filesystem::path self_l = std::filesystem::read_symlink("/proc/self/exe", error_l);
    return error_l ? std::string() : self_l.string();
}

std::string ExecutableFile::Folder()
{
    const std::string path_l = Path();
    return path_l.empty() ? path_l : std::filesystem::path(path_l).parent_path().string();
}
