// What the shared window-system code needs from the platform below it: native windows,
// native events, OpenGL contexts, game controllers. One implementation talks to the desktop,
// the other is the null backend that tests select.
#ifndef ORRIVANE_BACKEND_H
#define ORRIVANE_BACKEND_H

#include "NativeEvent.h"
#include "NativeGamepad.h"
#include "WindowSystem.h"

#include <cstdint>

typedef std::uint32_t NativeWindowId;
typedef std::uintptr_t NativeContextId;

enum class NativeShow
{
    Hide,
    Show,
    Minimize,
    Maximize,
    Restore
};

class NativeEventSink
{
public:
    virtual void NativeEventArrived(const NativeEvent& event_p) = 0;

protected:
    ~NativeEventSink() = default;
};

class Backend
{
public:
    virtual ~Backend() = default;

    // A hidden, resizable window at the screen's top-left whose outer size is width × height;
    // 0 when none can be made.
    virtual NativeWindowId CreateNativeWindow(const char* className_p, int width_p,
                                              int height_p) = 0;
    virtual void DestroyNativeWindow(NativeWindowId window_p) = 0;
    virtual void ShowNativeWindow(NativeWindowId window_p, NativeShow show_p) = 0;
    virtual void SetNativeTitle(NativeWindowId window_p, const char* title_p) = 0;
    virtual void GetClientSize(NativeWindowId window_p, int& width_p, int& height_p) = 0;
    virtual void GetClientOrigin(NativeWindowId window_p, int& x_p, int& y_p) = 0;
    // The window's rectangle on the desktop with its frame.
    virtual void GetOuterRect(NativeWindowId window_p, RECT& outer_p) = 0;
    // Moves the frame's top-left to the rectangle's and sizes the frame to it, each when asked.
    virtual void PlaceNativeWindow(NativeWindowId window_p, const RECT& outer_p, bool move_p,
                                   bool size_p) = 0;
    // A caption and sizing border, or the bare client area.
    virtual void SetNativeFramed(NativeWindowId window_p, bool framed_p) = 0;
    // The display the window is mostly on (from 0), -1 when none; a display's whole and
    // usable rectangles on the desktop, false for one that does not exist.
    virtual int NativeDisplayOf(NativeWindowId window_p) = 0;
    virtual bool GetNativeDisplay(int display_p, RECT& whole_p, RECT& work_p) = 0;

    // Hands every native event that has arrived to the sink, in arrival order.
    virtual void PumpNativeEvents(NativeEventSink& sink_p) = 0;
    // Blocks, without using the processor, until a native event has arrived; false at once
    // when none ever can.
    virtual bool WaitForNativeEvent() = 0;

    // The index of the closest pixel format the window can take, 0 when it takes none.
    virtual int ChooseNativePixelFormat(NativeWindowId window_p,
                                        const PIXELFORMATDESCRIPTOR& descriptor_p) = 0;
    virtual NativeContextId CreateNativeContext(NativeWindowId window_p) = 0;
    // A context of 0 leaves no context current.
    virtual bool MakeNativeContextCurrent(NativeWindowId window_p, NativeContextId context_p) = 0;
    virtual void DeleteNativeContext(NativeContextId context_p) = 0;
    virtual bool SwapNativeBuffers(NativeWindowId window_p) = 0;
    // The current context's swap interval (0: no wait for the display's refresh, 1: one);
    // false when the driver does not take it.
    virtual bool SetNativeSwapInterval(int interval_p) = 0;
    virtual int GetNativeSwapInterval() = 0;

    // The game controller in user slot 0 to 3 as it reads now; false when the slot is empty.
    virtual bool ReadGamepad(DWORD slot_p, NativeGamepad& pad_p) = 0;
};

#endif
