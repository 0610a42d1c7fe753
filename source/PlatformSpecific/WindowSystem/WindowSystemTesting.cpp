/*
 * Switches the process from one backend to another and passes notifications on to at most one
 * observer of each kind. A switch first drops all windows, classes, contexts and messages, because
 * the native windows have to be destroyed through the backend that is still current; only then is
 * the backend replaced. Observers stay attached across a switch.
 */
#include "WindowSystemTesting.h"

#include "EventTranslation.h"
#include "MessageQueue.h"
#include "NullBackend.h"
#include "RenderingContext.h"
#include "SdlBackend.h"
#include "Window.h"
#include "WindowClass.h"

namespace
{
NullBackend& TheNullBackend()
{
    static NullBackend backend_l;
    return backend_l;
}

bool nullInUse_s = false;
WindowSystemTesting::FrameObserver* frameObserver_s = nullptr;
WindowSystemTesting::MessageObserver* messageObserver_s = nullptr;
WindowSystemTesting::QueueObserver* queueObserver_s = nullptr;

SdlBackend& TheOffscreenBackend()
{
    static SdlBackend backend_l(true);
    return backend_l;
}

// A hidden window and a context made and dropped again show whether OpenGL can be had.
bool OffscreenOpenGLWorks()
{
    // The probe calls the offscreen backend directly while another may be current, so its window
    // gets no record and no messages.
    Backend& backend_l = TheOffscreenBackend();
    NativeWindowId window_l = backend_l.CreateNativeWindow("OrrivaneProbe", 64, 64);
    if (window_l == 0)
    {
        return false;
    }
    PIXELFORMATDESCRIPTOR descriptor_l{};
    NativeContextId context_l = 0;
    if (backend_l.ChooseNativePixelFormat(window_l, descriptor_l) != 0)
    {
        context_l = backend_l.CreateNativeContext(window_l);
    }
    // The context is dropped before the window it was made for.
    if (context_l != 0)
    {
        backend_l.DeleteNativeContext(context_l);
    }
    backend_l.DestroyNativeWindow(window_l);
    return context_l != 0;
}

// Contexts go before the windows, and the native windows before the table that knows their ids.
// The handles are copied out first, so the list is not being walked while windows go.
void DropEverything()
{
    DeleteEveryRenderingContext();
    HWND windows_l[256];
    int count_l = WindowTable::Handles(windows_l, 256);
    for (int index_l = 0; index_l < count_l; ++index_l)
    {
        // Calls the backend instead of DestroyWindow, so no procedure gets WM_DESTROY.
        CurrentBackend().DestroyNativeWindow(WindowTable::Find(windows_l[index_l])->native_m);
    }
    WindowTable::Reset();
    WindowClassRegistry::Reset();
    MessageQueue::Reset();
    EventTranslator::Instance().Reset();
}
} // namespace

namespace WindowSystemTesting
{
void UseNullBackend()
{
    DropEverything();
    // Wiped only after the drop, which may still need the old contents when the null backend was
    // the current one. Assigning keeps the object's address, so pointers to it stay good.
    TheNullBackend() = NullBackend();
    ReplaceBackend(&TheNullBackend());
    nullInUse_s = true;
}

void UseRealBackend()
{
    DropEverything();
    ReplaceBackend(nullptr);
    nullInUse_s = false;
}

bool UseOffscreenBackend()
{
    DropEverything();
    // Tried before the backend is made current, so a failed probe leaves nothing to undo; the
    // fallback then drops an already empty state.
    if (!OffscreenOpenGLWorks())
    {
        UseNullBackend();
        return false;
    }
    ReplaceBackend(&TheOffscreenBackend());
    nullInUse_s = false;
    return true;
}

void SetFrameObserver(FrameObserver* observer_p)
{
    frameObserver_s = observer_p;
}

void NotifyFrameObserver(HWND window_p)
{
    // Null means nobody is watching, and the notification is simply let go.
    if (frameObserver_s != nullptr)
    {
        frameObserver_s->FrameComplete(window_p);
    }
}

void SetMessageObserver(MessageObserver* observer_p)
{
    messageObserver_s = observer_p;
}

void NotifyMessageObserver(const MSG& message_p)
{
    if (messageObserver_s != nullptr)
    {
        messageObserver_s->MessageDispatched(message_p);
    }
}

void SetQueueObserver(QueueObserver* observer_p)
{
    queueObserver_s = observer_p;
}

void NotifyQueueObserver()
{
    if (queueObserver_s != nullptr)
    {
        queueObserver_s->QueueEmpty();
    }
}

void RequestFailure(Failure failure_p)
{
    TheNullBackend().Fail(failure_p);
}

void ScriptEvent(HWND window_p, NativeEvent event_p)
{
    // The id is looked up now, not when the event is read, so the window must already exist;
    // otherwise the event carries 0.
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
    // Counts from the last UseNullBackend, which puts a new object's state in place.
    return TheNullBackend().TitlesSent();
}

std::uint32_t NativeWindowOf(HWND window_p)
{
    WindowRecord* record_l = WindowTable::Find(window_p);
    return record_l != nullptr ? record_l->native_m : 0;
}
} // namespace WindowSystemTesting
