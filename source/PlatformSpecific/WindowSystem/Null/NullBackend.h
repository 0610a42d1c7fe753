// The backend for tests: no display and no OpenGL. Its windows are records, its events and
// game controllers the ones a test scripts, and it fails on request.
#ifndef ORRIVANE_NULLBACKEND_H
#define ORRIVANE_NULLBACKEND_H

#include "Backend.h"

#include <deque>
#include <map>
#include <set>
#include <string>

// What the null backend can be asked to fail at.
enum class NullFailure
{
    WindowCreation,
    PixelFormat,
    ContextCreation
};

class NullBackend : public Backend
{
public:
    void Fail(NullFailure failure_p);
    void Script(const NativeEvent& event_p);
    void SetGamepad(DWORD slot_p, const NativeGamepad& pad_p) { gamepads_m[slot_p] = pad_p; }
    void RemoveGamepad(DWORD slot_p) { gamepads_m.erase(slot_p); }
    // Its one display, the size of a common desktop.
    static constexpr int displayWidth_c = 1920;
    static constexpr int displayHeight_c = 1080;
    // How often a title reached the (absent) display.
    int TitlesSent() const { return titlesSent_m; }

    NativeWindowId CreateNativeWindow(const char* className_p, int width_p, int height_p) override;
    void DestroyNativeWindow(NativeWindowId window_p) override;
    void ShowNativeWindow(NativeWindowId window_p, NativeShow show_p) override;
    void SetNativeTitle(NativeWindowId window_p, const char* title_p) override;
    void GetClientSize(NativeWindowId window_p, int& width_p, int& height_p) override;
    void GetClientOrigin(NativeWindowId window_p, int& x_p, int& y_p) override;
    void GetOuterRect(NativeWindowId window_p, RECT& outer_p) override;
    void PlaceNativeWindow(NativeWindowId window_p, const RECT& outer_p, bool move_p,
                           bool size_p) override;
    void SetNativeFramed(NativeWindowId window_p, bool framed_p) override;
    int NativeDisplayOf(NativeWindowId window_p) override;
    bool GetNativeDisplay(int display_p, RECT& whole_p, RECT& work_p) override;
    void PumpNativeEvents(NativeEventSink& sink_p) override;
    bool WaitForNativeEvent() override;
    int ChooseNativePixelFormat(NativeWindowId window_p,
                                const PIXELFORMATDESCRIPTOR& descriptor_p) override;
    NativeContextId CreateNativeContext(NativeWindowId window_p) override;
    bool MakeNativeContextCurrent(NativeWindowId window_p, NativeContextId context_p) override;
    void DeleteNativeContext(NativeContextId context_p) override;
    bool SwapNativeBuffers(NativeWindowId window_p) override;
    bool SetNativeSwapInterval(int interval_p) override;
    int GetNativeSwapInterval() override { return swapInterval_m; }
    bool ReadGamepad(DWORD slot_p, NativeGamepad& pad_p) override;

private:
    // No frame: the client area is the whole window.
    struct NullWindow
    {
        int width_m;
        int height_m;
        int x_m = 0;
        int y_m = 0;
    };

    bool Failing(NullFailure failure_p) const;

    std::set<NullFailure> failures_m;
    std::deque<NativeEvent> scripted_m;
    std::map<NativeWindowId, NullWindow> windows_m;
    std::set<NativeContextId> contexts_m;
    std::map<DWORD, NativeGamepad> gamepads_m;
    NativeWindowId nextWindow_m = 1;
    NativeContextId nextContext_m = 1;
    int titlesSent_m = 0;
    // As the desktop backend starts its contexts: waiting for the refresh.
    int swapInterval_m = 1;
};

#endif
