#include "WindowTable.h"

#include "LayerState.h"

#include <cstring>

namespace
{
// Asks for the current session on every call and keeps no reference between calls.
WindowTable& Windows()
{
    return CurrentSession().windows_m;
}

struct ShowCommand
{
    int command_m;
    NativeShow show_m;
};

// Every other command shows the window as it was.
const ShowCommand showCommands_c[] = {
    {SW_HIDE, NativeShow::Hide},         {SW_SHOWMINIMIZED, NativeShow::Minimize},
    {SW_MINIMIZE, NativeShow::Minimize}, {SW_SHOWMAXIMIZED, NativeShow::Maximize},
    {SW_RESTORE, NativeShow::Restore},
};

// SW_MINIMIZE (6) is found in the table and gives Minimize; SW_SHOWNORMAL (1), SW_SHOW (5) and
// unknown values fall through to Show.
NativeShow ShowOf(int command_p)
{
    for (const ShowCommand& entry_l : showCommands_c)
    {
        if (entry_l.command_m == command_p)
        {
            return entry_l.show_m;
        }
    }
    return NativeShow::Show;
}
} // namespace

WindowRecord* WindowTable::Find(HWND window_p)
{
    for (WindowRecord& record_l : windows_m)
    {
        // A null handle never matches, so callers may pass one and simply get null back.
        if (record_l.handle_m == window_p && window_p != nullptr)
        {
            return &record_l;
        }
    }
    return nullptr;
}

WindowRecord* WindowTable::FindNative(NativeWindowId native_p)
{
    for (WindowRecord& record_l : windows_m)
    {
        if (record_l.native_m == native_p)
        {
            return &record_l;
        }
    }
    return nullptr;
}

// Compares text exactly, case included. New records go to the back of the list, so the first match
// is the oldest; with both arguments null that is the oldest window of all.
WindowRecord* WindowTable::FindNamed(const char* className_p, const char* title_p)
{
    for (WindowRecord& record_l : windows_m)
    {
        bool classMatches_l = className_p == nullptr || record_l.className_m == className_p;
        bool titleMatches_l = title_p == nullptr || record_l.title_m == title_p;
        if (classMatches_l && titleMatches_l)
        {
            return &record_l;
        }
    }
    return nullptr;
}

// The name is compared as a string, so it must not be null here, unlike in FindNamed.
bool WindowTable::AnyOfClass(const char* className_p) const
{
    for (const WindowRecord& record_l : windows_m)
    {
        if (record_l.className_m == className_p)
        {
            return true;
        }
    }
    return false;
}

// Returns how many handles were written, not how many windows exist: with three windows and room
// for two it returns 2. The caller gets copies, so it can go through them while windows come and
// go.
int WindowTable::Handles(HWND* handles_p, int count_p) const
{
    int found_l = 0;
    for (const WindowRecord& record_l : windows_m)
    {
        if (found_l < count_p)
        {
            handles_p[found_l++] = record_l.handle_m;
        }
    }
    return found_l;
}

void WindowTable::Deliver(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p,
                          Delivery delivery_p)
{
    if (delivery_p == Delivery::Send)
    {
        Send(window_p, message_p, wParam_p, lParam_p);
    }
    else
    {
        CurrentSession().queue_m.Post(window_p, message_p, wParam_p, lParam_p);
    }
}

// Also returns 0 for a window without a procedure. The record is not touched once the procedure
// has been called, because the procedure may have removed it.
LRESULT WindowTable::Send(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    WindowRecord* record_l = Find(window_p);
    if (record_l == nullptr || record_l->procedure_m == nullptr)
    {
        return 0;
    }
    return record_l->procedure_m(window_p, message_p, wParam_p, lParam_p);
}

void WindowTable::SetActive(HWND window_p, Activation activation_p, Delivery delivery_p)
{
    WindowRecord* record_l = Find(window_p);
    bool active_l = activation_p == Activation::Active;
    if (record_l == nullptr || record_l->active_m == active_l)
    {
        return;
    }
    // The flag changes before any message goes out, so a procedure that asks for the same state
    // again while handling one ends at the check above instead of recursing.
    record_l->active_m = active_l;
    // The program's activation comes first and its deactivation last, as a program that is
    // the only one with a window sees them.
    if (active_l)
    {
        Deliver(window_p, WM_ACTIVATEAPP, TRUE, 0, delivery_p);
        Deliver(window_p, WM_ACTIVATE, WA_ACTIVE, 0, delivery_p);
    }
    else
    {
        Deliver(window_p, WM_ACTIVATE, WA_INACTIVE, 0, delivery_p);
        Deliver(window_p, WM_ACTIVATEAPP, FALSE, 0, delivery_p);
    }
}

void WindowTable::SetClientSize(HWND window_p, int width_p, int height_p, ClientState state_p,
                                Delivery delivery_p)
{
    WindowRecord* record_l = Find(window_p);
    if (record_l == nullptr)
    {
        return;
    }
    bool minimized_l = state_p == ClientState::Minimized;
    if (minimized_l)
    {
        // A minimised window counts as 0 by 0 whatever size was passed in, so restoring it later
        // differs from the stored size and sends WM_SIZE again.
        width_p = 0;
        height_p = 0;
    }
    if (record_l->minimized_m == minimized_l && record_l->clientWidth_m == width_p &&
        record_l->clientHeight_m == height_p)
    {
        return;
    }
    record_l->minimized_m = minimized_l;
    record_l->clientWidth_m = width_p;
    record_l->clientHeight_m = height_p;
    // Width goes in the low 16 bits and height in the high 16: 640 by 480 gives 0x01E00280. The
    // record is already up to date, so a procedure that calls GetClientRect while handling this
    // sees the new size.
    Deliver(window_p, WM_SIZE, minimized_l ? SIZE_MINIMIZED : SIZE_RESTORED,
            MAKELPARAM(width_p, height_p), delivery_p);
}

// Handles run 0x10, 0x20, 0x30 and so on, so none is null, and a removed window's handle is not
// reused. The returned reference stays valid until that record is removed.
WindowRecord& WindowTable::Add(WindowRecord record_p)
{
    record_p.handle_m = reinterpret_cast<HWND>(nextHandle_m);
    nextHandle_m += 0x10;
    windows_m.push_back(std::move(record_p));
    return windows_m.back();
}

// Drops only the record. The native window and the queued messages are the caller's to deal with,
// as DestroyWindow does.
void WindowTable::Remove(HWND window_p)
{
    windows_m.remove_if(
        [window_p](const WindowRecord& record_p) { return record_p.handle_m == window_p; });
}

// The handle counter is not reset, so handles from before the clearing match no window added to
// this table later.
void WindowTable::DestroyNativeWindows(Backend& backend_p)
{
    for (const WindowRecord& record_l : windows_m)
    {
        backend_p.DestroyNativeWindow(record_l.native_m);
    }
    windows_m.clear();
}

HWND CreateWindowExA(DWORD, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int, int,
                     int nWidth, int nHeight, HWND, HMENU, HINSTANCE, LPVOID)
{
    const RegisteredClass* class_l = CurrentSession().classes_m.Find(lpClassName);
    if (class_l == nullptr || nWidth <= 0 || nHeight <= 0)
    {
        return nullptr;
    }
    // The window goes where the framework asks for it: the screen's top-left corner.
    NativeWindowId native_l = CurrentBackend().CreateNativeWindow(lpClassName, nWidth, nHeight);
    if (native_l == 0)
    {
        return nullptr;
    }
    WindowRecord record_l;
    record_l.native_m = native_l;
    record_l.className_m = class_l->name_m;
    record_l.procedure_m = class_l->description_m.lpfnWndProc;
    record_l.title_m = lpWindowName != nullptr ? lpWindowName : "";
    record_l.style_m = static_cast<LONG>(dwStyle & ~static_cast<DWORD>(WS_VISIBLE));
    if (!record_l.title_m.empty())
    {
        CurrentBackend().SetNativeTitle(native_l, record_l.title_m.c_str());
    }
    HWND handle_l = Windows().Add(std::move(record_l)).handle_m;
    int width_l = 0;
    int height_l = 0;
    CurrentBackend().GetClientSize(native_l, width_l, height_l);
    Windows().SetClientSize(handle_l, width_l, height_l, ClientState::Shown, Delivery::Send);
    return handle_l;
}

// Returns whether the window was visible before the call, not whether the call worked. Minimising
// an active window sends WM_ACTIVATE, WM_ACTIVATEAPP and then WM_SIZE with SIZE_MINIMIZED.
BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowRecord* record_l = Windows().Find(hWnd);
    if (record_l == nullptr)
    {
        return FALSE;
    }
    BOOL wasVisible_l = record_l->visible_m ? TRUE : FALSE;
    NativeShow show_l = ShowOf(nCmdShow);
    CurrentBackend().ShowNativeWindow(record_l->native_m, show_l);
    // A minimised window still counts as visible; only hiding clears this.
    record_l->visible_m = show_l != NativeShow::Hide;
    if (record_l->visible_m && !wasVisible_l)
    {
        record_l->paintPending_m = true;
    }
    bool active_l = show_l != NativeShow::Hide && show_l != NativeShow::Minimize;
    // Showing activates before the size settles, hiding and minimising deactivate first.
    Windows().SetActive(hWnd, active_l ? Activation::Active : Activation::Inactive, Delivery::Send);
    // The activation messages may have led the procedure to destroy the window, so the old pointer
    // cannot be used. Hiding skips the size step and keeps the last client size.
    record_l = Windows().Find(hWnd);
    if (record_l != nullptr && show_l != NativeShow::Hide)
    {
        int width_l = 0;
        int height_l = 0;
        CurrentBackend().GetClientSize(record_l->native_m, width_l, height_l);
        ClientState state_l =
            show_l == NativeShow::Minimize ? ClientState::Minimized : ClientState::Shown;
        Windows().SetClientSize(hWnd, width_l, height_l, state_l, Delivery::Send);
    }
    return wasVisible_l;
}

BOOL UpdateWindow(HWND hWnd)
{
    WindowRecord* record_l = Windows().Find(hWnd);
    if (record_l == nullptr)
    {
        return FALSE;
    }
    // Sends WM_PAINT straight to the procedure, past the queue. paintPending_m is not cleared
    // here.
    if (record_l->visible_m && record_l->paintPending_m)
    {
        Windows().Send(hWnd, WM_PAINT, 0, 0);
    }
    return TRUE;
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString)
{
    if (Windows().Find(hWnd) == nullptr)
    {
        return FALSE;
    }
    // The title is not stored here: the text travels as WM_SETTEXT, and the procedure's answer
    // decides the result.
    return Windows().Send(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0 ? TRUE
                                                                                        : FALSE;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount)
{
    WindowRecord* record_l = Windows().Find(hWnd);
    if (record_l == nullptr || lpString == nullptr || nMaxCount <= 0)
    {
        return 0;
    }
    std::size_t length_l = record_l->title_m.size();
    // nMaxCount counts the terminator: an eight-character title with nMaxCount 5 yields four
    // characters and returns 4. The check above keeps nMaxCount - 1 from going negative before the
    // cast.
    if (length_l > static_cast<std::size_t>(nMaxCount - 1))
    {
        length_l = static_cast<std::size_t>(nMaxCount - 1);
    }
    std::memcpy(lpString, record_l->title_m.data(), length_l);
    lpString[length_l] = '\0';
    return static_cast<int>(length_l);
}

// Answers from the record without asking the backend, so a minimised window reports an empty
// rectangle.
BOOL GetClientRect(HWND hWnd, RECT* lpRect)
{
    WindowRecord* record_l = Windows().Find(hWnd);
    if (record_l == nullptr || lpRect == nullptr)
    {
        return FALSE;
    }
    *lpRect = RECT{0, 0, record_l->clientWidth_m, record_l->clientHeight_m};
    return TRUE;
}

BOOL DestroyWindow(HWND hWnd)
{
    WindowRecord* record_l = Windows().Find(hWnd);
    if (record_l == nullptr || record_l->destroying_m)
    {
        return FALSE;
    }
    // Set before WM_DESTROY goes out, so a DestroyWindow call from inside the procedure returns
    // FALSE instead of starting over. The record is still in the table then, so the handle keeps
    // working for the procedure.
    record_l->destroying_m = true;
    Windows().Send(hWnd, WM_DESTROY, 0, 0);
    record_l = Windows().Find(hWnd);
    // Copied out first, because Remove frees the record that holds it.
    NativeWindowId native_l = record_l->native_m;
    Windows().Remove(hWnd);
    CurrentSession().queue_m.RemoveWindow(hWnd);
    CurrentBackend().DestroyNativeWindow(native_l);
    return TRUE;
}

BOOL SetRect(RECT* lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (lprc == nullptr)
    {
        return FALSE;
    }
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

// The desktop's window manager draws the frame and tells its size only once a window is
// mapped, so the rectangle is left as it is: outer and client size are the same until then.
BOOL AdjustWindowRect(RECT* lpRect, DWORD, BOOL)
{
    return lpRect != nullptr ? TRUE : FALSE;
}

// Stock resources are only ever handed back to the layer, which draws the desktop's own.
HICON LoadIconA(HINSTANCE, LPCSTR lpIconName)
{
    // The name pointer itself serves as the handle, so nothing is loaded: IDI_APPLICATION comes
    // back as the value 32512.
    return lpIconName != nullptr ? reinterpret_cast<HICON>(const_cast<char*>(lpIconName)) : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR lpCursorName)
{
    return lpCursorName != nullptr ? reinterpret_cast<HCURSOR>(const_cast<char*>(lpCursorName))
                                   : nullptr;
}

// The oldest live window of the class (and of the title, when one is given).
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName)
{
    // A null class name matches any class, just as a null title matches any title.
    WindowRecord* record_l = Windows().FindNamed(lpClassName, lpWindowName);
    return record_l != nullptr ? record_l->handle_m : nullptr;
}
