#include "LoopInput.h"

#include "KitBackend.h"
#include "NativeName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// What a killed process exits with.
const UINT killedExit_c = 9;
bool altHeld_s = false;
HHOOK creationHook_s = nullptr;
HHOOK queueHook_s = nullptr;
WNDPROC gameProcedure_s = nullptr;
// The last message the game's thread took from its queue.
MSG taken_s{};

bool IsGameWindow(HWND window_p)
{
    char class_l[16] = {};
    return GetClassNameA(window_p, class_l, sizeof(class_l)) > 0 &&
           std::strcmp(class_l, "Orrivane") == 0;
}

LRESULT CALLBACK TakenFromQueue(int code_p, WPARAM wParam_p, LPARAM lParam_p)
{
    if (code_p == HC_ACTION && wParam_p == PM_REMOVE)
    {
        taken_s = *reinterpret_cast<const MSG*>(lParam_p);
    }
    return CallNextHookEx(queueHook_s, code_p, wParam_p, lParam_p);
}

// The tests beside this one show windows of their own on the same display, and each takes the
// focus from the one before: the game's window keeps the activation the test gives it, so the
// system's deactivation, sent and not posted, is left to the default handling.
LRESULT CALLBACK KeepActivation(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    bool deactivation_l = (message_p == WM_ACTIVATE && LOWORD(wParam_p) == WA_INACTIVE) ||
                          (message_p == WM_ACTIVATEAPP && wParam_p == 0);
    bool posted_l = taken_s.hwnd == window_p && taken_s.message == message_p &&
                    taken_s.wParam == wParam_p && taken_s.lParam == lParam_p;
    if (posted_l)
    {
        taken_s = MSG{};
    }
    if (deactivation_l && !posted_l)
    {
        return DefWindowProcA(window_p, message_p, wParam_p, lParam_p);
    }
    return CallWindowProcA(gameProcedure_s, window_p, message_p, wParam_p, lParam_p);
}

// The game's window is given KeepActivation as it is made, before its first message.
LRESULT CALLBACK WindowMade(int code_p, WPARAM wParam_p, LPARAM lParam_p)
{
    HWND window_l = reinterpret_cast<HWND>(wParam_p);
    if (code_p == HCBT_CREATEWND && IsGameWindow(window_l))
    {
        gameProcedure_s = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window_l, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeepActivation)));
    }
    return CallNextHookEx(creationHook_s, code_p, wParam_p, lParam_p);
}

BOOL CALLBACK IfGameWindow(HWND window_p, LPARAM found_p)
{
    if (IsGameWindow(window_p))
    {
        *reinterpret_cast<HWND*>(found_p) = window_p;
        return FALSE;
    }
    return TRUE;
}

// Posted to no window, a message would be the thread's own, which no window procedure sees.
void Post(UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    HWND window_l = LoopInput::GameWindow();
    if (window_l == nullptr)
    {
        ADD_FAILURE() << "message " << message_p << " has no game window to go to";
    }
    else if (PostMessageA(window_l, message_p, wParam_p, lParam_p) == 0)
    {
        ADD_FAILURE() << "message " << message_p << " was not posted: " << NativeName::LastError();
    }
}

// A key's message as the keyboard's driver makes it: with Alt held, or for F10, the system
// form; the flags in the high word of lParam.
void PostKey(int virtualKey_p, bool down_p, bool repeat_p)
{
    if (virtualKey_p == VK_MENU && down_p)
    {
        altHeld_s = true;
    }
    bool system_l = altHeld_s || virtualKey_p == VK_F10;
    LPARAM flags_l = MapVirtualKeyA(static_cast<UINT>(virtualKey_p), MAPVK_VK_TO_VSC);
    flags_l |= altHeld_s ? KF_ALTDOWN : 0;
    flags_l |= (!down_p || repeat_p) ? KF_REPEAT : 0;
    flags_l |= down_p ? 0 : KF_UP;
    if (virtualKey_p == VK_MENU && !down_p)
    {
        altHeld_s = false;
    }
    UINT message_l =
        down_p ? (system_l ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system_l ? WM_SYSKEYUP : WM_KEYUP);
    Post(message_l, static_cast<WPARAM>(virtualKey_p), 1 | (flags_l << 16));
}
} // namespace

// The kit's window: a real one on the test's display, its frame grown for the client area.
void LoopInput::UseTestWindow()
{
    KitBackend::UseHeadless();
    if (creationHook_s == nullptr)
    {
        creationHook_s = SetWindowsHookExA(WH_CBT, WindowMade, nullptr, GetCurrentThreadId());
        queueHook_s =
            SetWindowsHookExA(WH_GETMESSAGE, TakenFromQueue, nullptr, GetCurrentThreadId());
    }
}

// Only this thread's windows are looked at: the tests running beside this one have windows of
// the same class on the same display, made and destroyed as the search goes on.
HWND LoopInput::GameWindow()
{
    HWND window_l = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &IfGameWindow, reinterpret_cast<LPARAM>(&window_l));
    return window_l;
}

void LoopInput::KeyDown(int virtualKey_p, bool repeat_p)
{
    PostKey(virtualKey_p, true, repeat_p);
}

void LoopInput::KeyUp(int virtualKey_p)
{
    PostKey(virtualKey_p, false, false);
}

// The system posts typed characters in their Unicode form.
void LoopInput::Type(char32_t character_p)
{
    HWND window_l = GameWindow();
    std::vector<WPARAM> units_l;
    if (character_p < 0x10000)
    {
        units_l.push_back(character_p);
    }
    else
    {
        units_l.push_back(0xD800 + ((character_p - 0x10000) >> 10));
        units_l.push_back(0xDC00 + ((character_p - 0x10000) & 0x3FF));
    }
    for (WPARAM unit_l : units_l)
    {
        if (window_l == nullptr || PostMessageW(window_l, WM_CHAR, unit_l, 1) == 0)
        {
            ADD_FAILURE() << "WM_CHAR was not posted: " << NativeName::LastError();
        }
    }
}

// The wheel's position is on the screen: the client area's corner here.
void LoopInput::Wheel(int notches_p)
{
    POINT corner_l{0, 0};
    ClientToScreen(GameWindow(), &corner_l);
    Post(WM_MOUSEWHEEL, MAKEWPARAM(0, notches_p * WHEEL_DELTA),
         MAKELPARAM(static_cast<SHORT>(corner_l.x), static_cast<SHORT>(corner_l.y)));
}

// Posted in the order Win32 sends them as another program's window takes the focus and gives
// it back. The test's display is shared by the tests running beside it: the real focus is
// not the test's to take.
void LoopInput::FocusLost()
{
    Post(WM_ACTIVATE, WA_INACTIVE, 0);
    Post(WM_ACTIVATEAPP, 0, 0);
}

void LoopInput::FocusGained()
{
    Post(WM_ACTIVATEAPP, 1, 0);
    Post(WM_ACTIVATE, WA_ACTIVE, 0);
}

// The close box's click reaches the window as this system command.
void LoopInput::CloseBox()
{
    Post(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void LoopInput::KillProcess()
{
    TerminateProcess(GetCurrentProcess(), killedExit_c);
    std::abort();
}

std::function<bool(int)> LoopInput::Killed()
{
    return testing::ExitedWithCode(static_cast<int>(killedExit_c));
}

std::string LoopInput::MissingFolderReason()
{
    SetLastError(ERROR_PATH_NOT_FOUND);
    return NativeName::LastError();
}
