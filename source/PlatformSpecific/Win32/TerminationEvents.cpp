#include "TerminationEvents.h"

#include <atomic>
#include <windows.h>

namespace
{
// When the first request came, in milliseconds of the tick count plus one; 0 for none.
std::atomic<ULONGLONG> firstRequest_s{0};
bool installed_s = false;
const ULONGLONG patience_c = 3000;
// What a process ended by Ctrl+C exits with on this platform.
const UINT interruptedExit_c = 0xC000013A;

// The close box's system command, as the layer posts it on Linux; counted in posted_p.
BOOL CALLBACK PostClose(HWND window_p, LPARAM posted_p)
{
    DWORD process_l = 0;
    GetWindowThreadProcessId(window_p, &process_l);
    if (process_l == GetCurrentProcessId() &&
        PostMessageA(window_p, WM_SYSCOMMAND, SC_CLOSE, 0) != 0)
    {
        ++*reinterpret_cast<int*>(posted_p);
    }
    return TRUE;
}

// Runs on a thread the system starts for the event.
BOOL WINAPI OnControlEvent(DWORD event_p)
{
    const ULONGLONG now_l = GetTickCount64() + 1;
    ULONGLONG first_l = 0;
    if (!firstRequest_s.compare_exchange_strong(first_l, now_l) && now_l - first_l >= patience_c)
    {
        const char message_l[] = "Orrivane: the game did not end within 3 s of the termination "
                                 "request; ending it at once\r\n";
        DWORD told_l = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), message_l, sizeof message_l - 1, &told_l,
                  nullptr);
        TerminateProcess(GetCurrentProcess(), interruptedExit_c);
    }
    int posted_l = 0;
    EnumWindows(&PostClose, reinterpret_cast<LPARAM>(&posted_l));
    // With no window yet there is no normal ending to ask for: the system's own handling
    // ends the process, as without the framework.
    if (posted_l == 0)
    {
        return FALSE;
    }
    // The process ends when this handler returns from these events: the game's own ending
    // ends it first.
    if (event_p == CTRL_CLOSE_EVENT || event_p == CTRL_LOGOFF_EVENT ||
        event_p == CTRL_SHUTDOWN_EVENT)
    {
        Sleep(INFINITE);
    }
    return TRUE;
}
} // namespace

void TerminationEvents::Install()
{
    if (installed_s)
    {
        return;
    }
    SetConsoleCtrlHandler(&OnControlEvent, TRUE);
    installed_s = true;
}
