// Steady play, scripted: a frame's readings as the loop takes them (the four gamepad slots
// polled, the tick count read as ticks come due and once more, the program clock read by the
// game), some key, mouse and wheel messages each second, and checks every 30 frames and at
// the last. For the size test and the recording benchmarks, which also post the same messages
// to a game's window.
#ifndef ORRIVANE_TESTS_PLAYSCRIPT_H
#define ORRIVANE_TESTS_PLAYSCRIPT_H

#include "RunRecordWriter.h"

#include <cstdint>
#include <functional>

class PlayScript
{
public:
    // Jittered, each frame's clocks are late by 0 or 1 ms at random, as a loop that is not
    // held to the display's rate sees them.
    PlayScript(int framesPerSecond_p, bool jitter_p)
        : framesPerSecond_m(framesPerSecond_p), jitter_m(jitter_p)
    {
    }
    // The next frame's readings given to writer_p, and the frame ended.
    void Frame(RunRecordWriter& writer_p, bool last_p);
    std::uint64_t Frames() const { return frame_m; }
    // The messages of play from millisecond from_p of second second_p up to millisecond to_p
    // (at most 1000), in order.
    static void MessagesOf(std::uint64_t second_p, int from_p, int to_p,
                           const std::function<void(UINT, WPARAM, LPARAM)>& take_p);

private:
    int MillisecondOf(std::uint64_t frame_p) const;
    void Messages(RunRecordWriter& writer_p) const;

    int framesPerSecond_m;
    bool jitter_m;
    std::uint64_t frame_m = 0;
    std::uint32_t noise_m = 2463534242u;
};

#endif
