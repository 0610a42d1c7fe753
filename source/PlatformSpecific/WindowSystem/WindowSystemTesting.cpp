#include "WindowSystemTesting.h"

#include "EventTranslation.h"
#include "MessageQueue.h"
#include "NullBackend.h"
#include "RenderingContext.h"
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

void DropEverything()
{
    DeleteEveryRenderingContext();
    HWND windows_l[256];
    int count_l = WindowTable::Handles(windows_l, 256);
    for (int index_l = 0; index_l < count_l; ++index_l)
    {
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

void RequestFailure(Failure failure_p)
{
    TheNullBackend().Fail(failure_p);
}

void ScriptEvent(HWND window_p, NativeEvent event_p)
{
    event_p.window = NativeWindowOf(window_p);
    TheNullBackend().Script(event_p);
}

int TitlesSentToDisplay()
{
    return TheNullBackend().TitlesSent();
}

std::uint32_t NativeWindowOf(HWND window_p)
{
    WindowRecord* record_l = WindowTable::Find(window_p);
    return record_l != nullptr ? record_l->native_m : 0;
}
} // namespace WindowSystemTesting
