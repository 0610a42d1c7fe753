#include "RunRecordFile.h"

#include "NativeName.h"

#include <algorithm>
#include <windows.h>

namespace
{
HANDLE AsHandle(std::intptr_t file_p)
{
    return reinterpret_cast<HANDLE>(file_p);
}
} // namespace

// A reparse point in the file's place is opened itself, never what it names, and refused
// with anything else that is not a regular file on a disk.
std::intptr_t RunRecordFile::Make(const std::string& file_p, std::string& error_p)
{
    HANDLE file_l = CreateFileW(NativeName::Wide(file_p).c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file_l == INVALID_HANDLE_VALUE)
    {
        error_p = "cannot make the recording " + file_p + ": " + NativeName::LastError();
        return none_c;
    }
    BY_HANDLE_FILE_INFORMATION information_l{};
    const DWORD refused_c = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
    if (GetFileType(file_l) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file_l, &information_l) ||
        (information_l.dwFileAttributes & refused_c) != 0 || !SetEndOfFile(file_l))
    {
        error_p = "cannot make the recording " + file_p + ": it is not a regular file";
        CloseHandle(file_l);
        return none_c;
    }
    return reinterpret_cast<std::intptr_t>(file_l);
}

// The offset travels in the OVERLAPPED record; the handle is synchronous, so the call returns
// when the bytes are taken.
long long RunRecordFile::WriteAt(std::intptr_t file_p, const std::uint8_t* bytes_p,
                                 std::size_t length_p, std::uint64_t offset_p) noexcept
{
    OVERLAPPED at_l{};
    at_l.Offset = static_cast<DWORD>(offset_p);
    at_l.OffsetHigh = static_cast<DWORD>(offset_p >> 32);
    DWORD written_l = 0;
    const DWORD length_l =
        static_cast<DWORD>(std::min<std::size_t>(length_p, static_cast<std::size_t>(1) << 30));
    if (!WriteFile(AsHandle(file_p), bytes_p, length_l, &written_l, &at_l))
    {
        return -1;
    }
    return written_l;
}

bool RunRecordFile::Close(std::intptr_t file_p)
{
    return CloseHandle(AsHandle(file_p)) != 0;
}

std::string RunRecordFile::Reason()
{
    return NativeName::LastError();
}
