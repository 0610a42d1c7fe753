// The window system's default handling of a message: what happens to every message a window
// procedure does not handle itself.
#include "LayerState.h"

namespace
{
LRESULT SystemCommand(HWND window_p, WPARAM command_p)
{
    // The low four bits of a system command are the window system's own.
    switch (command_p & 0xFFF0)
    {
    case SC_CLOSE:
        SendMessageA(window_p, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        ShowWindow(window_p, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(window_p, SW_SHOWMAXIMIZED);
        break;
    case SC_RESTORE:
        ShowWindow(window_p, SW_RESTORE);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT SetText(HWND window_p, LPARAM text_p)
{
    WindowRecord* record_l = CurrentSession().windows_m.Find(window_p);
    if (record_l == nullptr)
    {
        return FALSE;
    }
    const char* text_l = text_p != 0 ? reinterpret_cast<const char*>(text_p) : "";
    // The text already shown costs no trip to the display server.
    if (record_l->title_m != text_l)
    {
        record_l->title_m = text_l;
        CurrentBackend().SetNativeTitle(record_l->native_m, text_l);
    }
    return TRUE;
}
} // namespace

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    switch (Msg)
    {
    case WM_SYSCOMMAND:
        return SystemCommand(hWnd, wParam);
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_SETTEXT:
        return SetText(hWnd, lParam);
    case WM_PAINT:
    {
        WindowRecord* record_l = CurrentSession().windows_m.Find(hWnd);
        if (record_l != nullptr)
        {
            record_l->paintPending_m = false;
        }
        return 0;
    }
    case WM_SYSKEYDOWN:
        // Alt+F4 is the system menu's close.
        if (wParam == VK_F4 && (HIWORD(lParam) & KF_ALTDOWN) != 0)
        {
            return SendMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    default:
        // Everything else, background erasing included (there is no class brush), is done.
        return 0;
    }
}
