// The live windows: what the layer knows of each, and sending messages to them.
#ifndef ORRIVANE_WINDOWTABLE_H
#define ORRIVANE_WINDOWTABLE_H

#include "Backend.h"
#include "WindowSystem.h"

#include <list>
#include <string>

struct WindowRecord
{
    HWND handle_m = nullptr;
    NativeWindowId native_m = 0;
    std::string className_m;
    WNDPROC procedure_m = nullptr;
    std::string title_m;
    // GWL_STYLE without WS_VISIBLE, and the frame the native window has now.
    LONG style_m = 0;
    bool framed_m = true;
    int clientWidth_m = 0;
    int clientHeight_m = 0;
    bool visible_m = false;
    bool active_m = false;
    bool minimized_m = false;
    // Set until the first WM_PAINT after the window is shown.
    bool paintPending_m = true;
    bool destroying_m = false;
    int pixelFormat_m = 0;
};

enum class Activation
{
    Inactive,
    Active
};

enum class ClientState
{
    Shown,
    Minimized
};

// Window operations send their messages at once; native events queue theirs in the order the
// events came.
enum class Delivery
{
    Send,
    Post
};

class WindowTable
{
public:
    WindowRecord* Find(HWND window_p);
    WindowRecord* FindNative(NativeWindowId native_p);
    // The oldest live window of the class and the title; null matches any.
    WindowRecord* FindNamed(const char* className_p, const char* title_p);
    bool AnyOfClass(const char* className_p) const;
    // Every live window's handle, oldest first, into handles_p (at most count_p of them).
    int Handles(HWND* handles_p, int count_p) const;

    // Sends the message to the window procedure at once; 0 for a window that is gone.
    LRESULT Send(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p);

    // The state changes that native events and window operations bring, each with the
    // messages the window system sends for it.
    void SetActive(HWND window_p, Activation activation_p, Delivery delivery_p);
    void SetClientSize(HWND window_p, int width_p, int height_p, ClientState state_p,
                       Delivery delivery_p);

    // The record gets a handle of its own, never handed out before.
    WindowRecord& Add(WindowRecord record_p);
    void Remove(HWND window_p);
    // Destroys every native window without sending anything, as a fresh start does.
    void DestroyNativeWindows(Backend& backend_p);

private:
    void Deliver(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p,
                 Delivery delivery_p);

    // A list, so that a record stays put while window procedures create and destroy others.
    std::list<WindowRecord> windows_m;
    std::uintptr_t nextHandle_m = 0x10;
};

#endif
