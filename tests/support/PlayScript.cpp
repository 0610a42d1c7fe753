#include "PlayScript.h"

namespace
{
struct Event
{
    int millisecond;
    UINT message;
    WPARAM wParam;
};

// A second of play: a key tapped, the mouse moved ten times, a click and a wheel turn.
const Event events_c[] = {
    {0, WM_MOUSEMOVE, 0},   {100, WM_KEYDOWN, 'A'},   {100, WM_MOUSEMOVE, 0},
    {200, WM_MOUSEMOVE, 0}, {300, WM_KEYUP, 'A'},     {300, WM_MOUSEMOVE, 0},
    {400, WM_MOUSEMOVE, 0}, {500, WM_LBUTTONDOWN, 1}, {500, WM_MOUSEMOVE, MK_LBUTTON},
    {550, WM_LBUTTONUP, 0}, {600, WM_MOUSEMOVE, 0},   {700, WM_MOUSEWHEEL, 120u << 16},
    {700, WM_MOUSEMOVE, 0}, {800, WM_MOUSEMOVE, 0},   {900, WM_MOUSEMOVE, 0},
};
} // namespace

int PlayScript::MillisecondOf(std::uint64_t frame_p) const
{
    return static_cast<int>((frame_p % static_cast<std::uint64_t>(framesPerSecond_m)) * 1000 /
                            static_cast<std::uint64_t>(framesPerSecond_m));
}

void PlayScript::MessagesOf(std::uint64_t second_p, int from_p, int to_p,
                            const std::function<void(UINT, WPARAM, LPARAM)>& take_p)
{
    for (const Event& event_l : events_c)
    {
        if (event_l.millisecond < from_p || event_l.millisecond >= to_p)
        {
            continue;
        }
        int x_l = static_cast<int>((second_p * 37 + event_l.millisecond) % 800);
        int y_l = static_cast<int>((second_p * 53 + event_l.millisecond / 3) % 600);
        LPARAM key_l = event_l.message == WM_KEYUP ? LPARAM(0xC01E0001) : LPARAM(0x001E0001);
        bool keyed_l = event_l.message == WM_KEYDOWN || event_l.message == WM_KEYUP;
        take_p(event_l.message, event_l.wParam, keyed_l ? key_l : MAKELPARAM(x_l, y_l));
    }
}

void PlayScript::Messages(RunRecordWriter& writer_p) const
{
    int from_l = MillisecondOf(frame_m);
    int to_l = MillisecondOf(frame_m + 1);
    to_l = to_l <= from_l ? 1000 : to_l;
    std::uint64_t second_l = frame_m / static_cast<std::uint64_t>(framesPerSecond_m);
    MessagesOf(second_l, from_l, to_l,
               [&writer_p](UINT message_p, WPARAM wParam_p, LPARAM lParam_p) {
                   writer_p.Message(message_p, wParam_p, lParam_p);
               });
}

void PlayScript::Frame(RunRecordWriter& writer_p, bool last_p)
{
    Messages(writer_p);
    XINPUT_STATE rest_l{};
    for (DWORD slot_l = 0; slot_l < XUSER_MAX_COUNT; ++slot_l)
    {
        writer_p.Gamepad(slot_l, ERROR_DEVICE_NOT_CONNECTED, rest_l);
    }
    std::uint64_t now_l = frame_m * 1000 / static_cast<std::uint64_t>(framesPerSecond_m);
    if (jitter_m)
    {
        noise_m ^= noise_m << 13;
        noise_m ^= noise_m >> 17;
        noise_m ^= noise_m << 5;
        now_l += noise_m & 1u;
    }
    DWORD tick_l = static_cast<DWORD>(5000 + now_l);
    writer_p.TickCount(tick_l);
    writer_p.TickCount(tick_l);
    writer_p.ProgramClock(static_cast<std::clock_t>(now_l));
    if (frame_m % 30 == 0 || last_p)
    {
        writer_p.Checks(static_cast<std::uint32_t>(frame_m * 2654435761u),
                        static_cast<std::uint32_t>(frame_m * 40503u + 7));
    }
    writer_p.EndFrame();
    ++frame_m;
}
