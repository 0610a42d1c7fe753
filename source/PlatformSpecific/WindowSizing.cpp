// The window's size and its fullscreen state, set through the window system's placement calls.
#include "WindowManager.h"

// The frame is what the outer rectangle has beyond the client area now, so the size is right
// whatever frame the desktop draws.
bool WindowManager::SetClientSize(int width_p, int height_p)
{
    if (currentWindow_m == nullptr || width_p < 1 || height_p < 1)
    {
        return false;
    }
    RECT outer_l = {};
    RECT client_l = {};
    if (GetWindowRect(currentWindow_m, &outer_l) == FALSE ||
        GetClientRect(currentWindow_m, &client_l) == FALSE)
    {
        return false;
    }
    int frameWidth_l = (outer_l.right - outer_l.left) - (client_l.right - client_l.left);
    int frameHeight_l = (outer_l.bottom - outer_l.top) - (client_l.bottom - client_l.top);
    return SetWindowPos(currentWindow_m, nullptr, 0, 0, width_p + frameWidth_l,
                        height_p + frameHeight_l,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

void WindowManager::SetFullscreen(bool fullscreen_p)
{
    if (currentWindow_m == nullptr || fullscreen_p == fullScreen_m)
    {
        return;
    }
    if (fullscreen_p)
    {
        MONITORINFO display_l = {};
        display_l.cbSize = sizeof display_l;
        if (GetMonitorInfoA(MonitorFromWindow(currentWindow_m, MONITOR_DEFAULTTONEAREST),
                            &display_l) == FALSE ||
            GetWindowRect(currentWindow_m, &windowedRectangle_m) == FALSE)
        {
            return;
        }
        windowedStyle_m = static_cast<LONG>(GetWindowLongA(currentWindow_m, GWL_STYLE));
        LONG bare_l = static_cast<LONG>(
            (static_cast<DWORD>(windowedStyle_m) & ~static_cast<DWORD>(WS_OVERLAPPEDWINDOW)) |
            static_cast<DWORD>(WS_POPUP));
        SetWindowLongA(currentWindow_m, GWL_STYLE, bare_l);
        const RECT& whole_l = display_l.rcMonitor;
        SetWindowPos(currentWindow_m, HWND_TOP, whole_l.left, whole_l.top,
                     whole_l.right - whole_l.left, whole_l.bottom - whole_l.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    else
    {
        SetWindowLongA(currentWindow_m, GWL_STYLE, windowedStyle_m);
        const RECT& old_l = windowedRectangle_m;
        SetWindowPos(currentWindow_m, nullptr, old_l.left, old_l.top, old_l.right - old_l.left,
                     old_l.bottom - old_l.top, SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    fullScreen_m = fullscreen_p;
}

bool WindowManager::IsFullscreen()
{
    return fullScreen_m;
}
