#include "MessageQueue.h"

#include "LayerState.h"

namespace
{
bool Matches(const MSG& message_p, HWND window_p, UINT first_p, UINT last_p)
{
    // A null window lets messages for every window through, and a range of 0 to 0 lets every
    // number through. Otherwise both ends count: 256 to 264 takes 264 but not 265.
    bool windowMatches_l = window_p == nullptr || message_p.hwnd == window_p;
    bool rangeMatches_l = (first_p == 0 && last_p == 0) ||
                          (message_p.message >= first_p && message_p.message <= last_p);
    return windowMatches_l && rangeMatches_l;
}

MSG Stamped(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    MSG message_l{window_p, message_p, wParam_p, lParam_p, GetTickCount(), POINT{0, 0}};
    return message_l;
}
} // namespace

void MessageQueue::Post(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    queue_m.push_back(Stamped(window_p, message_p, wParam_p, lParam_p));
}

// A second request while one is pending changes nothing.
void MessageQueue::PostQuit(int exitCode_p)
{
    // The first exit code stands until the quit message is removed; after that a new request is
    // accepted.
    if (!quitPending_m)
    {
        quitPending_m = true;
        quitCode_m = exitCode_p;
    }
}

// The quit request waits until the queue is empty, as the window system's does.
bool MessageQueue::Take(MSG& message_p, HWND window_p, UINT first_p, UINT last_p, Removal removal_p)
{
    for (auto queued_l = queue_m.begin(); queued_l != queue_m.end(); ++queued_l)
    {
        if (Matches(*queued_l, window_p, first_p, last_p))
        {
            // The copy comes before the erase, which invalidates queued_l; returning at once keeps
            // the loop from using it again.
            message_p = *queued_l;
            if (removal_p == Removal::Remove)
            {
                queue_m.erase(queued_l);
            }
            return true;
        }
    }
    // The filter does not apply to the quit message, and messages that fail the filter do not hold
    // it back. Its time stamp is that of the taking, not of the request.
    if (quitPending_m)
    {
        message_p = Stamped(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_m), 0);
        // Peeking with Keep leaves the request pending, so the next call finds it again.
        quitPending_m = removal_p == Removal::Keep;
        return true;
    }
    return false;
}

bool MessageQueue::HasAny() const
{
    return quitPending_m || !queue_m.empty();
}

void MessageQueue::RemoveWindow(HWND window_p)
{
    for (auto queued_l = queue_m.begin(); queued_l != queue_m.end();)
    {
        // Erasing invalidates the deque's iterators, so the loop goes on from the one erase
        // returns.
        queued_l = queued_l->hwnd == window_p ? queue_m.erase(queued_l) : queued_l + 1;
    }
}

BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (lpMsg == nullptr)
    {
        return FALSE;
    }
    CurrentBackend().PumpNativeEvents(CurrentSession().translator_m);
    Removal removal_l = (wRemoveMsg & PM_REMOVE) != 0 ? Removal::Remove : Removal::Keep;
    MessageQueue& queue_l = CurrentSession().queue_m;
    if (queue_l.Take(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, removal_l))
    {
        return TRUE;
    }
    // Messages that only failed the filter still count as queued, so the hook is not told that the
    // queue is empty.
    if (queue_l.HasAny())
    {
        return FALSE;
    }
    Layer().hooks_m.QueueEmpty();
    // The hook may have posted something, so the queue is tried once more before the caller hears
    // that there is nothing.
    return queue_l.Take(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, removal_l) ? TRUE : FALSE;
}

// Characters are not made from key messages: the framework reads keys only.
BOOL TranslateMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
    {
        return FALSE;
    }
    UINT message_l = lpMsg->message;
    return (message_l == WM_KEYDOWN || message_l == WM_SYSKEYDOWN) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* lpMsg)
{
    // A message without a window, such as WM_QUIT, reaches neither the hook nor a window.
    if (lpMsg == nullptr || lpMsg->hwnd == nullptr)
    {
        return 0;
    }
    Layer().hooks_m.MessageDispatched(*lpMsg);
    return CurrentSession().windows_m.Send(lpMsg->hwnd, lpMsg->message, lpMsg->wParam,
                                           lpMsg->lParam);
}

// Something already queued counts as new here, since the loop waits only after it has found
// the queue empty.
BOOL WaitMessage()
{
    Backend& backend_l = CurrentBackend();
    backend_l.PumpNativeEvents(CurrentSession().translator_m);
    while (!CurrentSession().queue_m.HasAny())
    {
        // A native event need not produce a message, hence the loop. It ends with FALSE once the
        // backend can wait for nothing more.
        if (!backend_l.WaitForNativeEvent())
        {
            return FALSE;
        }
        backend_l.PumpNativeEvents(CurrentSession().translator_m);
    }
    return TRUE;
}

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // A null window is accepted and queues a message for the thread itself; an unknown handle is
    // refused.
    if (hWnd != nullptr && CurrentSession().windows_m.Find(hWnd) == nullptr)
    {
        return FALSE;
    }
    CurrentSession().queue_m.Post(hWnd, Msg, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int nExitCode)
{
    CurrentSession().queue_m.PostQuit(nExitCode);
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return CurrentSession().windows_m.Send(hWnd, Msg, wParam, lParam);
}

BOOL PeekMessageW(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    return PeekMessageA(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return PostMessageA(hWnd, Msg, wParam, lParam);
}
