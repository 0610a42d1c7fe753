#include "LoopInput.h"

#include "KitBackend.h"
#include "NativeName.h"

namespace
{
bool altHeld_s = false;

void Post(UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    PostMessageA(LoopInput::GameWindow(), message_p, wParam_p, lParam_p);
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
}

HWND LoopInput::GameWindow()
{
    return FindWindowA("Orrivane", nullptr);
}

void LoopInput::KeyDown(int virtualKey_p, bool repeat_p)
{
    PostKey(virtualKey_p, true, repeat_p);
}

void LoopInput::KeyUp(int virtualKey_p)
{
    PostKey(virtualKey_p, false, false);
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

std::string LoopInput::MissingFolderReason()
{
    SetLastError(ERROR_PATH_NOT_FOUND);
    return NativeName::LastError();
}
