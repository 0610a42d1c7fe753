#include "WindowCaption.h"

namespace
{
std::wstring Wide(const std::string& utf8_p)
{
    int length_l =
        MultiByteToWideChar(CP_UTF8, 0, utf8_p.data(), static_cast<int>(utf8_p.size()), nullptr, 0);
    std::wstring wide_l(static_cast<std::size_t>(length_l), L'\0');
    if (length_l > 0)
    {
        MultiByteToWideChar(CP_UTF8, 0, utf8_p.data(), static_cast<int>(utf8_p.size()), &wide_l[0],
                            length_l);
    }
    return wide_l;
}
} // namespace

void WindowCaption::SetText(const std::string& utf8_p)
{
    text_m = utf8_p;
    wide_m = Wide(utf8_p);
}

// The window's class is an ANSI one, so SetWindowTextW would hand its procedure the text in the
// code page; the default handling takes the wide text as it is.
void WindowCaption::Show(HWND window_p) const
{
    DefWindowProcW(window_p, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide_m.c_str()));
}

std::string WindowCaption::Read(HWND window_p)
{
    wchar_t wide_l[512] = {};
    // Asked of the default handling, as it was given: the ANSI procedure would answer in the
    // code page.
    int length_l = static_cast<int>(
        DefWindowProcW(window_p, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(wide_l)));
    int size_l = WideCharToMultiByte(CP_UTF8, 0, wide_l, length_l, nullptr, 0, nullptr, nullptr);
    std::string text_l(static_cast<std::size_t>(size_l), '\0');
    if (size_l > 0)
    {
        WideCharToMultiByte(CP_UTF8, 0, wide_l, length_l, &text_l[0], size_l, nullptr, nullptr);
    }
    return text_l;
}
