#include "SdlBackend.h"

#include "SdlEvents.h"
#include "SdlReasons.h"
#include "TerminationSignals.h"
#include "WaylandSeat.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Only a desktop will do: with no display, creation must fail rather than run unseen on an
// offscreen driver.
const char* const desktopDrivers_c[] = {"x11", "wayland"};
const char* const offscreenDrivers_c[] = {"offscreen"};

// Deepest first: the framework asks for 32 depth bits and takes the closest there is.
const int depthBits_c[] = {32, 24, 16};

// SDL before 2.30 starts its wayland driver on a compositor without a seat and crashes in it.
bool WaylandDriverWouldCrash(std::vector<std::string>& reasons_p)
{
    SDL_version linked_l;
    SDL_GetVersion(&linked_l);
    if (SDL_VERSIONNUM(linked_l.major, linked_l.minor, linked_l.patch) >=
            SDL_VERSIONNUM(2, 30, 0) ||
        FindWaylandSeat() != WaylandSeat::Missing)
    {
        return false;
    }
    reasons_p.push_back("the wayland driver of SDL " + std::to_string(linked_l.major) + "." +
                        std::to_string(linked_l.minor) + "." + std::to_string(linked_l.patch) +
                        " is not used: the compositor offers no seat, without which it crashes");
    return true;
}
} // namespace

// The class name becomes the window's class on the desktop (WM_CLASS, the Wayland app id).
// SDL 2.26 takes it only from its environment, once, when its video starts; with no window
// left the video restarts for a new name.
bool SdlBackend::StartVideo(const char* className_p)
{
    if (videoStarted_m && (className_m == className_p || !windows_m.empty()))
    {
        return true;
    }
    if (videoStarted_m)
    {
        StopVideoWhenUnused();
        if (videoStarted_m)
        {
            return true;
        }
    }
    SDL_SetHint(SDL_HINT_APP_NAME, className_p);
    setenv("SDL_VIDEO_X11_WMCLASS", className_p, 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", className_p, 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // On a compositor that wants the client to draw its frame, SDL 2.26 otherwise unmaps the
    // window while it changes over to libdecor and never maps it again.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR, "1");
    bool offscreen_l = drivers_m == SdlDrivers::Offscreen;
    const char* const* drivers_l = offscreen_l ? offscreenDrivers_c : desktopDrivers_c;
    std::size_t driverCount_l = offscreen_l ? 1 : 2;
    // A driver that fails before one that starts is not worth a word.
    std::vector<std::string> reasons_l;
    for (std::size_t index_l = 0; index_l < driverCount_l && !videoStarted_m; ++index_l)
    {
        const char* driver_l = drivers_l[index_l];
        if (std::strcmp(driver_l, "wayland") == 0 && WaylandDriverWouldCrash(reasons_l))
        {
            continue;
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver_l, SDL_HINT_OVERRIDE);
        videoStarted_m = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!videoStarted_m)
        {
            reasons_l.push_back(SdlReasons::Failed(std::string("SDL_InitSubSystem with the ") +
                                                   driver_l + " driver"));
        }
    }
    if (!videoStarted_m)
    {
        SdlReasons::Say(reasons_l);
        return false;
    }
    className_m = className_p;
    wakeEvent_m = SDL_RegisterEvents(1);
    TerminationSignals::SetWakeEvent(wakeEvent_m);
    return true;
}

void SdlBackend::StopVideoWhenUnused()
{
    if (!videoStarted_m || !windows_m.empty() || !contexts_m.empty())
    {
        return;
    }
    // The handlers stay: a request during the rest of the shut-down is absorbed.
    TerminationSignals::SetWakeEvent(0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_m = false;
}

SDL_Window* SdlBackend::MakeWindow(int width_p, int height_p, bool& takesOpenGL_p)
{
    const Uint32 flags_l = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    std::vector<std::string> reasons_l;
    for (int depth_l : depthBits_c)
    {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth_l);
        SDL_Window* window_l =
            SDL_CreateWindow("", 0, 0, width_p, height_p, flags_l | SDL_WINDOW_OPENGL);
        if (window_l != nullptr)
        {
            takesOpenGL_p = true;
            return window_l;
        }
        reasons_l.push_back(SdlReasons::Failed("SDL_CreateWindow with OpenGL and " +
                                               std::to_string(depth_l) + " depth bits"));
    }
    // A display without OpenGL still gets its window; it takes no pixel format, so start-up
    // fails there, and these are the reasons.
    SdlReasons::Say(reasons_l);
    takesOpenGL_p = false;
    SDL_Window* window_l = SDL_CreateWindow("", 0, 0, width_p, height_p, flags_l);
    if (window_l == nullptr)
    {
        SdlReasons::Say(SdlReasons::Failed("SDL_CreateWindow"));
    }
    return window_l;
}

NativeWindowId SdlBackend::CreateNativeWindow(const char* className_p, int width_p, int height_p)
{
    if (!StartVideo(className_p))
    {
        return 0;
    }
    bool takesOpenGL_l = false;
    SDL_Window* window_l = MakeWindow(width_p, height_p, takesOpenGL_l);
    if (window_l == nullptr)
    {
        StopVideoWhenUnused();
        return 0;
    }
    // Typed text (WM_CHAR) comes from SDL's text input, with the layout and the input method.
    SDL_StartTextInput();
    NativeWindowId id_l = SDL_GetWindowID(window_l);
    windows_m[id_l] = NativeWindow{
        window_l, takesOpenGL_l, false, false, RECT{0, 0, width_p, height_p}, RECT{}, false};
    return id_l;
}

void SdlBackend::DestroyNativeWindow(NativeWindowId window_p)
{
    NativeWindow* window_l = Find(window_p);
    if (window_l == nullptr)
    {
        return;
    }
    SDL_DestroyWindow(window_l->window_m);
    windows_m.erase(window_p);
    StopVideoWhenUnused();
}

// A window manager tells the frame's size only once the window is mapped, sometimes long after
// (openbox: half a second), or framed again after going without one before any was told. The
// client area then shrinks by it, so that the outer size and place are the ones asked for,
// unless the window was resized, maximised or minimised before.
void SdlBackend::FitIntoFrame(NativeWindow& window_p)
{
    int top_l = 0;
    int left_l = 0;
    int bottom_l = 0;
    int right_l = 0;
    if (SDL_GetWindowBordersSize(window_p.window_m, &top_l, &left_l, &bottom_l, &right_l) != 0)
    {
        // Drivers that cannot tell (Wayland) have the frame drawn inside the window or none.
        window_p.framed_m = true;
        return;
    }
    if (top_l == 0 && left_l == 0 && bottom_l == 0 && right_l == 0)
    {
        return;
    }
    window_p.framed_m = true;
    int width_l = 0;
    int height_l = 0;
    SDL_GetWindowSize(window_p.window_m, &width_l, &height_l);
    const RECT& outer_l = window_p.outer_m;
    const Uint32 sized_l = SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN;
    if ((SDL_GetWindowFlags(window_p.window_m) & sized_l) != 0 ||
        width_l != outer_l.right - outer_l.left || height_l != outer_l.bottom - outer_l.top)
    {
        return;
    }
    SDL_SetWindowSize(window_p.window_m, outer_l.right - outer_l.left - left_l - right_l,
                      outer_l.bottom - outer_l.top - top_l - bottom_l);
    SDL_SetWindowPosition(window_p.window_m, outer_l.left + left_l, outer_l.top + top_l);
}

void SdlBackend::ShowNativeWindow(NativeWindowId window_p, NativeShow show_p)
{
    NativeWindow* window_l = Find(window_p);
    if (window_l == nullptr)
    {
        return;
    }
    SDL_Window* native_l = window_l->window_m;
    switch (show_p)
    {
    case NativeShow::Hide:
        SDL_HideWindow(native_l);
        window_l->shown_m = false;
        return;
    case NativeShow::Minimize:
        SDL_ShowWindow(native_l);
        SDL_MinimizeWindow(native_l);
        window_l->shown_m = true;
        return;
    case NativeShow::Maximize:
        SDL_ShowWindow(native_l);
        SDL_MaximizeWindow(native_l);
        break;
    case NativeShow::Restore:
        SDL_ShowWindow(native_l);
        SDL_RestoreWindow(native_l);
        break;
    case NativeShow::Show:
        SDL_ShowWindow(native_l);
        break;
    }
    window_l->shown_m = true;
    if (!window_l->framed_m)
    {
        FitIntoFrame(*window_l);
    }
    // Showing activates the window, so it takes the keyboard.
    SDL_RaiseWindow(native_l);
    SDL_SetWindowInputFocus(native_l);
}

void SdlBackend::SetNativeTitle(NativeWindowId window_p, const char* title_p)
{
    NativeWindow* window_l = Find(window_p);
    if (window_l != nullptr)
    {
        SDL_SetWindowTitle(window_l->window_m, title_p);
    }
}

void SdlBackend::GetClientSize(NativeWindowId window_p, int& width_p, int& height_p)
{
    NativeWindow* window_l = Find(window_p);
    width_p = 0;
    height_p = 0;
    if (window_l != nullptr)
    {
        SDL_GetWindowSizeInPixels(window_l->window_m, &width_p, &height_p);
    }
}

void SdlBackend::GetClientOrigin(NativeWindowId window_p, int& x_p, int& y_p)
{
    NativeWindow* window_l = Find(window_p);
    x_p = 0;
    y_p = 0;
    if (window_l != nullptr)
    {
        SDL_GetWindowPosition(window_l->window_m, &x_p, &y_p);
    }
}

void SdlBackend::PumpNativeEvents(NativeEventSink& sink_p)
{
    if (!videoStarted_m)
    {
        return;
    }
    SDL_Event event_l;
    while (SDL_PollEvent(&event_l) != 0)
    {
        gamepads_m.Notice(event_l);
        SdlEvents::Translate(event_l, sink_p);
    }
    for (auto& window_l : windows_m)
    {
        if (window_l.second.shown_m && !window_l.second.framed_m)
        {
            FitIntoFrame(window_l.second);
        }
    }
    if (TerminationSignals::TakeRequest())
    {
        NativeEvent request_l{NativeEventKind::TerminationRequested};
        sink_p.NativeEventArrived(request_l);
    }
}

bool SdlBackend::WaitForNativeEvent()
{
    return videoStarted_m && SDL_WaitEvent(nullptr) != 0;
}

SdlBackend::NativeWindow* SdlBackend::Find(NativeWindowId window_p)
{
    auto found_l = windows_m.find(window_p);
    return found_l != windows_m.end() ? &found_l->second : nullptr;
}
