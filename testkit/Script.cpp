#include "Script.h"

namespace OrrivaneTestKit
{
namespace
{
// A key message's repeat count of 1; a release also has the previous-state and
// transition bits, as the layer's own messages have.
const LPARAM keyDownBits_c = 1;
const LPARAM keyUpBits_c = 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31);

UINT ButtonMessage(int button_p, bool down_p)
{
    switch (button_p)
    {
    case MK_RBUTTON:
        return down_p ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MK_MBUTTON:
        return down_p ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return down_p ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}
} // namespace

Script& Script::KeyDown(int frame_p, int virtualKey_p)
{
    return Add(frame_p, WM_KEYDOWN, static_cast<WPARAM>(virtualKey_p), keyDownBits_c);
}

Script& Script::KeyUp(int frame_p, int virtualKey_p)
{
    return Add(frame_p, WM_KEYUP, static_cast<WPARAM>(virtualKey_p), keyUpBits_c);
}

Script& Script::HoldKey(int from_p, int frames_p, int virtualKey_p)
{
    return KeyDown(from_p, virtualKey_p).KeyUp(from_p + frames_p, virtualKey_p);
}

Script& Script::MouseMove(int frame_p, int x_p, int y_p)
{
    return Add(frame_p, WM_MOUSEMOVE, 0, MAKELPARAM(x_p, y_p));
}

Script& Script::ButtonDown(int frame_p, int button_p, int x_p, int y_p)
{
    return Add(frame_p, ButtonMessage(button_p, true), static_cast<WPARAM>(button_p),
               MAKELPARAM(x_p, y_p));
}

Script& Script::ButtonUp(int frame_p, int button_p, int x_p, int y_p)
{
    return Add(frame_p, ButtonMessage(button_p, false), 0, MAKELPARAM(x_p, y_p));
}

Script& Script::Activation(int frame_p, bool active_p)
{
    Add(frame_p, WM_ACTIVATEAPP, active_p ? 1 : 0, 0);
    return Add(frame_p, WM_ACTIVATE, active_p ? WA_ACTIVE : WA_INACTIVE, 0);
}

Script& Script::CloseRequest(int frame_p)
{
    return Add(frame_p, WM_SYSCOMMAND, SC_CLOSE, 0);
}

std::vector<InputMessage> Script::At(int frame_p) const
{
    std::vector<InputMessage> found_l;
    for (const InputMessage& message_l : messages_m)
    {
        if (message_l.frame == frame_p)
        {
            found_l.push_back(message_l);
        }
    }
    return found_l;
}

Script& Script::Add(int frame_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    messages_m.push_back(InputMessage{frame_p, message_p, wParam_p, lParam_p});
    return *this;
}
} // namespace OrrivaneTestKit
