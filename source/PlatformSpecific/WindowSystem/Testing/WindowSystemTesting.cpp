/*
 * Moves the layer between the null backend, the real one and SDL's offscreen driver, and puts a
 * still clock in place of the system's. The backends and the clock are function-local statics,
 * built at first use and kept to the end of the run, so the layer can hold plain pointers to them.
 * Failures, events and gamepads go straight to the null backend object, whichever backend is in
 * use. UseNullBackend replaces that object's contents, so a test sets these up after the call, not
 * before.
 */
#include "WindowSystemTesting.h"

#include "LayerState.h"
#include "SdlBackend.h"

namespace
{
NullBackend& TheNullBackend()
{
    static NullBackend backend_l;
    return backend_l;
}

SdlBackend& TheOffscreenBackend()
{
    static SdlBackend backend_l(SdlDrivers::Offscreen);
    return backend_l;
}

// The clock SetTestClock sets: it moves only when it is set again.
class StillClock final : public WindowSystemHooks::ClockSource
{
public:
    DWORD TickCount() override { return tickCount_m; }
    std::clock_t ProgramClock() override { return programClock_m; }
    DWORD tickCount_m = 0;
    std::clock_t programClock_m = 0;
};

StillClock& TheStillClock()
{
    static StillClock clock_l;
    return clock_l;
}

// A hidden window and a context made and dropped again show whether OpenGL can be had.
bool OffscreenOpenGLWorks()
{
    Backend& backend_l = TheOffscreenBackend();
    NativeWindowId window_l = backend_l.CreateNativeWindow("OrrivaneProbe", 64, 64);
    if (window_l == 0)
    {
        return false;
    }
    PIXELFORMATDESCRIPTOR descriptor_l{};
    NativeContextId context_l = 0;
    // A format result of 0 skips the context, so context_l stays 0 and the probe reports failure,
    // but only after its window is destroyed.
    if (backend_l.ChooseNativePixelFormat(window_l, descriptor_l) != 0)
    {
        context_l = backend_l.CreateNativeContext(window_l);
    }
    if (context_l != 0)
    {
        backend_l.DeleteNativeContext(context_l);
    }
    backend_l.DestroyNativeWindow(window_l);
    return context_l != 0;
}
} // namespace

namespace WindowSystemTesting
{
void SetTestClock(DWORD tickCount_p, std::clock_t programClock_p)
{
    TheStillClock().tickCount_m = tickCount_p;
    TheStillClock().programClock_m = programClock_p;
    // Attached after the values are set, so the first reading already gives them.
    WindowSystemHooks::SetClockSource(&TheStillClock());
}

void UseSystemClock()
{
    WindowSystemHooks::SetClockSource(nullptr);
}

void UseNullBackend()
{
    Layer().StartAfresh(&TheNullBackend());
    // Its failures and scripted events go with the session.
    TheNullBackend() = NullBackend();
}

void UseRealBackend()
{
    Layer().StartAfresh(nullptr);
}

bool UseOffscreenBackend()
{
    Layer().StartAfresh(&TheOffscreenBackend());
    if (!OffscreenOpenGLWorks())
    {
        UseNullBackend();
        return false;
    }
    return true;
}

void RequestFailure(Failure failure_p)
{
    TheNullBackend().Fail(failure_p);
}

void ScriptEvent(HWND window_p, NativeEvent event_p)
{
    // The event is a copy, so the caller's own keeps its window field.
    event_p.window = NativeWindowOf(window_p);
    TheNullBackend().Script(event_p);
}

void SetGamepad(DWORD slot_p, const NativeGamepad& pad_p)
{
    TheNullBackend().SetGamepad(slot_p, pad_p);
}

void RemoveGamepad(DWORD slot_p)
{
    TheNullBackend().RemoveGamepad(slot_p);
}

int TitlesSentToDisplay()
{
    return TheNullBackend().TitlesSent();
}

std::uint32_t NativeWindowOf(HWND window_p)
{
    WindowRecord* record_l = CurrentSession().windows_m.Find(window_p);
    return record_l != nullptr ? record_l->native_m : 0;
}
} // namespace WindowSystemTesting
