#include "ProgramFile.h"

#include "ExecutableFile.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace
{
// Anything at all under the name: what it is, the loader says.
bool Exists(const std::string& name_p)
{
    struct stat status_l
    {
    };
    return stat(name_p.c_str(), &status_l) == 0;
}

bool IsRelative(const std::string& name_p)
{
    if (name_p.empty() || name_p[0] == '/' || name_p[0] == '\\')
    {
        return false;
    }
    // A drive letter ("C:"), relative to its drive or not, names no place of the program's.
    return !(name_p.size() >= 2 && name_p[1] == ':');
}

std::string WorkingDirectory()
{
    std::error_code error_l;
    const std::filesystem::path here_l = std::filesystem::current_path(error_l);
    return error_l ? std::string("(unknown)") : here_l.string();
}
} // namespace

ProgramFile::ProgramFile(const std::string& name_p) : name_m(name_p)
{
    if (!IsRelative(name_p) || Exists(name_p))
    {
        return;
    }
    const std::string folder_l = ExecutableFile::Folder();
    const char separator_l = folder_l.find('\\') != std::string::npos ? '\\' : '/';
    const std::string beside_l = folder_l + separator_l + name_p;
    if (!folder_l.empty() && Exists(beside_l))
    {
        name_m = beside_l;
        return;
    }
    places_m = "looked for in the working directory '" + WorkingDirectory() +
               "' and in the program's folder '" +
               (folder_l.empty() ? std::string("(unknown)") : folder_l) + "'";
}

std::string ProgramFile::Explain(const std::string& reason_p) const
{
    return places_m.empty() ? reason_p : reason_p + " (" + places_m + ")";
}
