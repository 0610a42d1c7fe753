// The desktop's displays. A display's handle is its number from 1, so that none is null.
#include "LayerState.h"

#include <cstdint>

HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags)
{
    WindowRecord* record_l = CurrentSession().windows_m.Find(hwnd);
    int display_l = record_l != nullptr ? CurrentBackend().NativeDisplayOf(record_l->native_m) : -1;
    if (display_l < 0)
    {
        if (dwFlags == MONITOR_DEFAULTTONULL)
        {
            return nullptr;
        }
        display_l = 0;
    }
    return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(display_l) + 1);
}

BOOL GetMonitorInfoA(HMONITOR hMonitor, MONITORINFO* lpmi)
{
    std::uintptr_t handle_l = reinterpret_cast<std::uintptr_t>(hMonitor);
    if (handle_l == 0 || lpmi == nullptr || lpmi->cbSize < sizeof(MONITORINFO))
    {
        return FALSE;
    }
    int display_l = static_cast<int>(handle_l - 1);
    if (!CurrentBackend().GetNativeDisplay(display_l, lpmi->rcMonitor, lpmi->rcWork))
    {
        return FALSE;
    }
    lpmi->dwFlags = display_l == 0 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}
