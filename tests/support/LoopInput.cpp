#include "LoopInput.h"

#include "WindowSystemTesting.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace
{
void Script(NativeEvent event_p)
{
    WindowSystemTesting::ScriptEvent(LoopInput::GameWindow(), event_p);
}

NativeEvent Key(NativeEventKind kind_p, int virtualKey_p, bool repeat_p)
{
    NativeEvent event_l{kind_p};
    event_l.virtualKey = virtualKey_p;
    event_l.repeat = repeat_p;
    return event_l;
}
} // namespace

void LoopInput::UseTestWindow()
{
    WindowSystemTesting::UseNullBackend();
}

HWND LoopInput::GameWindow()
{
    return FindWindowA("Orrivane", nullptr);
}

void LoopInput::KeyDown(int virtualKey_p, bool repeat_p)
{
    Script(Key(NativeEventKind::KeyDown, virtualKey_p, repeat_p));
}

void LoopInput::KeyUp(int virtualKey_p)
{
    Script(Key(NativeEventKind::KeyUp, virtualKey_p, false));
}

void LoopInput::Type(char32_t character_p)
{
    NativeEvent event_l{NativeEventKind::Text};
    event_l.character = character_p;
    Script(event_l);
}

void LoopInput::Wheel(int notches_p)
{
    NativeEvent event_l{NativeEventKind::Wheel};
    event_l.wheelNotches = notches_p;
    Script(event_l);
}

void LoopInput::FocusLost()
{
    Script(NativeEvent{NativeEventKind::FocusLost});
}

void LoopInput::FocusGained()
{
    Script(NativeEvent{NativeEventKind::FocusGained});
}

void LoopInput::CloseBox()
{
    Script(NativeEvent{NativeEventKind::CloseRequested});
}

void LoopInput::KillProcess()
{
    raise(SIGKILL);
    std::abort();
}

std::function<bool(int)> LoopInput::Killed()
{
    return testing::KilledBySignal(SIGKILL);
}

std::string LoopInput::MissingFolderReason()
{
    return std::strerror(ENOENT);
}
