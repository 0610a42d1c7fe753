// A window's caption in UTF-8. The platform's part: WindowCaption.cpp on Linux (the layer's
// SetWindowTextA takes UTF-8), WindowCaptionWin32.cpp on Windows (wide text, since the narrow
// calls use the ANSI code page). Private to the framework and its tests.
#ifndef ORRIVANE_WINDOWCAPTION_H
#define ORRIVANE_WINDOWCAPTION_H

#include "WindowSystem.h"

#include <string>

class WindowCaption
{
public:
    // Kept in the form the system takes, so that showing it again allocates nothing.
    void SetText(const std::string& utf8_p);
    void Show(HWND window_p) const;
    // What the system holds as the window's caption now.
    static std::string Read(HWND window_p);

private:
    std::string text_m;
    std::wstring wide_m;
};

#endif
