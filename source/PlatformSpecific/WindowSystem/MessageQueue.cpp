#include "MessageQueue.h"

#include "Backend.h"
#include "EventTranslation.h"
#include "Window.h"
#include "WindowSystemTesting.h"

#include <deque>

namespace
{
std::deque<MSG>& Queue()
{
    static std::deque<MSG> queue_l;
    return queue_l;
}

bool quitPending_s = false;
int quitCode_s = 0;

bool Matches(const MSG& message_p, HWND window_p, UINT first_p, UINT last_p)
{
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
    Queue().push_back(Stamped(window_p, message_p, wParam_p, lParam_p));
}

// A second request while one is pending changes nothing.
void MessageQueue::PostQuit(int exitCode_p)
{
    if (!quitPending_s)
    {
        quitPending_s = true;
        quitCode_s = exitCode_p;
    }
}

// The quit request waits until the queue is empty, as the window system's does.
bool MessageQueue::Take(MSG& message_p, HWND window_p, UINT first_p, UINT last_p, bool remove_p)
{
    for (auto queued_l = Queue().begin(); queued_l != Queue().end(); ++queued_l)
    {
        if (Matches(*queued_l, window_p, first_p, last_p))
        {
            message_p = *queued_l;
            if (remove_p)
            {
                Queue().erase(queued_l);
            }
            return true;
        }
    }
    if (quitPending_s)
    {
        message_p = Stamped(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_s), 0);
        quitPending_s = quitPending_s && !remove_p;
        return true;
    }
    return false;
}

bool MessageQueue::HasAny()
{
    return quitPending_s || !Queue().empty();
}

void MessageQueue::RemoveWindow(HWND window_p)
{
    std::deque<MSG>& queue_l = Queue();
    for (auto queued_l = queue_l.begin(); queued_l != queue_l.end();)
    {
        queued_l = queued_l->hwnd == window_p ? queue_l.erase(queued_l) : queued_l + 1;
    }
}

void MessageQueue::Reset()
{
    Queue().clear();
    quitPending_s = false;
    quitCode_s = 0;
}

BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (lpMsg == nullptr)
    {
        return FALSE;
    }
    CurrentBackend().PumpNativeEvents(EventTranslator::Instance());
    bool remove_l = (wRemoveMsg & PM_REMOVE) != 0;
    if (MessageQueue::Take(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, remove_l))
    {
        return TRUE;
    }
    if (MessageQueue::HasAny())
    {
        return FALSE;
    }
    WindowSystemTesting::NotifyQueueObserver();
    return MessageQueue::Take(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, remove_l) ? TRUE : FALSE;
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
    if (lpMsg == nullptr || lpMsg->hwnd == nullptr)
    {
        return 0;
    }
    WindowSystemTesting::NotifyMessageObserver(*lpMsg);
    return WindowTable::Send(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

// Something already queued counts as new here, since the loop waits only after it has found
// the queue empty.
BOOL WaitMessage()
{
    Backend& backend_l = CurrentBackend();
    backend_l.PumpNativeEvents(EventTranslator::Instance());
    while (!MessageQueue::HasAny())
    {
        if (!backend_l.WaitForNativeEvent())
        {
            return FALSE;
        }
        backend_l.PumpNativeEvents(EventTranslator::Instance());
    }
    return TRUE;
}

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd != nullptr && WindowTable::Find(hWnd) == nullptr)
    {
        return FALSE;
    }
    MessageQueue::Post(hWnd, Msg, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int nExitCode)
{
    MessageQueue::PostQuit(nExitCode);
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return WindowTable::Send(hWnd, Msg, wParam, lParam);
}
