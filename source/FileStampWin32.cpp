#include "FileStamp.h"

#include <io.h>
#include <windows.h>

// The last write time counts 100 ns steps.
std::string FileStamp::Of(std::FILE* file_p)
{
    BY_HANDLE_FILE_INFORMATION information_l{};
    HANDLE handle_l = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_p)));
    if (handle_l == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle_l, &information_l))
    {
        return std::string();
    }
    const unsigned long long size_l =
        (static_cast<unsigned long long>(information_l.nFileSizeHigh) << 32) |
        information_l.nFileSizeLow;
    const unsigned long long written_l =
        (static_cast<unsigned long long>(information_l.ftLastWriteTime.dwHighDateTime) << 32) |
        information_l.ftLastWriteTime.dwLowDateTime;
    return std::to_string(size_l) + "/" + std::to_string(written_l);
}
