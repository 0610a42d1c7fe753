/*
 * Keeps one record for each live window and builds the Win32 window calls on these records. A call
 * finds the record by handle, has the current backend act on the native window, then passes the
 * new state to SetActive or SetClientSize, which send or queue messages only when it differs from
 * the stored state. Sending runs the window procedure inside the call, and that may create or
 * destroy windows, so a record pointer is looked up again after a send before it is used.
 */
#include "Window.h"

#include "MessageQueue.h"
#include "WindowClass.h"

#include <cstring>
#include <list>

namespace
{
// A list, so that a record stays put while window procedures create and destroy others.
std::list<WindowRecord>& Windows()
{
    static std::list<WindowRecord> windows_l;
    return windows_l;
}

// Handles run 0x10, 0x20, 0x30 and are not reused, so an old handle finds nothing instead of a
// newer window. Starting above 0 keeps them apart from null.
std::uintptr_t nextHandle_s = 0x10;

// Sending runs the window procedure before this returns, so the caller's record may be gone by
// then; posting leaves the message to the queue.
void Deliver(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p, bool send_p)
{
    if (send_p)
    {
        WindowTable::Send(window_p, message_p, wParam_p, lParam_p);
    }
    else
    {
        MessageQueue::Post(window_p, message_p, wParam_p, lParam_p);
    }
}

struct ShowCommand
{
    int command_m;
    NativeShow show_m;
};

// Every other command shows the window as it was.
const ShowCommand showCommands_s[] = {
    {SW_HIDE, NativeShow::Hide},         {SW_SHOWMINIMIZED, NativeShow::Minimize},
    {SW_MINIMIZE, NativeShow::Minimize}, {SW_SHOWMAXIMIZED, NativeShow::Maximize},
    {SW_RESTORE, NativeShow::Restore},
};

NativeShow ShowOf(int command_p)
{
    for (const ShowCommand& entry_l : showCommands_s)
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
    for (WindowRecord& record_l : Windows())
    {
        if (record_l.handle_m == window_p && window_p != nullptr)
        {
            return &record_l;
        }
    }
    return nullptr;
}

// CreateWindowExA gives up on a native id of 0 before it adds a record, so looking up 0 finds none
// of its windows.
WindowRecord* WindowTable::FindNative(NativeWindowId native_p)
{
    for (WindowRecord& record_l : Windows())
    {
        if (record_l.native_m == native_p)
        {
            return &record_l;
        }
    }
    return nullptr;
}

// The name must not be null, as it is compared with a std::string; UnregisterClassA turns null
// away before asking.
bool WindowTable::AnyOfClass(const char* className_p)
{
    for (const WindowRecord& record_l : Windows())
    {
        if (record_l.className_m == className_p)
        {
            return true;
        }
    }
    return false;
}

// The handles are copied out, so the caller can destroy windows while going through them. Handles
// beyond count_p are left out, and the result is the number written.
int WindowTable::Handles(HWND* handles_p, int count_p)
{
    int found_l = 0;
    for (const WindowRecord& record_l : Windows())
    {
        if (found_l < count_p)
        {
            handles_p[found_l++] = record_l.handle_m;
        }
    }
    return found_l;
}

// The native windows are not touched. Their ids go with the records, so they have to be destroyed
// before this.
void WindowTable::Reset()
{
    Windows().clear();
}

LRESULT WindowTable::Send(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    WindowRecord* record_l = Find(window_p);
    if (record_l == nullptr || record_l->procedure_m == nullptr)
    {
        return 0;
    }
    // The record is not used after this call, because the procedure may destroy its own window.
    return record_l->procedure_m(window_p, message_p, wParam_p, lParam_p);
}

void WindowTable::SetActive(HWND window_p, bool active_p, bool send_p)
{
    WindowRecord* record_l = Find(window_p);
    if (record_l == nullptr || record_l->active_m == active_p)
    {
        return;
    }
    // Stored before anything is delivered, so a procedure that causes the same change again from
    // inside the message meets the check above and gets no second pair of messages.
    record_l->active_m = active_p;
    // The program's activation comes first and its deactivation last, as a program that is
    // the only one with a window sees them.
    if (active_p)
    {
        Deliver(window_p, WM_ACTIVATEAPP, TRUE, 0, send_p);
        Deliver(window_p, WM_ACTIVATE, WA_ACTIVE, 0, send_p);
    }
    else
    {
        Deliver(window_p, WM_ACTIVATE, WA_INACTIVE, 0, send_p);
        Deliver(window_p, WM_ACTIVATEAPP, FALSE, 0, send_p);
    }
}

void WindowTable::SetClientSize(HWND window_p, int width_p, int height_p, bool minimized_p,
                                bool send_p)
{
    WindowRecord* record_l = Find(window_p);
    if (record_l == nullptr)
    {
        return;
    }
    // A minimised window counts as 0 by 0 whatever size came in. Going from 640 by 480 to
    // minimised stores 0 by 0 and delivers SIZE_MINIMIZED; coming back at 640 by 480 differs again
    // and delivers SIZE_RESTORED.
    if (minimized_p)
    {
        width_p = 0;
        height_p = 0;
    }
    if (record_l->minimized_m == minimized_p && record_l->clientWidth_m == width_p &&
        record_l->clientHeight_m == height_p)
    {
        return;
    }
    record_l->minimized_m = minimized_p;
    record_l->clientWidth_m = width_p;
    record_l->clientHeight_m = height_p;
    // The width is in the low 16 bits and the height in the next 16: 640 by 480 is 0x01E00280.
    Deliver(window_p, WM_SIZE, minimized_p ? SIZE_MINIMIZED : SIZE_RESTORED,
            MAKELPARAM(width_p, height_p), send_p);
}

// The table keeps its own copy; the returned pointer leads to that copy, not to record_p.
WindowRecord* WindowTable::Add(const WindowRecord& record_p)
{
    Windows().push_back(record_p);
    return &Windows().back();
}

void WindowTable::Remove(HWND window_p)
{
    Windows().remove_if(
        [window_p](const WindowRecord& record_p) { return record_p.handle_m == window_p; });
}

// An unknown class or a size that is not positive fails before the backend is asked for anything.
// Styles, position, parent, menu, instance and creation parameter are ignored.
HWND CreateWindowExA(DWORD, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD, int, int, int nWidth,
                     int nHeight, HWND, HMENU, HINSTANCE, LPVOID)
{
    const RegisteredClass* class_l = WindowClassRegistry::Find(lpClassName);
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
    HWND handle_l = reinterpret_cast<HWND>(nextHandle_s);
    nextHandle_s += 0x10;
    // The values follow the order of the fields: client size 0 by 0, not visible, active or
    // minimised, a paint pending, not being destroyed, pixel format 0. The zero size is what makes
    // the first real size count as a change below.
    WindowRecord record_l{handle_l,
                          native_l,
                          class_l->name_m,
                          class_l->description_m.lpfnWndProc,
                          lpWindowName != nullptr ? lpWindowName : "",
                          0,
                          0,
                          false,
                          false,
                          false,
                          true,
                          false,
                          0};
    if (!record_l.title_m.empty())
    {
        CurrentBackend().SetNativeTitle(native_l, record_l.title_m.c_str());
    }
    // The record has to be in the table before the size is sent, or Send would not find the window
    // and its procedure would miss the first WM_SIZE.
    WindowTable::Add(record_l);
    int width_l = 0;
    int height_l = 0;
    // The backend is asked for the size because the native window need not have come out as nWidth
    // by nHeight.
    CurrentBackend().GetClientSize(native_l, width_l, height_l);
    WindowTable::SetClientSize(handle_l, width_l, height_l, false, true);
    return handle_l;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    WindowRecord* record_l = WindowTable::Find(hWnd);
    if (record_l == nullptr)
    {
        return FALSE;
    }
    BOOL wasVisible_l = record_l->visible_m ? TRUE : FALSE;
    NativeShow show_l = ShowOf(nCmdShow);
    CurrentBackend().ShowNativeWindow(record_l->native_m, show_l);
    record_l->visible_m = show_l != NativeShow::Hide;
    // Only going from hidden to visible asks for a paint; showing a visible window again does not.
    if (record_l->visible_m && !wasVisible_l)
    {
        record_l->paintPending_m = true;
    }
    bool active_l = show_l != NativeShow::Hide && show_l != NativeShow::Minimize;
    // Showing activates before the size settles, hiding and minimising deactivate first.
    if (active_l)
    {
        WindowTable::SetActive(hWnd, true, true);
    }
    else
    {
        WindowTable::SetActive(hWnd, false, true);
    }
    // The activation messages ran the window procedure, which may have destroyed the window. A
    // hidden window keeps its last stored size.
    record_l = WindowTable::Find(hWnd);
    if (record_l != nullptr && show_l != NativeShow::Hide)
    {
        int width_l = 0;
        int height_l = 0;
        CurrentBackend().GetClientSize(record_l->native_m, width_l, height_l);
        WindowTable::SetClientSize(hWnd, width_l, height_l, show_l == NativeShow::Minimize, true);
    }
    // The answer is whether the window was visible before the call, not whether the call worked.
    return wasVisible_l;
}

BOOL UpdateWindow(HWND hWnd)
{
    WindowRecord* record_l = WindowTable::Find(hWnd);
    if (record_l == nullptr)
    {
        return FALSE;
    }
    // Sends the paint straight to the procedure, past the queue. With nothing to paint the call
    // still succeeds.
    if (record_l->visible_m && record_l->paintPending_m)
    {
        WindowTable::Send(hWnd, WM_PAINT, 0, 0);
    }
    return TRUE;
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString)
{
    if (WindowTable::Find(hWnd) == nullptr)
    {
        return FALSE;
    }
    // The title is not stored here: the window procedure gets WM_SETTEXT and its answer decides
    // the result, so a program can handle or refuse the new text.
    return WindowTable::Send(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0 ? TRUE
                                                                                           : FALSE;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount)
{
    WindowRecord* record_l = WindowTable::Find(hWnd);
    if (record_l == nullptr || lpString == nullptr || nMaxCount <= 0)
    {
        return 0;
    }
    std::size_t length_l = record_l->title_m.size();
    // One place is kept for the terminator. A title of 8 characters in a buffer of 5 is cut to 4,
    // and 4 is returned.
    if (length_l > static_cast<std::size_t>(nMaxCount - 1))
    {
        length_l = static_cast<std::size_t>(nMaxCount - 1);
    }
    std::memcpy(lpString, record_l->title_m.data(), length_l);
    lpString[length_l] = '\0';
    return static_cast<int>(length_l);
}

BOOL GetClientRect(HWND hWnd, RECT* lpRect)
{
    WindowRecord* record_l = WindowTable::Find(hWnd);
    if (record_l == nullptr || lpRect == nullptr)
    {
        return FALSE;
    }
    *lpRect = RECT{0, 0, record_l->clientWidth_m, record_l->clientHeight_m};
    return TRUE;
}

BOOL DestroyWindow(HWND hWnd)
{
    WindowRecord* record_l = WindowTable::Find(hWnd);
    if (record_l == nullptr || record_l->destroying_m)
    {
        return FALSE;
    }
    // Set before WM_DESTROY goes out, so a procedure that calls DestroyWindow again from that
    // message gets FALSE instead of a second round. The record and the native window still exist
    // while the message is handled.
    record_l->destroying_m = true;
    WindowTable::Send(hWnd, WM_DESTROY, 0, 0);
    record_l = WindowTable::Find(hWnd);
    // Read before the record is removed, since the id goes with it and the backend needs it last.
    NativeWindowId native_l = record_l->native_m;
    WindowTable::Remove(hWnd);
    MessageQueue::RemoveWindow(hWnd);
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
    // The name is passed on as a pointer and never read, so a resource number given in a pointer's
    // place works too.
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
    for (const WindowRecord& record_l : Windows())
    {
        // A null argument matches every window, so two nulls give the oldest one.
        bool classMatches_l = lpClassName == nullptr || record_l.className_m == lpClassName;
        bool titleMatches_l = lpWindowName == nullptr || record_l.title_m == lpWindowName;
        if (classMatches_l && titleMatches_l)
        {
            return record_l.handle_m;
        }
    }
    return nullptr;
}
