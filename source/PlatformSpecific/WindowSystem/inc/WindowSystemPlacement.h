// A window's place, size and style on the desktop, and the desktop's displays, included by
// WindowSystem.h.
#ifndef ORRIVANE_WINDOWSYSTEMPLACEMENT_H
#define ORRIVANE_WINDOWSYSTEMPLACEMENT_H

#include "WindowSystem.h"

// Window placement: SetWindowPos's flags and place in the order, the window's long values.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_NOOWNERZORDER 0x0200
#define HWND_TOP (static_cast<HWND>(nullptr))
#define GWL_STYLE (-16)

// Displays.
#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001

struct MONITORINFO
{
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};

// Placement. The outer rectangle includes the frame the desktop draws; SetWindowPos sizes and
// moves it (WM_SIZE is sent when the client area changes) and applies a style set since with
// SWP_FRAMECHANGED. Of the long values only GWL_STYLE is kept.
BOOL GetWindowRect(HWND hWnd, RECT* lpRect);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
LONG GetWindowLongA(HWND hWnd, int nIndex);
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);

// The displays of the desktop. A window on none has the one its flags name.
HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags);
BOOL GetMonitorInfoA(HMONITOR hMonitor, MONITORINFO* lpmi);

#endif
