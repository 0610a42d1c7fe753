#include "KitBackend.h"

#include "WindowSystem.h"

#include <cstdlib>
#include <cstring>

namespace
{
// The client area every kit run gives the game, as the Linux layer's window has it: one set
// of reference frames then holds on both platforms.
const int clientWidth_c = 800;
const int clientHeight_c = 600;

HHOOK afterMessageHook_s = nullptr;

bool IsGameWindow(HWND window_p)
{
    char class_l[16] = {};
    GetClassNameA(window_p, class_l, sizeof(class_l));
    return std::strcmp(class_l, "Orrivane") == 0;
}

// Told of each message the game's thread has handled. Once the game's window is made, still
// inside its CreateWindowExA, it is made as large as its frame needs for the kit's client
// area, so the game's context, its Initialize and every frame see that area. (A size set for
// the window before it is made, in a WH_CBT hook, is not honoured by Wine.)
LRESULT CALLBACK AfterMessage(int code_p, WPARAM wParam_p, LPARAM lParam_p)
{
    const CWPRETSTRUCT* handled_l = reinterpret_cast<const CWPRETSTRUCT*>(lParam_p);
    if (code_p == HC_ACTION && handled_l->message == WM_CREATE && handled_l->lResult == 0 &&
        IsGameWindow(handled_l->hwnd))
    {
        RECT outer_l{0, 0, clientWidth_c, clientHeight_c};
        AdjustWindowRectEx(&outer_l, static_cast<DWORD>(GetWindowLongA(handled_l->hwnd, GWL_STYLE)),
                           FALSE, static_cast<DWORD>(GetWindowLongA(handled_l->hwnd, GWL_EXSTYLE)));
        SetWindowPos(handled_l->hwnd, nullptr, 0, 0, outer_l.right - outer_l.left,
                     outer_l.bottom - outer_l.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return CallNextHookEx(afterMessageHook_s, code_p, wParam_p, lParam_p);
}
} // namespace

// The real Win32 has no backend to choose: the game's window is a real one, drawn through WGL
// on the desktop the test runs on (under Wine, a virtual display of its own), and shown as the
// loop shows it, which activates it; no frame runs before it is active. Under Wine a window
// never shown (SW_HIDE) draws and reads back as well, but is never activated: hiding the
// kit's window takes a say in the loop's ShowWindow and an activation the kit gives itself.
bool KitBackend::UseHeadless()
{
    if (afterMessageHook_s == nullptr)
    {
        afterMessageHook_s =
            SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
    }
    return true;
}

void KitBackend::SetEnvironment(const char* name_p, const char* value_p)
{
    _putenv_s(name_p, value_p);
}
