#include "ErrorReportFile.h"

#include "NativeName.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace
{
// The files the program's reports created, by volume and file index: two reports may share a
// name, and each appends to the file the later one made.
std::vector<std::pair<DWORD, ULONGLONG>>& CreatedFiles()
{
    static std::vector<std::pair<DWORD, ULONGLONG>> files_l;
    return files_l;
}

ULONGLONG FileIndex(const BY_HANDLE_FILE_INFORMATION& information_p)
{
    return (static_cast<ULONGLONG>(information_p.nFileIndexHigh) << 32) |
           information_p.nFileIndexLow;
}

bool WasCreatedHere(const BY_HANDLE_FILE_INFORMATION& information_p)
{
    for (const auto& file_l : CreatedFiles())
    {
        if (file_l.first == information_p.dwVolumeSerialNumber &&
            file_l.second == FileIndex(information_p))
        {
            return true;
        }
    }
    return false;
}

// A reparse point (a symbolic link, a junction) is opened itself, never what it names; others
// may read the report and delete it while it is open.
HANDLE OpenName(const std::string& fileName_p, DWORD disposition_p)
{
    return CreateFileW(NativeName::Wide(fileName_p).c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                       FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, disposition_p,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// CREATE_NEW never opens what took the name in between, a link included.
HANDLE MakeOwnFile(const std::string& fileName_p)
{
    HANDLE file_l = OpenName(fileName_p, CREATE_NEW);
    BY_HANDLE_FILE_INFORMATION information_l{};
    if (file_l != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file_l, &information_l))
    {
        CreatedFiles().emplace_back(information_l.dwVolumeSerialNumber, FileIndex(information_l));
    }
    return file_l;
}

// Nothing but the regular file the report made is written: not a reparse point, a folder, a
// device, nor a file with a second link.
HANDLE OpenOwnFile(const std::string& fileName_p)
{
    HANDLE file_l = OpenName(fileName_p, OPEN_EXISTING);
    if (file_l == INVALID_HANDLE_VALUE)
    {
        const DWORD error_l = GetLastError();
        return error_l == ERROR_FILE_NOT_FOUND ? MakeOwnFile(fileName_p) : INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION information_l{};
    const DWORD refused_c = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
    if (GetFileType(file_l) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file_l, &information_l) ||
        (information_l.dwFileAttributes & refused_c) != 0 || information_l.nNumberOfLinks != 1 ||
        !WasCreatedHere(information_l))
    {
        CloseHandle(file_l);
        return INVALID_HANDLE_VALUE;
    }
    return file_l;
}

std::intptr_t AsFile(HANDLE handle_p)
{
    return handle_p == INVALID_HANDLE_VALUE ? ErrorReportFile::none_c
                                            : reinterpret_cast<std::intptr_t>(handle_p);
}
} // namespace

std::intptr_t ErrorReportFile::Create(const std::string& fileName_p)
{
    DeleteFileW(NativeName::Wide(fileName_p).c_str());
    return AsFile(MakeOwnFile(fileName_p));
}

std::intptr_t ErrorReportFile::Append(const std::string& fileName_p)
{
    return AsFile(OpenOwnFile(fileName_p));
}

// The report's lines end in "\r\n" here, as the platform's text files do.
void ErrorReportFile::WriteAndClose(std::intptr_t file_p, const std::string& text_p)
{
    HANDLE handle_l = reinterpret_cast<HANDLE>(file_p);
    std::string text_l;
    text_l.reserve(text_p.size() + text_p.size() / 8);
    // A line end the text gives as "\r\n" already stays as it is.
    for (char character_l : text_p)
    {
        if (character_l == '\n' && (text_l.empty() || text_l.back() != '\r'))
        {
            text_l += '\r';
        }
        text_l += character_l;
    }
    std::size_t written_l = 0;
    while (written_l < text_l.size())
    {
        DWORD done_l = 0;
        const DWORD length_l = static_cast<DWORD>(
            std::min<std::size_t>(text_l.size() - written_l, static_cast<std::size_t>(1) << 30));
        if (!WriteFile(handle_l, text_l.data() + written_l, length_l, &done_l, nullptr) ||
            done_l == 0)
        {
            break;
        }
        written_l += done_l;
    }
    CloseHandle(handle_l);
}

// A file with no application for it would otherwise ask, in a dialog, which one to use: as
// the program ends, nobody may be there to answer.
void ErrorReportFile::Show(const std::string& fileName_p)
{
    SHELLEXECUTEINFOA execute_l{};
    execute_l.cbSize = sizeof execute_l;
    execute_l.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute_l.lpVerb = "open";
    execute_l.lpFile = fileName_p.c_str();
    execute_l.nShow = SW_SHOWNORMAL;
    ShellExecuteExA(&execute_l);
}
