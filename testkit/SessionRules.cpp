#include "SessionRules.h"

#include <cstdint>

namespace
{
using OrrivaneTestKit::InputMessage;
using OrrivaneTestKit::Session;

// The largest signed 32-bit number, 2147483647. A message's frame is decoded as a signed 32-bit
// value and may equal the frame count, so the count has to fit there too.
const std::uint32_t mostFrames_c = 0x7FFFFFFFu;
// The loop's seconds are 32 bits of the program clock's milliseconds over 1000.
const std::int64_t mostProgramMilliseconds_c = std::int64_t(0x7FFFFFFF) * 1000 + 999;

enum class Parameter
{
    Any,
    KeyCode,   // the layer masks key codes to 8 bits
    ZeroOrOne, // off or on: activation, restored or minimised
    CloseCommand
};

struct MessageKind
{
    UINT message;
    const char* name;
    Parameter parameter;
};

// What the layer posts, and so what a recording's message observer can see: input, size,
// activation and close requests (the framework's own close after F4 among them).
const MessageKind kinds_c[] = {
    {WM_KEYDOWN, "WM_KEYDOWN", Parameter::KeyCode},
    {WM_KEYUP, "WM_KEYUP", Parameter::KeyCode},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN", Parameter::KeyCode},
    {WM_SYSKEYUP, "WM_SYSKEYUP", Parameter::KeyCode},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE", Parameter::Any},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN", Parameter::Any},
    {WM_LBUTTONUP, "WM_LBUTTONUP", Parameter::Any},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN", Parameter::Any},
    {WM_RBUTTONUP, "WM_RBUTTONUP", Parameter::Any},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN", Parameter::Any},
    {WM_MBUTTONUP, "WM_MBUTTONUP", Parameter::Any},
    {WM_XBUTTONDOWN, "WM_XBUTTONDOWN", Parameter::Any},
    {WM_XBUTTONUP, "WM_XBUTTONUP", Parameter::Any},
    {WM_MOUSEWHEEL, "WM_MOUSEWHEEL", Parameter::Any},
    {WM_CHAR, "WM_CHAR", Parameter::Any},
    {WM_SIZE, "WM_SIZE", Parameter::ZeroOrOne},
    {WM_ACTIVATE, "WM_ACTIVATE", Parameter::ZeroOrOne},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP", Parameter::ZeroOrOne},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND", Parameter::CloseCommand},
    {WM_CLOSE, "WM_CLOSE", Parameter::Any},
};

// Null for a message the table does not hold; MessageProblem turns that into a refusal, and
// Message then shows the number instead of a name.
const MessageKind* KindOf(UINT message_p)
{
    for (const MessageKind& kind_l : kinds_c)
    {
        if (kind_l.message == message_p)
        {
            return &kind_l;
        }
    }
    return nullptr;
}

bool ParameterFits(Parameter parameter_p, WPARAM wParam_p)
{
    switch (parameter_p)
    {
    case Parameter::KeyCode:
        return wParam_p <= 0xFF;
    case Parameter::ZeroOrOne:
        // WA_INACTIVE is 0 and WA_ACTIVE 1, so WA_CLICKACTIVE, which is 2, is refused, as is
        // SIZE_MAXIMIZED.
        return wParam_p <= 1;
    case Parameter::CloseCommand:
        return wParam_p == SC_CLOSE;
    case Parameter::Any:
        break;
    }
    return true;
}

std::string Hex(std::uint64_t value_p)
{
    const char digits_l[] = "0123456789ABCDEF";
    std::string text_l;
    // The body runs once before the test, so that 0 gives 0x0 and not a bare prefix. Digits come
    // out lowest first and are therefore inserted at the front.
    do
    {
        text_l.insert(text_l.begin(), digits_l[value_p & 0xF]);
        value_p >>= 4;
    } while (value_p != 0);
    return "0x" + text_l;
}

std::string Message(std::size_t index_p, const InputMessage& message_p)
{
    const MessageKind* kind_l = KindOf(message_p.message);
    std::string name_l = kind_l != nullptr ? kind_l->name : Hex(message_p.message);
    return "message " + std::to_string(index_p) + " (" + name_l + ", frame " +
           std::to_string(message_p.frame) + ")";
}
} // namespace

std::string SessionRules::Problem(const Session& session_p)
{
    std::string problem_l = FrameCountProblem(session_p);
    if (problem_l.empty())
    {
        problem_l = ClockProblem(session_p);
    }
    if (problem_l.empty())
    {
        problem_l = MessageProblem(session_p);
    }
    return problem_l;
}

// Every frame reads the tick count and the program clock at least once.
std::string SessionRules::FrameCountProblem(const Session& session_p)
{
    std::string frames_l = std::to_string(session_p.frames_m);
    if (session_p.frames_m > mostFrames_c)
    {
        return "its frame count " + frames_l + " is beyond " + std::to_string(mostFrames_c) +
               ", the most frames a run counts";
    }
    // More readings than frames are fine, since a frame may read the clock several times; only
    // fewer are impossible.
    if (session_p.frames_m > session_p.tickReadings_m.size())
    {
        return "it counts " + frames_l + " frames but holds " +
               std::to_string(session_p.tickReadings_m.size()) +
               " tick readings, where every frame reads the tick count";
    }
    if (session_p.frames_m > session_p.programClockReadings_m.size())
    {
        return "it counts " + frames_l + " frames but holds " +
               std::to_string(session_p.programClockReadings_m.size()) +
               " program-clock readings, where every frame reads the program clock";
    }
    return std::string();
}

// The tick count wraps at 2^32 ms: a reading is later when the signed difference says so.
std::string SessionRules::ClockProblem(const Session& session_p)
{
    const auto& ticks_l = session_p.tickReadings_m;
    for (std::size_t index_l = 1; index_l < ticks_l.size(); ++index_l)
    {
        // The subtraction is unsigned and wraps with the count: from 0xFFFFFFF0 to 0x10 it gives
        // 32, which passes, while the other way round gives -32 and is refused. Equal readings
        // pass. A gap of 2^31 ms or more, nearly 25 days, also counts as backwards.
        if (static_cast<std::int32_t>(ticks_l[index_l] - ticks_l[index_l - 1]) < 0)
        {
            return "its tick count runs backwards: reading " + std::to_string(index_l) + " is " +
                   std::to_string(ticks_l[index_l]) + " ms after " +
                   std::to_string(ticks_l[index_l - 1]) + " ms";
        }
    }
    const auto& clock_l = session_p.programClockReadings_m;
    // Starts at 0, unlike the loop over the ticks, because the first reading has to be in range as
    // well.
    for (std::size_t index_l = 0; index_l < clock_l.size(); ++index_l)
    {
        std::string reading_l = "program-clock reading " + std::to_string(index_l) + " is " +
                                std::to_string(clock_l[index_l]) + " ms";
        // The limit is 2147483647999 ms, which is still 2147483647 whole seconds; one millisecond
        // more would make 2^31 seconds and no longer fit.
        if (clock_l[index_l] < 0 || clock_l[index_l] > mostProgramMilliseconds_c)
        {
            return reading_l + ", outside the program's run (from 0 to 2^31 s)";
        }
        // This clock is not expected to wrap, so a plain comparison does. Equal readings pass here
        // too.
        if (index_l > 0 && clock_l[index_l] < clock_l[index_l - 1])
        {
            return "its program clock runs backwards: " + reading_l + " after " +
                   std::to_string(clock_l[index_l - 1]) + " ms";
        }
    }
    return std::string();
}

// A message's frame is the number of frames run before it was dispatched, so the messages
// after the last frame (the close among them) have the frame count itself.
std::string SessionRules::MessageProblem(const Session& session_p)
{
    const auto& messages_l = session_p.messages_m;
    std::int64_t frames_l = session_p.frames_m;
    // The window counts as active until a message says otherwise, so a recording without
    // activation messages passes.
    bool active_l = true;
    for (std::size_t index_l = 0; index_l < messages_l.size(); ++index_l)
    {
        const InputMessage& message_l = messages_l[index_l];
        std::string which_l = Message(index_l, message_l);
        const MessageKind* kind_l = KindOf(message_l.message);
        if (message_l.frame < 0 || message_l.frame > frames_l)
        {
            return which_l + " lies outside the recording's frames, 0 to " +
                   std::to_string(frames_l);
        }
        // Several messages may share a frame; only a step back is refused. The test for the last
        // message of a frame below relies on this order.
        if (index_l > 0 && message_l.frame < messages_l[index_l - 1].frame)
        {
            return which_l + " comes after one of frame " +
                   std::to_string(messages_l[index_l - 1].frame) + ": they are out of order";
        }
        // Has to come before the parameter check, which reads through kind_l.
        if (kind_l == nullptr)
        {
            return which_l + " is neither input nor a window message the layer posts";
        }
        if (!ParameterFits(kind_l->parameter, message_l.wParam))
        {
            return which_l + " carries " + Hex(message_l.wParam) + ", which the layer never sends";
        }
        bool beforeAFrame_l = message_l.frame < frames_l;
        bool closes_l = message_l.message == WM_CLOSE || message_l.message == WM_SYSCOMMAND;
        // In a recording of 3 frames a close may only have frame 3; with frame 2 it would come
        // before a frame that still ran.
        if (closes_l && beforeAFrame_l)
        {
            return which_l + " closes the window, yet frames follow it";
        }
        if (message_l.message == WM_ACTIVATE || message_l.message == WM_ACTIVATEAPP)
        {
            active_l = message_l.wParam == 1;
        }
        // Activity is judged only at the last message of each frame, because it may change several
        // times before the frame runs. The index is tested first so that the next message is not
        // read past the end.
        bool lastOfFrame_l =
            index_l + 1 == messages_l.size() || messages_l[index_l + 1].frame != message_l.frame;
        // In a recording of 5 frames, a deactivation at frame 2 is refused unless an activation
        // follows it at frame 2; at frame 5 it passes, as no frame comes after. Since each group
        // of messages before a frame must end active, frames without messages need no check of
        // their own.
        if (lastOfFrame_l && beforeAFrame_l && !active_l)
        {
            return which_l + " leaves the window inactive, yet frame " +
                   std::to_string(message_l.frame) + " runs, and no frame runs while it is";
        }
    }
    return std::string();
}
