#include "NullBackend.h"

void NullBackend::Fail(NullFailure failure_p)
{
    // A failure once asked for stays for the life of this backend.
    failures_m.insert(failure_p);
}

void NullBackend::Script(const NativeEvent& event_p)
{
    scripted_m.push_back(event_p);
}

bool NullBackend::Failing(NullFailure failure_p) const
{
    return failures_m.count(failure_p) != 0;
}

// With no frame, the client area is the whole window.
NativeWindowId NullBackend::CreateNativeWindow(const char*, int width_p, int height_p)
{
    if (Failing(NullFailure::WindowCreation))
    {
        return 0;
    }
    windows_m[nextWindow_m] = NullWindow{width_p, height_p};
    return nextWindow_m++;
}

void NullBackend::DestroyNativeWindow(NativeWindowId window_p)
{
    windows_m.erase(window_p);
}

void NullBackend::ShowNativeWindow(NativeWindowId, NativeShow) {}

void NullBackend::SetNativeTitle(NativeWindowId, const char*)
{
    // Counts every call, even for an unknown window or an unchanged title, so a test can see
    // whether the layer sends needless ones.
    ++titlesSent_m;
}

void NullBackend::GetClientSize(NativeWindowId window_p, int& width_p, int& height_p)
{
    auto found_l = windows_m.find(window_p);
    // An unknown window reads as 0 by 0.
    width_p = found_l != windows_m.end() ? found_l->second.width_m : 0;
    height_p = found_l != windows_m.end() ? found_l->second.height_m : 0;
}

void NullBackend::GetClientOrigin(NativeWindowId window_p, int& x_p, int& y_p)
{
    auto found_l = windows_m.find(window_p);
    x_p = found_l != windows_m.end() ? found_l->second.x_m : 0;
    y_p = found_l != windows_m.end() ? found_l->second.y_m : 0;
}

void NullBackend::GetOuterRect(NativeWindowId window_p, RECT& outer_p)
{
    auto found_l = windows_m.find(window_p);
    outer_p = RECT{};
    if (found_l != windows_m.end())
    {
        const NullWindow& window_l = found_l->second;
        outer_p = RECT{window_l.x_m, window_l.y_m, window_l.x_m + window_l.width_m,
                       window_l.y_m + window_l.height_m};
    }
}

void NullBackend::PlaceNativeWindow(NativeWindowId window_p, const RECT& outer_p, bool move_p,
                                    bool size_p)
{
    auto found_l = windows_m.find(window_p);
    if (found_l == windows_m.end())
    {
        return;
    }
    if (move_p)
    {
        found_l->second.x_m = outer_p.left;
        found_l->second.y_m = outer_p.top;
    }
    if (size_p)
    {
        found_l->second.width_m = outer_p.right - outer_p.left;
        found_l->second.height_m = outer_p.bottom - outer_p.top;
    }
}

void NullBackend::SetNativeFramed(NativeWindowId, bool) {}

int NullBackend::NativeDisplayOf(NativeWindowId window_p)
{
    return windows_m.count(window_p) != 0 ? 0 : -1;
}

bool NullBackend::GetNativeDisplay(int display_p, RECT& whole_p, RECT& work_p)
{
    if (display_p != 0)
    {
        return false;
    }
    whole_p = RECT{0, 0, displayWidth_c, displayHeight_c};
    work_p = whole_p;
    return true;
}

// A scripted size is the window's size from then on, as a real resize would be.
void NullBackend::PumpNativeEvents(NativeEventSink& sink_p)
{
    while (!scripted_m.empty())
    {
        NativeEvent event_l = scripted_m.front();
        scripted_m.pop_front();
        auto window_l = windows_m.find(event_l.window);
        bool sized_l =
            event_l.kind == NativeEventKind::Resized || event_l.kind == NativeEventKind::Restored;
        if (sized_l && window_l != windows_m.end())
        {
            window_l->second.width_m = event_l.x;
            window_l->second.height_m = event_l.y;
        }
        sink_p.NativeEventArrived(event_l);
    }
}

// Nothing arrives that was not scripted, so with nothing scripted there is nothing to wait for.
bool NullBackend::WaitForNativeEvent()
{
    return !scripted_m.empty();
}

int NullBackend::ChooseNativePixelFormat(NativeWindowId window_p, const PIXELFORMATDESCRIPTOR&)
{
    // Format 1 is the only one there is; 0 reports failure.
    return (Failing(NullFailure::PixelFormat) || windows_m.count(window_p) == 0) ? 0 : 1;
}

NativeContextId NullBackend::CreateNativeContext(NativeWindowId window_p)
{
    if (Failing(NullFailure::ContextCreation) || windows_m.count(window_p) == 0)
    {
        return 0;
    }
    contexts_m.insert(nextContext_m);
    return nextContext_m++;
}

bool NullBackend::MakeNativeContextCurrent(NativeWindowId window_p, NativeContextId context_p)
{
    // Context 0 means releasing the current one, which succeeds even if the window is already
    // gone.
    return context_p == 0 || (contexts_m.count(context_p) != 0 && windows_m.count(window_p) != 0);
}

void NullBackend::DeleteNativeContext(NativeContextId context_p)
{
    contexts_m.erase(context_p);
}

bool NullBackend::SwapNativeBuffers(NativeWindowId window_p)
{
    return windows_m.count(window_p) != 0;
}

bool NullBackend::SetNativeSwapInterval(int interval_p)
{
    swapInterval_m = interval_p;
    return true;
}

bool NullBackend::ReadGamepad(DWORD slot_p, NativeGamepad& pad_p)
{
    auto found_l = gamepads_m.find(slot_p);
    // An empty slot leaves pad_p untouched.
    if (found_l == gamepads_m.end())
    {
        return false;
    }
    pad_p = found_l->second;
    return true;
}
