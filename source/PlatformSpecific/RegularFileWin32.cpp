#include "RegularFile.h"

#include "NativeName.h"

#include <algorithm>
#include <windows.h>

namespace
{
HANDLE AsHandle(std::intptr_t descriptor_p)
{
    return reinterpret_cast<HANDLE>(descriptor_p);
}

std::string KindOfFile(HANDLE file_p)
{
    switch (GetFileType(file_p))
    {
    case FILE_TYPE_CHAR:
        return "a character device";
    case FILE_TYPE_PIPE:
        return "a pipe";
    default:
        return "no regular file";
    }
}
} // namespace

// A folder opens only with backup semantics, and is then refused by what it is.
RegularFile::RegularFile(const std::string& file_p)
    : descriptor_m(reinterpret_cast<std::intptr_t>(
          CreateFileW(NativeName::Wide(file_p).c_str(), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr))),
      size_m(0)
{
}

RegularFile::~RegularFile()
{
    if (AsHandle(descriptor_m) != INVALID_HANDLE_VALUE)
    {
        CloseHandle(AsHandle(descriptor_m));
    }
}

bool RegularFile::Check(const std::string& what_p, std::string& error_p)
{
    BY_HANDLE_FILE_INFORMATION information_l{};
    if (AsHandle(descriptor_m) == INVALID_HANDLE_VALUE)
    {
        error_p = "cannot open " + what_p + ": " + NativeName::LastError();
        return false;
    }
    if (GetFileType(AsHandle(descriptor_m)) != FILE_TYPE_DISK)
    {
        error_p = what_p + " is " + KindOfFile(AsHandle(descriptor_m)) + ", not a file";
        return false;
    }
    if (!GetFileInformationByHandle(AsHandle(descriptor_m), &information_l))
    {
        error_p = "cannot open " + what_p + ": " + NativeName::LastError();
        return false;
    }
    if ((information_l.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        error_p = what_p + " is a folder, not a file";
        return false;
    }
    size_m = (static_cast<std::uint64_t>(information_l.nFileSizeHigh) << 32) |
             information_l.nFileSizeLow;
    return true;
}

std::size_t RegularFile::ReadUpTo(std::uint8_t* at_p, std::size_t length_p)
{
    std::size_t done_l = 0;
    while (done_l < length_p)
    {
        DWORD got_l = 0;
        const DWORD asked_l = static_cast<DWORD>(
            std::min<std::size_t>(length_p - done_l, static_cast<std::size_t>(1) << 30));
        if (!ReadFile(AsHandle(descriptor_m), at_p + done_l, asked_l, &got_l, nullptr) ||
            got_l == 0)
        {
            break;
        }
        done_l += got_l;
    }
    return done_l;
}
