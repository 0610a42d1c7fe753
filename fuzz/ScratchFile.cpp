#include "ScratchFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
std::string& Folder()
{
    static std::string folder_l;
    return folder_l;
}

void RemoveFolder()
{
    std::error_code ignored_l;
    std::filesystem::remove_all(Folder(), ignored_l);
}

// Made on first use, so a forked child makes one of its own.
const std::string& FolderOfThisProcess()
{
    static pid_t owner_l = 0;
    if (owner_l != getpid())
    {
        owner_l = getpid();
        std::string pattern_l = (std::filesystem::temp_directory_path() / "orrivane-fuzz-XXXXXX");
        Folder() = mkdtemp(&pattern_l[0]) != nullptr ? pattern_l : std::string();
        // Folder's static string is built just above, before the handler is registered, so at exit
        // the handler runs before the string is destroyed.
        static bool registered_l = std::atexit(RemoveFolder) == 0;
        (void)registered_l;
    }
    return Folder();
}
} // namespace

std::string ScratchFile::Write(const std::string& bytes_p, const std::string& extension_p)
{
    const std::string& folder_l = FolderOfThisProcess();
    if (folder_l.empty())
    {
        return std::string();
    }
    std::string file_l = folder_l + "/input" + extension_p;
    std::FILE* out_l = std::fopen(file_l.c_str(), "wb");
    if (out_l == nullptr)
    {
        return std::string();
    }
    bool written_l = std::fwrite(bytes_p.data(), 1, bytes_p.size(), out_l) == bytes_p.size();
    // fclose comes first in the condition, so the file is closed even after a short write.
    written_l = std::fclose(out_l) == 0 && written_l;
    return written_l ? file_l : std::string();
}

std::string ScratchFile::Folder()
{
    return FolderOfThisProcess();
}

void ScratchFile::RemoveAll()
{
    RemoveFolder();
}
