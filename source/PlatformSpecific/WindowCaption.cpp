#include "WindowCaption.h"

void WindowCaption::SetText(const std::string& utf8_p)
{
    text_m = utf8_p;
}

void WindowCaption::Show(HWND window_p) const
{
    SetWindowTextA(window_p, text_m.c_str());
}

std::string WindowCaption::Read(HWND window_p)
{
    char text_l[512] = {};
    GetWindowTextA(window_p, text_l, sizeof text_l);
    return text_l;
}
