// The one message queue of the program's thread: posted messages in order, and the quit
// request, which waits until nothing else is queued.
#ifndef ORRIVANE_MESSAGEQUEUE_H
#define ORRIVANE_MESSAGEQUEUE_H

#include "WindowSystem.h"

#include <deque>

enum class Removal
{
    Keep,
    Remove
};

class MessageQueue
{
public:
    void Post(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p);
    void PostQuit(int exitCode_p);
    // The first message for the filter; the quit message once nothing else matches.
    bool Take(MSG& message_p, HWND window_p, UINT first_p, UINT last_p, Removal removal_p);
    bool HasAny() const;
    // A destroyed window's messages leave the queue with it.
    void RemoveWindow(HWND window_p);

private:
    std::deque<MSG> queue_m;
    bool quitPending_m = false;
    int quitCode_m = 0;
};

#endif
