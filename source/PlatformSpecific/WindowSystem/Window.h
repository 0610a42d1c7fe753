// The live windows: what the layer knows of each, and sending messages to them.
#ifndef ORRIVANE_WINDOW_H
#define ORRIVANE_WINDOW_H

#include "Backend.h"
#include "WindowSystem.h"

#include <string>

struct WindowRecord
{
    HWND handle_m;
    NativeWindowId native_m;
    std::string className_m;
    WNDPROC procedure_m;
    std::string title_m;
    int clientWidth_m;
    int clientHeight_m;
    bool visible_m;
    bool active_m;
    bool minimized_m;
    bool paintPending_m;
    bool destroying_m;
    int pixelFormat_m;
};

class WindowTable
{
public:
    static WindowRecord* Find(HWND window_p);
    static WindowRecord* FindNative(NativeWindowId native_p);
    static bool AnyOfClass(const char* className_p);
    // Every live window's handle, oldest first, into handles_p (at most count_p of them).
    static int Handles(HWND* handles_p, int count_p);
    // Forgets every window without sending it anything.
    static void Reset();

    // Sends the message to the window procedure at once; 0 for a window that is gone.
    static LRESULT Send(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p);

    // The state changes that native events and window operations bring, each with the
    // messages the window system sends for it.
    // send_p sends them at once, as the window operations do; otherwise they are queued in
    // the order the native events came.
    static void SetActive(HWND window_p, bool active_p, bool send_p);
    static void SetClientSize(HWND window_p, int width_p, int height_p, bool minimized_p,
                              bool send_p);

    static WindowRecord* Add(const WindowRecord& record_p);
    static void Remove(HWND window_p);
};

#endif
