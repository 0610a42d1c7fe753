// The one message queue of the program's thread: posted messages in order, and the quit
// request, which waits until nothing else is queued.
#ifndef ORRIVANE_MESSAGEQUEUE_H
#define ORRIVANE_MESSAGEQUEUE_H

#include "WindowSystem.h"

class MessageQueue
{
public:
    static void Post(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p);
    static void PostQuit(int exitCode_p);
    // The first message for the filter; the quit message once nothing else matches.
    static bool Take(MSG& message_p, HWND window_p, UINT first_p, UINT last_p, bool remove_p);
    static bool HasAny();
    // A destroyed window's messages leave the queue with it.
    static void RemoveWindow(HWND window_p);
    static void Reset();
};

#endif
