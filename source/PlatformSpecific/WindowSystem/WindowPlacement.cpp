// A window's place and size on the desktop, and its style.
#include "LayerState.h"

namespace
{
const LONG framingStyles_c = WS_CAPTION | WS_THICKFRAME;
} // namespace

BOOL GetWindowRect(HWND hWnd, RECT* lpRect)
{
    WindowRecord* record_l = CurrentSession().windows_m.Find(hWnd);
    if (record_l == nullptr || lpRect == nullptr)
    {
        return FALSE;
    }
    CurrentBackend().GetOuterRect(record_l->native_m, *lpRect);
    return TRUE;
}

// The order among windows is not kept: the program has one.
BOOL SetWindowPos(HWND hWnd, HWND, int X, int Y, int cx, int cy, UINT uFlags)
{
    WindowTable& windows_l = CurrentSession().windows_m;
    WindowRecord* record_l = windows_l.Find(hWnd);
    if (record_l == nullptr)
    {
        return FALSE;
    }
    Backend& backend_l = CurrentBackend();
    bool framed_l = (record_l->style_m & framingStyles_c) != 0;
    if ((uFlags & SWP_FRAMECHANGED) != 0 && framed_l != record_l->framed_m)
    {
        record_l->framed_m = framed_l;
        backend_l.SetNativeFramed(record_l->native_m, framed_l);
    }
    RECT outer_l = RECT{X, Y, X + (cx > 0 ? cx : 0), Y + (cy > 0 ? cy : 0)};
    backend_l.PlaceNativeWindow(record_l->native_m, outer_l, (uFlags & SWP_NOMOVE) == 0,
                                (uFlags & SWP_NOSIZE) == 0);
    if ((uFlags & SWP_SHOWWINDOW) != 0)
    {
        ShowWindow(hWnd, SW_SHOW);
        record_l = windows_l.Find(hWnd);
    }
    if (record_l != nullptr && !record_l->minimized_m)
    {
        int width_l = 0;
        int height_l = 0;
        backend_l.GetClientSize(record_l->native_m, width_l, height_l);
        windows_l.SetClientSize(hWnd, width_l, height_l, ClientState::Shown, Delivery::Send);
    }
    return TRUE;
}

LONG GetWindowLongA(HWND hWnd, int nIndex)
{
    WindowRecord* record_l = CurrentSession().windows_m.Find(hWnd);
    if (record_l == nullptr || nIndex != GWL_STYLE)
    {
        return 0;
    }
    return record_l->visible_m ? (record_l->style_m | WS_VISIBLE) : record_l->style_m;
}

// The previous value; visibility stays as ShowWindow made it, and a frame given or taken comes
// with the next SetWindowPos that has SWP_FRAMECHANGED.
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong)
{
    WindowRecord* record_l = CurrentSession().windows_m.Find(hWnd);
    if (record_l == nullptr || nIndex != GWL_STYLE)
    {
        return 0;
    }
    LONG previous_l = GetWindowLongA(hWnd, nIndex);
    record_l->style_m = dwNewLong & ~static_cast<LONG>(WS_VISIBLE);
    return previous_l;
}
