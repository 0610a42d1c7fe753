// The real backend: native windows, events, OpenGL contexts and game controllers of the
// desktop, over SDL2.
#ifndef ORRIVANE_SDLBACKEND_H
#define ORRIVANE_SDLBACKEND_H

#include "Backend.h"
#include "SdlGamepads.h"

#include <SDL.h>

#include <map>
#include <string>

// The desktop's drivers (X11, Wayland), or SDL's offscreen one: OpenGL over EGL with no
// display.
enum class SdlDrivers
{
    Desktop,
    Offscreen
};

class SdlBackend : public Backend
{
public:
    // Offscreen, the backend draws with OpenGL over EGL and shows nothing; tests ask for it.
    explicit SdlBackend(SdlDrivers drivers_p = SdlDrivers::Desktop) : drivers_m(drivers_p) {}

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
    int GetNativeSwapInterval() override;
    bool ReadGamepad(DWORD slot_p, NativeGamepad& pad_p) override
    {
        return gamepads_m.Read(slot_p, pad_p);
    }

private:
    struct NativeWindow
    {
        SDL_Window* window_m;
        bool takesOpenGL_m;
        bool shown_m;
        // The frame has been taken into account, or there is none to wait for.
        bool framed_m;
        // Where the frame goes once the window manager tells it: the place and size asked for.
        RECT outer_m;
        // The frame the window manager last gave it, kept while it has none.
        RECT frame_m;
        // Framed again before any frame was told: the next placement is kept in the frame.
        bool awaitsFrame_m;
    };

    bool StartVideo(const char* className_p);
    void StopVideoWhenUnused();
    SDL_Window* MakeWindow(int width_p, int height_p, bool& takesOpenGL_p);
    void FitIntoFrame(NativeWindow& window_p);
    void KeepInFrameToCome(NativeWindow& window_p, const RECT& outer_p, bool move_p, bool size_p);
    NativeWindow* Find(NativeWindowId window_p);

    SdlDrivers drivers_m;
    bool videoStarted_m = false;
    std::string className_m;
    std::uint32_t wakeEvent_m = 0;
    std::map<NativeWindowId, NativeWindow> windows_m;
    std::map<NativeContextId, bool> contexts_m;
    SdlGamepads gamepads_m;
};

#endif
