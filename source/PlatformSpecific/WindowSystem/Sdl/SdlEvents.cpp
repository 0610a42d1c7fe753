#include "SdlEvents.h"

#include "KeyCodes.h"
#include "Utf8Text.h"

namespace
{
struct ButtonEntry
{
    Uint8 sdlButton_m;
    NativeButton button_m;
};

const ButtonEntry buttons_c[] = {
    {SDL_BUTTON_LEFT, NativeButton::Left},     {SDL_BUTTON_RIGHT, NativeButton::Right},
    {SDL_BUTTON_MIDDLE, NativeButton::Middle}, {SDL_BUTTON_X1, NativeButton::Extra1},
    {SDL_BUTTON_X2, NativeButton::Extra2},
};

struct WindowEventEntry
{
    Uint8 sdlEvent_m;
    NativeEventKind kind_m;
};

// A resize comes twice from SDL; the size change alone stands for both.
const WindowEventEntry windowEvents_c[] = {
    {SDL_WINDOWEVENT_FOCUS_GAINED, NativeEventKind::FocusGained},
    {SDL_WINDOWEVENT_FOCUS_LOST, NativeEventKind::FocusLost},
    {SDL_WINDOWEVENT_SIZE_CHANGED, NativeEventKind::Resized},
    {SDL_WINDOWEVENT_MINIMIZED, NativeEventKind::Minimized},
    {SDL_WINDOWEVENT_RESTORED, NativeEventKind::Restored},
    {SDL_WINDOWEVENT_MAXIMIZED, NativeEventKind::Restored},
    {SDL_WINDOWEVENT_CLOSE, NativeEventKind::CloseRequested},
};

// The virtual key comes from sym, which follows the keyboard layout, and the scan code from the
// key's physical position.
void Key(const SDL_KeyboardEvent& key_p, NativeEventKind kind_p, NativeEventSink& sink_p)
{
    NativeEvent event_l{kind_p};
    event_l.window = key_p.windowID;
    event_l.virtualKey = KeyCodes::VirtualKey(key_p.keysym.sym);
    event_l.scanCode = KeyCodes::ScanCode(key_p.keysym.scancode);
    // SDL sets repeat on the further key-downs of a held key, which tells them from the first
    // press.
    event_l.repeat = key_p.repeat != 0;
    // A key without a virtual-key code has nothing to report.
    if (event_l.virtualKey != 0)
    {
        sink_p.NativeEventArrived(event_l);
    }
}

// A button missing from buttons_c, such as a sixth one, runs off the end of the loop unreported.
void Button(const SDL_MouseButtonEvent& button_p, NativeEventKind kind_p, NativeEventSink& sink_p)
{
    for (const ButtonEntry& entry_l : buttons_c)
    {
        if (entry_l.sdlButton_m == button_p.button)
        {
            NativeEvent event_l{kind_p};
            event_l.window = button_p.windowID;
            event_l.button = entry_l.button_m;
            event_l.x = button_p.x;
            event_l.y = button_p.y;
            sink_p.NativeEventArrived(event_l);
            return;
        }
    }
}

void Window(const SDL_WindowEvent& window_p, NativeEventSink& sink_p)
{
    for (const WindowEventEntry& entry_l : windowEvents_c)
    {
        if (entry_l.sdlEvent_m != window_p.event)
        {
            continue;
        }
        NativeEvent event_l{entry_l.kind_m};
        event_l.window = window_p.windowID;
        SDL_Window* native_l = SDL_GetWindowFromID(window_p.windowID);
        if (native_l != nullptr)
        {
            SDL_GetWindowSizeInPixels(native_l, &event_l.x, &event_l.y);
        }
        sink_p.NativeEventArrived(event_l);
        return;
    }
}
// One event for each character; text that is not UTF-8 stops where it goes wrong.
void Text(const SDL_TextInputEvent& text_p, NativeEventSink& sink_p)
{
    const std::string text_l(text_p.text);
    std::size_t at_l = 0;
    NativeEvent event_l{NativeEventKind::Text};
    event_l.window = text_p.windowID;
    std::string fault_l;
    while (at_l < text_l.size() && Utf8Text::Next(text_l, at_l, event_l.character, fault_l))
    {
        sink_p.NativeEventArrived(event_l);
    }
}
} // namespace

void SdlEvents::Translate(const SDL_Event& event_p, NativeEventSink& sink_p)
{
    switch (event_p.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(event_p.key,
            event_p.type == SDL_KEYDOWN ? NativeEventKind::KeyDown : NativeEventKind::KeyUp,
            sink_p);
        break;
    case SDL_MOUSEMOTION:
    {
        NativeEvent event_l{NativeEventKind::MouseMove};
        event_l.window = event_p.motion.windowID;
        event_l.x = event_p.motion.x;
        event_l.y = event_p.motion.y;
        sink_p.NativeEventArrived(event_l);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        Button(event_p.button,
               event_p.type == SDL_MOUSEBUTTONDOWN ? NativeEventKind::ButtonDown
                                                   : NativeEventKind::ButtonUp,
               sink_p);
        break;
    case SDL_MOUSEWHEEL:
    {
        NativeEvent event_l{NativeEventKind::Wheel};
        event_l.window = event_p.wheel.windowID;
        bool flipped_l = event_p.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
        event_l.wheelNotches = flipped_l ? -event_p.wheel.y : event_p.wheel.y;
        sink_p.NativeEventArrived(event_l);
        break;
    }
    case SDL_TEXTINPUT:
        Text(event_p.text, sink_p);
        break;
    case SDL_WINDOWEVENT:
        Window(event_p.window, sink_p);
        break;
    default:
        break;
    }
}
