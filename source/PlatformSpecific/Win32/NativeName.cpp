#include "NativeName.h"

#include <windows.h>

std::wstring NativeName::Wide(const std::string& name_p)
{
    int length_l =
        MultiByteToWideChar(CP_ACP, 0, name_p.data(), static_cast<int>(name_p.size()), nullptr, 0);
    std::wstring wide_l(static_cast<std::size_t>(length_l > 0 ? length_l : 0), L'\0');
    if (length_l > 0)
    {
        MultiByteToWideChar(CP_ACP, 0, name_p.data(), static_cast<int>(name_p.size()), &wide_l[0],
                            length_l);
    }
    return wide_l;
}

std::string NativeName::Narrow(const std::wstring& name_p)
{
    int length_l = WideCharToMultiByte(CP_ACP, 0, name_p.data(), static_cast<int>(name_p.size()),
                                       nullptr, 0, nullptr, nullptr);
    std::string narrow_l(static_cast<std::size_t>(length_l > 0 ? length_l : 0), '\0');
    if (length_l > 0)
    {
        WideCharToMultiByte(CP_ACP, 0, name_p.data(), static_cast<int>(name_p.size()), &narrow_l[0],
                            length_l, nullptr, nullptr);
    }
    return narrow_l;
}

std::string NativeName::LastError()
{
    const DWORD error_l = GetLastError();
    char text_l[512] = {};
    DWORD length_l = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error_l, 0, text_l, sizeof text_l, nullptr);
    // The system's text ends with a line end.
    while (length_l > 0 && (text_l[length_l - 1] == '\n' || text_l[length_l - 1] == '\r' ||
                            text_l[length_l - 1] == '.'))
    {
        --length_l;
    }
    return length_l > 0 ? std::string(text_l, length_l)
                        : "system error " + std::to_string(static_cast<unsigned long>(error_l));
}
