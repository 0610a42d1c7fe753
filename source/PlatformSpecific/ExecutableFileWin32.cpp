#include "ExecutableFile.h"

#include "NativeName.h"

#include <windows.h>

// The name can be longer than MAX_PATH: the buffer grows until it holds the whole name.
std::string ExecutableFile::Path()
{
    std::wstring name_l(MAX_PATH, L'\0');
    for (;;)
    {
        DWORD length_l = GetModuleFileNameW(nullptr, &name_l[0], static_cast<DWORD>(name_l.size()));
        if (length_l == 0)
        {
            return std::string();
        }
        if (length_l < name_l.size())
        {
            name_l.resize(length_l);
            return NativeName::Narrow(name_l);
        }
        if (name_l.size() >= 32768)
        {
            return std::string();
        }
        name_l.resize(name_l.size() * 2);
    }
}

std::string ExecutableFile::Folder()
{
    const std::string path_l = Path();
    const std::size_t separator_l = path_l.find_last_of("\\/");
    return separator_l == std::string::npos ? std::string() : path_l.substr(0, separator_l);
}
