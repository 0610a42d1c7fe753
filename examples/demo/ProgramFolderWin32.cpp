#include "ProgramFolder.h"

#include <windows.h>

// The longest name the system gives, in UTF-16, turned into UTF-8.
std::string ProgramFolder()
{
    std::wstring self_l(32768, L'\0');
    DWORD length_l = GetModuleFileNameW(nullptr, &self_l[0], static_cast<DWORD>(self_l.size()));
    if (length_l == 0 || length_l >= self_l.size())
    {
        return std::string();
    }
    self_l.resize(self_l.find_last_of(L"\\/", length_l) + 1);
    int size_l = WideCharToMultiByte(CP_UTF8, 0, self_l.data(), static_cast<int>(self_l.size()),
                                     nullptr, 0, nullptr, nullptr);
    std::string folder_l(static_cast<std::size_t>(size_l), '\0');
    WideCharToMultiByte(CP_UTF8, 0, self_l.data(), static_cast<int>(self_l.size()), &folder_l[0],
                        size_l, nullptr, nullptr);
    return folder_l;
}
