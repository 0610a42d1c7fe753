#include "EventTranslator.h"

#include "LayerState.h"

namespace
{
// Ties a native button to its two messages. flag_m serves both as the bit sent in wParam and as
// the mark in buttonsHeld_m, so it must differ for each button. extra_m tells apart the two extra
// buttons, which share their messages, and is 0 for the others.
struct ButtonMessages
{
    NativeButton button_m;
    UINT down_m;
    UINT up_m;
    WPARAM flag_m;
    WORD extra_m;
};

const ButtonMessages buttonMessages_c[] = {
    {NativeButton::Left, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0},
    {NativeButton::Right, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0},
    {NativeButton::Middle, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 0},
    {NativeButton::Extra1, WM_XBUTTONDOWN, WM_XBUTTONUP, MK_XBUTTON1, XBUTTON1},
    {NativeButton::Extra2, WM_XBUTTONDOWN, WM_XBUTTONUP, MK_XBUTTON2, XBUTTON2},
};

// The key message's flags, in the high word of its lParam.
LPARAM KeyFlag(WORD flag_p)
{
    // The KF_ constants are defined relative to the high word, so KF_UP, 0x8000, becomes bit 31 of
    // lParam.
    return static_cast<LPARAM>(flag_p) << 16;
}

LPARAM Position(int x_p, int y_p)
{
    // Each coordinate is kept as a signed 16-bit value: an x of -5 is packed as 0xFFFB and reads
    // back as -5 through MAKEPOINTS.
    return MAKELPARAM(static_cast<SHORT>(x_p), static_cast<SHORT>(y_p));
}

void PostToEveryWindow(UINT message_p, WPARAM wParam_p)
{
    HWND windows_l[64];
    int count_l = CurrentSession().windows_m.Handles(windows_l, 64);
    for (int index_l = 0; index_l < count_l; ++index_l)
    {
        CurrentSession().queue_m.Post(windows_l[index_l], message_p, wParam_p, 0);
    }
}
} // namespace

void EventTranslator::NativeEventArrived(const NativeEvent& event_p)
{
    if (event_p.kind == NativeEventKind::TerminationRequested)
    {
        PostToEveryWindow(WM_SYSCOMMAND, SC_CLOSE);
        return;
    }
    WindowRecord* record_l = CurrentSession().windows_m.FindNative(event_p.window);
    if (record_l == nullptr)
    {
        return;
    }
    HWND window_l = record_l->handle_m;
    switch (event_p.kind)
    {
    case NativeEventKind::KeyDown:
        Key(window_l, event_p, Transition::Down);
        break;
    case NativeEventKind::KeyUp:
        Key(window_l, event_p, Transition::Up);
        break;
    case NativeEventKind::MouseMove:
        lastX_m = event_p.x;
        lastY_m = event_p.y;
        CurrentSession().queue_m.Post(window_l, WM_MOUSEMOVE, MouseState(),
                                      Position(event_p.x, event_p.y));
        break;
    case NativeEventKind::ButtonDown:
        Button(window_l, event_p, Transition::Down);
        break;
    case NativeEventKind::ButtonUp:
        Button(window_l, event_p, Transition::Up);
        break;
    case NativeEventKind::Wheel:
        Wheel(window_l, event_p);
        break;
    case NativeEventKind::Text:
        Character(window_l, event_p.character);
        break;
    case NativeEventKind::FocusGained:
        CurrentSession().windows_m.SetActive(window_l, Activation::Active, Delivery::Post);
        break;
    case NativeEventKind::FocusLost:
        ReleaseEverythingHeld(window_l);
        CurrentSession().windows_m.SetActive(window_l, Activation::Inactive, Delivery::Post);
        break;
    case NativeEventKind::Resized:
    case NativeEventKind::Restored:
        CurrentSession().windows_m.SetClientSize(window_l, event_p.x, event_p.y, ClientState::Shown,
                                                 Delivery::Post);
        break;
    case NativeEventKind::Minimized:
        CurrentSession().windows_m.SetClientSize(window_l, 0, 0, ClientState::Minimized,
                                                 Delivery::Post);
        break;
    case NativeEventKind::CloseRequested:
        // The close box is a system command; its default handling closes the window.
        CurrentSession().queue_m.Post(window_l, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case NativeEventKind::TerminationRequested:
        break;
    }
}

void EventTranslator::Key(HWND window_p, const NativeEvent& event_p, Transition transition_p)
{
    bool down_l = transition_p == Transition::Down;
    // Keeps the code within 0 to 255, the range ReleaseEverythingHeld walks through.
    int key_l = event_p.virtualKey & 0xFF;
    // The state includes the key itself while it goes down, and still while it comes up, so
    // Alt's own messages are system forms too.
    if (down_l)
    {
        keyHeld_m[key_l] = true;
        // Remembered so that a release made up on focus loss carries the same scan code as the
        // press.
        scanCodeHeld_m[key_l] = event_p.scanCode;
    }
    bool alt_l = keyHeld_m[VK_MENU];
    // With Ctrl held as well, Alt makes no system key (that is AltGr on many layouts).
    bool system_l = (alt_l && !keyHeld_m[VK_CONTROL]) || key_l == VK_F10;
    if (!down_l)
    {
        keyHeld_m[key_l] = false;
    }
    UINT message_l =
        down_l ? (system_l ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system_l ? WM_SYSKEYUP : WM_KEYUP);
    // The low word is a repeat count of 1, and the scan code's low byte goes in bits 16 to 23.
    LPARAM lParam_l = 1 | (static_cast<LPARAM>(event_p.scanCode & 0xFF) << 16);
    // An 0xE0 prefix marks an extended key. Scan code 0xE04D going down, with no Alt and no
    // repeat, gives 0x14D0001.
    lParam_l |= (event_p.scanCode & 0xFF00) == 0xE000 ? KeyFlag(KF_EXTENDED) : 0;
    // Follows Alt alone: with Ctrl also held the message is the plain form but still has this
    // flag. F10 by itself is a system key without it, and DefWindowProcA needs the flag to treat
    // F4 as close.
    lParam_l |= alt_l ? KeyFlag(KF_ALTDOWN) : 0;
    // This bit means the key was already down, so it is set for a release or a repeat and clear on
    // a first press.
    lParam_l |= (!down_l || event_p.repeat) ? KeyFlag(KF_REPEAT) : 0;
    lParam_l |= down_l ? 0 : KeyFlag(KF_UP);
    CurrentSession().queue_m.Post(window_p, message_l, static_cast<WPARAM>(key_l), lParam_l);
}

void EventTranslator::Button(HWND window_p, const NativeEvent& event_p, Transition transition_p)
{
    bool down_l = transition_p == Transition::Down;
    for (const ButtonMessages& entry_l : buttonMessages_c)
    {
        if (entry_l.button_m != event_p.button)
        {
            continue;
        }
        // Updated before MouseState is called, so a press carries its own flag and a release does
        // not. RecordButton in the window manager relies on this to tell the two apart.
        buttonsHeld_m =
            down_l ? (buttonsHeld_m | entry_l.flag_m) : (buttonsHeld_m & ~entry_l.flag_m);
        lastX_m = event_p.x;
        lastY_m = event_p.y;
        // The extra button's number goes in the high word: Extra1 pressed with nothing else held
        // gives 0x10020.
        WPARAM wParam_l = MouseState() | (static_cast<WPARAM>(entry_l.extra_m) << 16);
        CurrentSession().queue_m.Post(window_p, down_l ? entry_l.down_m : entry_l.up_m, wParam_l,
                                      Position(event_p.x, event_p.y));
        return;
    }
}

// A key or button let go while another window has the focus never comes up here, so nothing
// is left held when the focus goes: it would read as held when the player comes back.
void EventTranslator::ReleaseEverythingHeld(HWND window_p)
{
    for (int key_l = 0; key_l < 256; ++key_l)
    {
        // Key clears the entry, so a second focus loss posts nothing for it. Codes go in ascending
        // order: with Alt and F4 held, Alt (0x12) comes up first as WM_SYSKEYUP, then F4 (0x73) as
        // a plain WM_KEYUP.
        if (keyHeld_m[key_l])
        {
            NativeEvent up_l{NativeEventKind::KeyUp};
            up_l.virtualKey = key_l;
            up_l.scanCode = scanCodeHeld_m[key_l];
            Key(window_p, up_l, Transition::Up);
        }
    }
    for (const ButtonMessages& entry_l : buttonMessages_c)
    {
        // Button clears each flag as it goes, so a later release in this loop no longer reports
        // the earlier buttons as held.
        if ((buttonsHeld_m & entry_l.flag_m) != 0)
        {
            NativeEvent up_l{NativeEventKind::ButtonUp};
            up_l.button = entry_l.button_m;
            up_l.x = lastX_m;
            up_l.y = lastY_m;
            Button(window_p, up_l, Transition::Up);
        }
    }
}

// The wheel's position is on the screen, not in the client area.
void EventTranslator::Wheel(HWND window_p, const NativeEvent& event_p)
{
    // The record is used without a null test: the caller must pass a window that is in the table,
    // as NativeEventArrived does.
    WindowRecord* record_l = CurrentSession().windows_m.Find(window_p);
    int originX_l = 0;
    int originY_l = 0;
    CurrentBackend().GetClientOrigin(record_l->native_m, originX_l, originY_l);
    // The distance takes the high word and keeps its sign: one notch back is -120, packed as
    // 0xFF88.
    WPARAM wParam_l = MAKEWPARAM(MouseState(), event_p.wheelNotches * WHEEL_DELTA);
    // With the client area at (100, 50) on the screen and the pointer last at (10, 20) inside it,
    // the message carries (110, 70).
    CurrentSession().queue_m.Post(window_p, WM_MOUSEWHEEL, wParam_l,
                                  Position(lastX_m + originX_l, lastY_m + originY_l));
}

// A character beyond the 16-bit plane comes as its two surrogates, one message each, as on
// Win32; the repeat count is 1.
void EventTranslator::Character(HWND window_p, char32_t character_p)
{
    if (character_p < 0x10000)
    {
        CurrentSession().queue_m.Post(window_p, WM_CHAR, static_cast<WPARAM>(character_p), 1);
        return;
    }
    char32_t offset_l = character_p - 0x10000;
    CurrentSession().queue_m.Post(window_p, WM_CHAR, 0xD800 + (offset_l >> 10), 1);
    CurrentSession().queue_m.Post(window_p, WM_CHAR, 0xDC00 + (offset_l & 0x3FF), 1);
}

WPARAM EventTranslator::MouseState() const
{
    // Shift and Ctrl come from the key events seen here, not from the keyboard itself, so they
    // read as up once the focus loss has released them.
    return buttonsHeld_m | (keyHeld_m[VK_SHIFT] ? MK_SHIFT : 0) |
           (keyHeld_m[VK_CONTROL] ? MK_CONTROL : 0);
}
