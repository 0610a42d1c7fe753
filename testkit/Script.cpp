#include "Script.h"

#include "Utf8Text.h"

#include <algorithm>

namespace OrrivaneTestKit
{
namespace
{
// A key message's repeat count of 1; a release also has the previous-state and
// transition bits, as the layer's own messages have.
const LPARAM keyDownBits_c = 1;
// The flags belong in the high word: 0xC000 there and the count of 1 in the low word make
// 0xC0000001.
const LPARAM keyUpBits_c = MAKELPARAM(1, KF_REPEAT | KF_UP);

// Each button's code, its messages, its flag in the MK_* state and, for the extra buttons,
// the one the message names: the back button is the first extra button, as the layer has it.
struct ButtonMessages
{
    unsigned int code;
    UINT down;
    UINT up;
    WPARAM flag;
    WORD extra;
};

const ButtonMessages buttons_c[] = {
    {KeysAndButtons::LEFTBUTTON_MOUSE, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0},
    {KeysAndButtons::RIGHTBUTTON_MOUSE, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0},
    {KeysAndButtons::MIDDLEBUTTON_MOUSE, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 0},
    {KeysAndButtons::BACKBUTTON_MOUSE, WM_XBUTTONDOWN, WM_XBUTTONUP, MK_XBUTTON1, XBUTTON1},
    {KeysAndButtons::FORWARDBUTTON_MOUSE, WM_XBUTTONDOWN, WM_XBUTTONUP, MK_XBUTTON2, XBUTTON2},
};

// Null for a message of no button.
const ButtonMessages* ButtonOf(const InputMessage& message_p)
{
    for (const ButtonMessages& button_l : buttons_c)
    {
        bool named_l = message_p.message == button_l.down || message_p.message == button_l.up;
        // Both extra buttons share WM_XBUTTONDOWN and WM_XBUTTONUP, so only the high word tells
        // them apart; for the other buttons it has to be 0.
        if (named_l && HIWORD(message_p.wParam) == button_l.extra)
        {
            return &button_l;
        }
    }
    return nullptr;
}
} // namespace

Script& Script::KeyDown(int frame_p, unsigned int key_p)
{
    return Add(frame_p, WM_KEYDOWN, static_cast<WPARAM>(key_p), keyDownBits_c);
}

Script& Script::KeyUp(int frame_p, unsigned int key_p)
{
    return Add(frame_p, WM_KEYUP, static_cast<WPARAM>(key_p), keyUpBits_c);
}

Script& Script::HoldKey(int from_p, int frames_p, unsigned int key_p)
{
    // The release falls on the first frame after the hold: HoldKey(10, 3, key) presses at frame 10
    // and releases at frame 13.
    return KeyDown(from_p, key_p).KeyUp(from_p + frames_p, key_p);
}

Script& Script::MouseMove(int frame_p, int x_p, int y_p)
{
    return Add(frame_p, WM_MOUSEMOVE, 0, MAKELPARAM(x_p, y_p));
}

Script& Script::ButtonDown(int frame_p, unsigned int button_p, int x_p, int y_p)
{
    return Button(frame_p, button_p, Press::Down, x_p, y_p);
}

Script& Script::ButtonUp(int frame_p, unsigned int button_p, int x_p, int y_p)
{
    return Button(frame_p, button_p, Press::Up, x_p, y_p);
}

Script& Script::TypeText(int frame_p, const std::string& utf8_p)
{
    std::size_t at_l = 0;
    char32_t character_l = 0;
    std::string fault_l;
    while (at_l < utf8_p.size())
    {
        if (!Utf8Text::Next(utf8_p, at_l, character_l, fault_l))
        {
            if (problem_m.empty())
            {
                problem_m = "the text the script types at frame " + std::to_string(frame_p) +
                            " is not UTF-8: " + fault_l;
            }
            return *this;
        }
        if (character_l < 0x10000)
        {
            Add(frame_p, WM_CHAR, static_cast<WPARAM>(character_l), 1);
            continue;
        }
        char32_t offset_l = character_l - 0x10000;
        Add(frame_p, WM_CHAR, 0xD800 + (offset_l >> 10), 1);
        Add(frame_p, WM_CHAR, 0xDC00 + (offset_l & 0x3FF), 1);
    }
    return *this;
}

Script& Script::TurnWheel(int frame_p, int notches_p, int x_p, int y_p)
{
    WPARAM delta_l = static_cast<WORD>(static_cast<SHORT>(notches_p * WHEEL_DELTA));
    return Add(frame_p, WM_MOUSEWHEEL, delta_l << 16, MAKELPARAM(x_p, y_p));
}

Script& Script::Activation(int frame_p, bool active_p)
{
    // One call adds two messages to the same frame, and MessagesAt keeps them in this order.
    Add(frame_p, WM_ACTIVATEAPP, active_p ? 1 : 0, 0);
    return Add(frame_p, WM_ACTIVATE, active_p ? WA_ACTIVE : WA_INACTIVE, 0);
}

Script& Script::CloseRequest(int frame_p)
{
    return Add(frame_p, WM_SYSCOMMAND, SC_CLOSE, 0);
}

Script& Script::At(int frame_p, std::function<void()> callback_p)
{
    callbacks_m.emplace_back(frame_p, std::move(callback_p));
    return *this;
}

// What is held after a message depends on everything before it: the script is played in
// frame order up to the frame asked for.
std::vector<InputMessage> Script::MessagesAt(int frame_p) const
{
    std::vector<InputMessage> ordered_l = messages_m;
    std::stable_sort(ordered_l.begin(), ordered_l.end(),
                     [](const InputMessage& left_p, const InputMessage& right_p) {
                         return left_p.frame < right_p.frame;
                     });
    WPARAM buttons_l = 0;
    bool shift_l = false;
    bool control_l = false;
    std::vector<InputMessage> found_l;
    for (InputMessage message_l : ordered_l)
    {
        if (message_l.frame > frame_p)
        {
            break;
        }
        bool key_l = message_l.message == WM_KEYDOWN || message_l.message == WM_KEYUP;
        shift_l = key_l && message_l.wParam == VK_SHIFT ? message_l.message == WM_KEYDOWN : shift_l;
        control_l =
            key_l && message_l.wParam == VK_CONTROL ? message_l.message == WM_KEYDOWN : control_l;
        const ButtonMessages* button_l = ButtonOf(message_l);
        if (button_l != nullptr)
        {
            buttons_l = message_l.message == button_l->down ? (buttons_l | button_l->flag)
                                                            : (buttons_l & ~button_l->flag);
        }
        bool pointer_l = message_l.message == WM_MOUSEMOVE || message_l.message == WM_MOUSEWHEEL;
        if (button_l != nullptr || pointer_l)
        {
            message_l.wParam = (static_cast<WPARAM>(HIWORD(message_l.wParam)) << 16) | buttons_l |
                               (shift_l ? MK_SHIFT : 0) | (control_l ? MK_CONTROL : 0);
        }
        if (message_l.frame == frame_p)
        {
            found_l.push_back(message_l);
        }
    }
    return found_l;
}

// Callbacks of one frame run in the order they were added. They stay in the list, so asking for
// the same frame twice runs them twice.
void Script::RunCallbacksAt(int frame_p) const
{
    for (const auto& callback_l : callbacks_m)
    {
        if (callback_l.first == frame_p)
        {
            callback_l.second();
        }
    }
}

Script& Script::Button(int frame_p, unsigned int button_p, Press press_p, int x_p, int y_p)
{
    for (const ButtonMessages& entry_l : buttons_c)
    {
        if (entry_l.code == button_p)
        {
            return Add(frame_p, press_p == Press::Down ? entry_l.down : entry_l.up,
                       static_cast<WPARAM>(entry_l.extra) << 16, MAKELPARAM(x_p, y_p));
        }
    }
    // A builder call has no way to report failure without breaking the chain, so the problem is
    // kept in the script and no message is added. Only the first one is kept; later ones do not
    // overwrite it.
    if (problem_m.empty())
    {
        problem_m = "the script names button " + std::to_string(button_p) + " at frame " +
                    std::to_string(frame_p) +
                    ", which is no mouse button: use LEFTBUTTON_MOUSE, RIGHTBUTTON_MOUSE, "
                    "MIDDLEBUTTON_MOUSE, BACKBUTTON_MOUSE or FORWARDBUTTON_MOUSE";
    }
    return *this;
}

Script& Script::Add(int frame_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    messages_m.push_back(InputMessage{frame_p, message_p, wParam_p, lParam_p});
    return *this;
}
} // namespace OrrivaneTestKit
