#include "RecordingWindow.h"

#include "MessageNames.h"
#include "WindowSystemTesting.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

namespace
{
// D-Bus setup under SDL leaks a little unless there is no session bus to find. Set here,
// before SDL starts, since the test runner passes on only the first variable of a list.
const bool noSessionBus_c = setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1) == 0;

// Shared by all recording windows, since a window procedure is a plain function without a fixture
// to refer to. SetUp and TearDown empty it.
std::vector<Received> received_s;

LRESULT CALLBACK RecordingProcedure(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    // Recorded before the default procedure runs, because that may send further messages, which
    // then follow this one in the record.
    received_s.push_back(Received{window_p, message_p, wParam_p, lParam_p});
    return DefWindowProcA(window_p, message_p, wParam_p, lParam_p);
}

struct KeyName
{
    int virtualKey;
    SDL_Keycode key;
    SDL_Scancode place;
};

// The few keys the shared tests press, as SDL names them.
const KeyName keyNames_c[] = {
    {'A', SDLK_a, SDL_SCANCODE_A},
    {'B', SDLK_b, SDL_SCANCODE_B},
    {VK_SHIFT, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT},
    {VK_CONTROL, SDLK_LCTRL, SDL_SCANCODE_LCTRL},
    {VK_MENU, SDLK_LALT, SDL_SCANCODE_LALT},
    {VK_F4, SDLK_F4, SDL_SCANCODE_F4},
};

// Indexed by the value of the event's button, so the order here must match that of the
// enumeration.
const Uint8 sdlButtons_c[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1,
                              SDL_BUTTON_X2};

struct WindowEventName
{
    NativeEventKind kind;
    Uint8 event;
};

const WindowEventName windowEvents_c[] = {
    {NativeEventKind::FocusGained, SDL_WINDOWEVENT_FOCUS_GAINED},
    {NativeEventKind::FocusLost, SDL_WINDOWEVENT_FOCUS_LOST},
    {NativeEventKind::Minimized, SDL_WINDOWEVENT_MINIMIZED},
    {NativeEventKind::Restored, SDL_WINDOWEVENT_RESTORED},
    {NativeEventKind::CloseRequested, SDL_WINDOWEVENT_CLOSE},
};

// One code point as UTF-8, ended by a NUL.
void Utf8Of(char32_t character_p, char* text_p)
{
    int count_l = character_p < 0x80 ? 1 : character_p < 0x800 ? 2 : character_p < 0x10000 ? 3 : 4;
    static const unsigned char leads_c[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (int index_l = count_l - 1; index_l > 0; --index_l)
    {
        text_p[index_l] = static_cast<char>(0x80 | (character_p & 0x3F));
        character_p >>= 6;
    }
    text_p[0] = static_cast<char>(leads_c[count_l] | character_p);
    text_p[count_l] = '\0';
}

SDL_Event SdlEventOf(Uint32 window_p, const NativeEvent& event_p)
{
    SDL_Event sdl_l{};
    switch (event_p.kind)
    {
    case NativeEventKind::KeyDown:
    case NativeEventKind::KeyUp:
        sdl_l.type = event_p.kind == NativeEventKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        sdl_l.key.windowID = window_p;
        sdl_l.key.repeat = event_p.repeat ? 1 : 0;
        for (const KeyName& name_l : keyNames_c)
        {
            if (name_l.virtualKey == event_p.virtualKey)
            {
                sdl_l.key.keysym.sym = name_l.key;
                sdl_l.key.keysym.scancode = name_l.place;
            }
        }
        break;
    case NativeEventKind::MouseMove:
        sdl_l.type = SDL_MOUSEMOTION;
        sdl_l.motion.windowID = window_p;
        sdl_l.motion.x = event_p.x;
        sdl_l.motion.y = event_p.y;
        break;
    case NativeEventKind::ButtonDown:
    case NativeEventKind::ButtonUp:
        sdl_l.type =
            event_p.kind == NativeEventKind::ButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        sdl_l.button.windowID = window_p;
        sdl_l.button.button = sdlButtons_c[static_cast<int>(event_p.button)];
        sdl_l.button.x = event_p.x;
        sdl_l.button.y = event_p.y;
        break;
    case NativeEventKind::Wheel:
        sdl_l.type = SDL_MOUSEWHEEL;
        sdl_l.wheel.windowID = window_p;
        sdl_l.wheel.y = event_p.wheelNotches;
        break;
    case NativeEventKind::Text:
        sdl_l.type = SDL_TEXTINPUT;
        sdl_l.text.windowID = window_p;
        Utf8Of(event_p.character, sdl_l.text.text);
        break;
    default:
        sdl_l.type = SDL_WINDOWEVENT;
        sdl_l.window.windowID = window_p;
        for (const WindowEventName& name_l : windowEvents_c)
        {
            if (name_l.kind == event_p.kind)
            {
                sdl_l.window.event = name_l.event;
            }
        }
        break;
    }
    return sdl_l;
}
} // namespace

int titlesSentToSdl_g = 0;

bool operator==(const Received& left_p, const Received& right_p)
{
    return left_p.window == right_p.window && left_p.message == right_p.message &&
           left_p.wParam == right_p.wParam && left_p.lParam == right_p.lParam;
}

// GoogleTest calls this to show a value in a failure. The number format is set back at the end
// because the stream goes on to be used for other output.
void PrintTo(const Received& received_p, std::ostream* out_p)
{
    *out_p << "{" << MessageName(received_p.message) << std::hex << std::uppercase << ", wParam 0x"
           << received_p.wParam << ", lParam 0x" << received_p.lParam << "}" << std::dec
           << std::nouppercase;
}

void PrintTo(BackendKind kind_p, std::ostream* out_p)
{
    *out_p << (kind_p == BackendKind::Real ? "real" : "null");
}

// GoogleTest accepts only letters, digits and underscores in the name of a parameterised test.
std::string BackendName(const ::testing::TestParamInfo<BackendKind>& info_p)
{
    return info_p.param == BackendKind::Real ? "RealBackend" : "NullBackend";
}

void WindowSystemFixture::SetUp()
{
    if (Real())
    {
        WindowSystemTesting::UseRealBackend();
    }
    else
    {
        WindowSystemTesting::UseNullBackend();
    }
    // Cleared after the switch of backend, so messages caused by the switch do not count for the
    // test.
    received_s.clear();
}

void WindowSystemFixture::TearDown()
{
    // Whatever the test ran on, the next one starts from the real backend.
    WindowSystemTesting::UseRealBackend();
    received_s.clear();
}

HWND WindowSystemFixture::CreateRecordingWindow(const char* className_p)
{
    WNDCLASSA class_l{};
    class_l.style = CS_CLASSDC;
    class_l.lpfnWndProc = RecordingProcedure;
    class_l.lpszClassName = className_p;
    RegisterClassA(&class_l);
    return CreateWindowExA(0, className_p, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                           nullptr, nullptr, nullptr);
}

std::vector<Received> WindowSystemFixture::ReceivedMessages(const std::vector<UINT>& only_p) const
{
    std::vector<Received> chosen_l;
    for (const Received& received_l : received_s)
    {
        // An empty list means no filter, so every message is taken.
        bool wanted_l = only_p.empty();
        for (UINT message_l : only_p)
        {
            wanted_l = wanted_l || received_l.message == message_l;
        }
        if (wanted_l)
        {
            chosen_l.push_back(received_l);
        }
    }
    return chosen_l;
}

void WindowSystemFixture::ForgetReceived()
{
    received_s.clear();
}

bool WindowSystemFixture::PumpUntil(const std::function<bool()>& done_p)
{
    // The limit turns a message that never comes into a failed test instead of a hang. The steady
    // clock is not moved by changes of the system time.
    auto deadline_l = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    MSG message_l{};
    // The condition is asked before each message, so pumping stops at the first one that fulfils
    // it and leaves the rest queued. If it holds at the start, nothing is pumped.
    while (!done_p())
    {
        if (std::chrono::steady_clock::now() > deadline_l)
        {
            return false;
        }
        if (PeekMessageA(&message_l, nullptr, 0, 0, PM_REMOVE) != 0)
        {
            TranslateMessage(&message_l);
            DispatchMessageA(&message_l);
        }
        else
        {
            // A short sleep while the queue is empty keeps the wait from taking a whole core.
            SDL_Delay(1);
        }
    }
    return true;
}

void WindowSystemFixture::PumpQueued()
{
    MSG message_l{};
    // WM_QUIT ends the loop without being dispatched; it has been taken off the queue by then.
    while (PeekMessageA(&message_l, nullptr, 0, 0, PM_REMOVE) != 0 && message_l.message != WM_QUIT)
    {
        TranslateMessage(&message_l);
        DispatchMessageA(&message_l);
    }
}

bool WindowSystemFixture::HasReceived(UINT message_p) const
{
    return !ReceivedMessages({message_p}).empty();
}

void WindowSystemFixture::Inject(HWND window_p, const NativeEvent& event_p)
{
    if (!Real())
    {
        WindowSystemTesting::ScriptEvent(window_p, event_p);
        return;
    }
    SDL_Event sdl_l = SdlEventOf(WindowSystemTesting::NativeWindowOf(window_p), event_p);
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error. The assertion leaves only this function; the test itself goes on.
    ASSERT_EQ(SDL_PushEvent(&sdl_l), 1) << SDL_GetError();
}

void WindowSystemFixture::ResizeFromOutside(HWND window_p, int width_p, int height_p)
{
    if (!Real())
    {
        NativeEvent event_l{NativeEventKind::Resized};
        event_l.x = width_p;
        event_l.y = height_p;
        WindowSystemTesting::ScriptEvent(window_p, event_l);
        return;
    }
    // The real window is resized through SDL, past the layer under test, which then has to learn
    // of the new size from the events that follow.
    SDL_SetWindowSize(SDL_GetWindowFromID(WindowSystemTesting::NativeWindowOf(window_p)), width_p,
                      height_p);
}

int WindowSystemFixture::TitlesSent() const
{
    // SetUp does not reset the SDL count, so a test should compare the values before and after its
    // action.
    return Real() ? titlesSentToSdl_g : WindowSystemTesting::TitlesSentToDisplay();
}

// The test executables link the layer with SDL_SetWindowTitle wrapped, so that every title
// that goes to the display server is counted.
extern "C" void __real_SDL_SetWindowTitle(SDL_Window* window_p, const char* title_p);
extern "C" void __wrap_SDL_SetWindowTitle(SDL_Window* window_p, const char* title_p)
{
    ++titlesSentToSdl_g;
    __real_SDL_SetWindowTitle(window_p, title_p);
}

HWND WindowSystemFixture::OpenShownWindow()
{
    HWND window_l = CreateRecordingWindow();
    // An EXPECT, since GoogleTest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_NE(window_l, nullptr);
    ShowWindow(window_l, SW_SHOWDEFAULT);
    // The messages of creating and showing the window are handled and then forgotten, so the
    // record starts empty for the test's own actions.
    PumpQueued();
    ForgetReceived();
    return window_l;
}
