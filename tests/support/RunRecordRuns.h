// The runs, readings and fixture the recording tests share: RunRecordTest.cpp on every
// platform, RunRecordUnixTest.cpp on Linux.
#ifndef ORRIVANE_TESTS_RUNRECORDRUNS_H
#define ORRIVANE_TESTS_RUNRECORDRUNS_H

#include "FreshDirectory.h"
#include "PlayScript.h"
#include "RunRecordCoding.h"
#include "RunRecordReader.h"
#include "RunRecordWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <sys/stat.h>

namespace RunRecordRuns
{
using RunRecord::Frame;
using RunRecord::Reading;
using Why = RunRecord::End::Why;
using Kind = Reading::Kind;

inline Reading Tick(DWORD tick_p)
{
    Reading reading_l;
    reading_l.kind = Kind::TickCount;
    reading_l.tickCount = tick_p;
    return reading_l;
}

inline Reading Clock(std::int64_t clock_p)
{
    Reading reading_l;
    reading_l.kind = Kind::ProgramClock;
    reading_l.programClock = clock_p;
    return reading_l;
}

inline Reading Message(UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    Reading reading_l;
    reading_l.kind = Kind::Message;
    reading_l.message = message_p;
    reading_l.wParam = wParam_p;
    reading_l.lParam = lParam_p;
    return reading_l;
}

inline Reading Pad(DWORD slot_p, DWORD result_p, const XINPUT_STATE& state_p)
{
    Reading reading_l;
    reading_l.kind = Kind::Gamepad;
    reading_l.slot = slot_p;
    reading_l.result = result_p;
    reading_l.state = state_p;
    return reading_l;
}

inline Reading Checks(std::uint32_t frame_p, std::uint32_t state_p)
{
    Reading reading_l;
    reading_l.kind = Kind::Checks;
    reading_l.frameChecksum = frame_p;
    reading_l.stateChecksum = state_p;
    return reading_l;
}

inline bool Same(const Reading& one_p, const Reading& other_p)
{
    const XINPUT_GAMEPAD& a_l = one_p.state.Gamepad;
    const XINPUT_GAMEPAD& b_l = other_p.state.Gamepad;
    switch (one_p.kind)
    {
    case Kind::TickCount:
        return other_p.kind == Kind::TickCount && one_p.tickCount == other_p.tickCount;
    case Kind::ProgramClock:
        return other_p.kind == Kind::ProgramClock && one_p.programClock == other_p.programClock;
    case Kind::Message:
        return other_p.kind == Kind::Message && one_p.message == other_p.message &&
               one_p.wParam == other_p.wParam && one_p.lParam == other_p.lParam;
    case Kind::Gamepad:
        return other_p.kind == Kind::Gamepad && one_p.slot == other_p.slot &&
               one_p.result == other_p.result &&
               one_p.state.dwPacketNumber == other_p.state.dwPacketNumber &&
               std::memcmp(&a_l, &b_l, sizeof a_l) == 0;
    case Kind::Checks:
        return other_p.kind == Kind::Checks && one_p.frameChecksum == other_p.frameChecksum &&
               one_p.stateChecksum == other_p.stateChecksum;
    }
    return false;
}

inline void Feed(RunRecordWriter& writer_p, const Frame& frame_p)
{
    for (const Reading& reading_l : frame_p.readings)
    {
        switch (reading_l.kind)
        {
        case Kind::TickCount:
            writer_p.TickCount(reading_l.tickCount);
            break;
        case Kind::ProgramClock:
            writer_p.ProgramClock(static_cast<std::clock_t>(reading_l.programClock));
            break;
        case Kind::Message:
            writer_p.Message(reading_l.message, reading_l.wParam, reading_l.lParam);
            break;
        case Kind::Gamepad:
            writer_p.Gamepad(reading_l.slot, reading_l.result, reading_l.state);
            break;
        case Kind::Checks:
            writer_p.Checks(reading_l.frameChecksum, reading_l.stateChecksum);
            break;
        }
    }
    EXPECT_TRUE(writer_p.EndFrame()) << writer_p.Error();
}

struct Played
{
    bool opened = false;
    std::string error;
    std::vector<Frame> frames;
    RunRecord::End end;
};

inline Played ReadBack(RunRecordReader& reader_p)
{
    Played played_l;
    played_l.opened = true;
    Frame frame_l;
    // A damaged count could ask for billions of frames: no test recording holds a million.
    while (played_l.frames.size() < 1000000 && reader_p.NextFrame(frame_l))
    {
        played_l.frames.push_back(frame_l);
    }
    played_l.end = reader_p.End();
    return played_l;
}

inline Played ReadRecording(const std::string& file_p)
{
    RunRecordReader reader_l;
    Played played_l;
    if (!reader_l.Open(file_p, played_l.error))
    {
        return played_l;
    }
    return ReadBack(reader_l);
}

inline Played ReadBytes(const std::vector<std::uint8_t>& bytes_p)
{
    RunRecordReader reader_l;
    Played played_l;
    if (!reader_l.Take(bytes_p, played_l.error))
    {
        return played_l;
    }
    return ReadBack(reader_l);
}

// The frames read are the first of those written, numbered from 0, reading for reading.
inline void ExpectPrefix(const std::vector<Frame>& written_p, const Played& played_p)
{
    ASSERT_LE(played_p.frames.size(), written_p.size());
    for (std::size_t index_l = 0; index_l < played_p.frames.size(); ++index_l)
    {
        const Frame& read_l = played_p.frames[index_l];
        const Frame& written_l = written_p[index_l];
        ASSERT_EQ(read_l.number, index_l);
        ASSERT_EQ(read_l.readings.size(), written_l.readings.size()) << "frame " << index_l;
        for (std::size_t at_l = 0; at_l < read_l.readings.size(); ++at_l)
        {
            ASSERT_TRUE(Same(read_l.readings[at_l], written_l.readings[at_l]))
                << "frame " << index_l << ", reading " << at_l;
        }
    }
}

inline std::vector<std::uint8_t> Bytes(const std::string& file_p)
{
    std::ifstream in_l(file_p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in_l), {});
}

inline std::uint64_t SizeOf(const std::string& file_p)
{
    struct stat status_l
    {
    };
    return stat(file_p.c_str(), &status_l) == 0 ? static_cast<std::uint64_t>(status_l.st_size) : 0;
}

inline bool Quiet(int frame_p)
{
    return (frame_p >= 60 && frame_p < 160) || frame_p >= 280;
}

// The controller in slot 0 as it is in a frame: changed now and then, at rest when quiet.
inline XINPUT_STATE PadAt(int frame_p)
{
    XINPUT_STATE state_l{};
    int phase_l = Quiet(frame_p) ? 0 : frame_p / 13;
    state_l.dwPacketNumber = static_cast<DWORD>(phase_l);
    state_l.Gamepad.wButtons = static_cast<WORD>(phase_l % 2 == 1 ? XINPUT_GAMEPAD_A : 0);
    state_l.Gamepad.bLeftTrigger = static_cast<BYTE>(phase_l * 40);
    state_l.Gamepad.sThumbLX = static_cast<SHORT>(phase_l % 3 == 0 ? -32768 : 32767);
    state_l.Gamepad.sThumbRY = static_cast<SHORT>(-phase_l * 1000);
    return state_l;
}

inline void AddInput(Frame& frame_p, int frame_l)
{
    if (frame_l % 5 == 0)
    {
        frame_p.readings.push_back(Message(WM_KEYDOWN, 'A', 0x001E0001));
    }
    if (frame_l % 7 == 0)
    {
        frame_p.readings.push_back(
            Message(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(frame_l % 640, (frame_l * 3) % 480)));
    }
    if (frame_l == 250)
    {
        frame_p.readings.push_back(Message(0xFFFFFFFFu, ~WPARAM(0), INT64_MIN));
    }
}

// A jump of the program clock as far as the platform's clock_t goes: 2^40 where it has 64
// bits, a quarter of its range where it has 32 (Windows, whose clock() is a long).
inline std::int64_t ClockJump()
{
    return static_cast<std::int64_t>(std::min<std::uint64_t>(
        std::uint64_t(1) << 40, std::uint64_t(std::numeric_limits<std::clock_t>::max()) / 4));
}

// 300 frames: messages, gamepad changes, a disconnect, clock jumps and a clock going back,
// the tick count wrapping, checks every 30 frames and at the last, and quiet stretches,
// one of them the run before the last frame.
inline std::vector<Frame> VariedRun()
{
    std::vector<Frame> frames_l;
    DWORD tick_l = 0xFFFFF000u;
    std::int64_t clock_l = 5;
    const int count_l = 300;
    for (int frame_l = 0; frame_l < count_l; ++frame_l)
    {
        Frame frame_r;
        frame_r.number = static_cast<std::uint64_t>(frame_l);
        if (!Quiet(frame_l))
        {
            AddInput(frame_r, frame_l);
        }
        XINPUT_STATE rest_l{};
        frame_r.readings.push_back(Pad(0, ERROR_SUCCESS, PadAt(frame_l)));
        frame_r.readings.push_back(
            Pad(1, frame_l < 150 ? ERROR_DEVICE_NOT_CONNECTED : ERROR_SUCCESS, rest_l));
        frame_r.readings.push_back(Pad(7, ERROR_BAD_ARGUMENTS, rest_l));
        int delta_l = Quiet(frame_l) ? 16 : 16 + (frame_l % 3 == 0);
        delta_l = frame_l == 200 ? 3600000 : frame_l == 201 ? -7 : delta_l;
        tick_l += static_cast<DWORD>(delta_l);
        frame_r.readings.push_back(Tick(tick_l));
        frame_r.readings.push_back(Tick(tick_l));
        clock_l += frame_l == 210 ? -3 : frame_l == 220 ? ClockJump() : 16;
        frame_r.readings.push_back(Clock(clock_l));
        if (frame_l % 30 == 0 || frame_l == count_l - 1)
        {
            frame_r.readings.push_back(Checks(0xDEADBEEFu ^ static_cast<std::uint32_t>(frame_l),
                                              static_cast<std::uint32_t>(frame_l * 977)));
        }
        frames_l.push_back(frame_r);
    }
    return frames_l;
}

// 400 frames of an unthrottled loop: the clocks advance 0, 1 or 2 ms a frame at random, the
// controller in slot 0 changes every 7 frames between two states, a key now and then between
// two slots' polls, the mouse moved many times in frame 200, checks every 30 frames and at the
// last. Its quiet frames take more shapes than a run names, so new shapes come as frame
// records and old ones drop out.
inline std::vector<Frame> JitteryRun()
{
    std::vector<Frame> frames_l;
    std::uint32_t noise_l = 2463534242u;
    const int count_l = 400;
    for (int frame_l = 0; frame_l < count_l; ++frame_l)
    {
        Frame frame_r;
        frame_r.number = static_cast<std::uint64_t>(frame_l);
        XINPUT_STATE pad_l{};
        pad_l.dwPacketNumber = static_cast<DWORD>(1 + (frame_l / 7) % 2);
        pad_l.Gamepad.wButtons =
            static_cast<WORD>(pad_l.dwPacketNumber == 2 ? XINPUT_GAMEPAD_B : 0);
        XINPUT_STATE rest_l{};
        for (DWORD slot_l = 0; slot_l < XUSER_MAX_COUNT; ++slot_l)
        {
            frame_r.readings.push_back(slot_l == 0
                                           ? Pad(0, ERROR_SUCCESS, pad_l)
                                           : Pad(slot_l, ERROR_DEVICE_NOT_CONNECTED, rest_l));
            if (slot_l == 1 && frame_l % 37 == 0)
            {
                frame_r.readings.push_back(Message(WM_KEYDOWN, 'C', 0x002E0001));
            }
        }
        for (int move_l = 0; frame_l == 200 && move_l < 24; ++move_l)
        {
            frame_r.readings.push_back(Message(WM_MOUSEMOVE, 0, MAKELPARAM(move_l * 30, 400)));
        }
        noise_l ^= noise_l << 13;
        noise_l ^= noise_l >> 17;
        noise_l ^= noise_l << 5;
        std::int64_t now_l = frame_l + (noise_l & 1u);
        frame_r.readings.push_back(Tick(0xFFFFFF00u + static_cast<DWORD>(now_l)));
        frame_r.readings.push_back(Tick(0xFFFFFF00u + static_cast<DWORD>(now_l)));
        frame_r.readings.push_back(Clock(now_l * 1000));
        if (frame_l % 30 == 0 || frame_l == count_l - 1)
        {
            frame_r.readings.push_back(Checks(static_cast<std::uint32_t>(frame_l), 77));
        }
        frames_l.push_back(frame_r);
    }
    return frames_l;
}

// A recording's records as laid out: where each's payload begins and where it ends, its kind
// and the frames up to its end.
struct Laid
{
    std::uint64_t payload;
    std::uint64_t end;
    RunRecord::Kind kind;
    std::uint64_t frames;
};

inline std::vector<Laid> Records(const std::vector<std::uint8_t>& bytes_p)
{
    std::vector<Laid> laid_l;
    std::size_t at_l = RunRecord::prefixSize_c;
    std::uint64_t frames_l = 0;
    while (at_l < bytes_p.size())
    {
        RunRecord::Kind kind_l = static_cast<RunRecord::Kind>(bytes_p[at_l++]);
        std::size_t length_l = 0;
        for (int shift_l = 0; shift_l == 0 || (bytes_p[at_l - 1] & 0x80) != 0; shift_l += 7)
        {
            length_l |= std::size_t(bytes_p[at_l++] & 0x7F) << shift_l;
        }
        std::size_t payload_l = at_l;
        frames_l += kind_l == RunRecord::Kind::Frame          ? 1
                    : kind_l == RunRecord::Kind::Run          ? bytes_p[at_l]
                    : kind_l == RunRecord::Kind::RunThenFrame ? bytes_p[at_l] + 1
                                                              : 0;
        at_l += length_l + 4;
        laid_l.push_back(Laid{payload_l, at_l, kind_l, frames_l});
    }
    return laid_l;
}

inline RunRecord::Header HeaderOf()
{
    RunRecord::Header header_l;
    header_l.buildId = {0x00, 0xBA, 0x5E, 0xFF, 0x10};
    header_l.seed = 0x0123456789ABCDEFull;
    header_l.startTick = 0xFFFFE000u;
    return header_l;
}

class RunRecordTest : public FreshDirectory
{
protected:
    // The run written to run.orv, and the file's size after each frame.
    std::vector<std::uint64_t> Record(bool finish_p)
    {
        RunRecordWriter writer_l;
        std::string error_l;
        EXPECT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
        std::vector<std::uint64_t> sizes_l;
        for (const Frame& frame_l : written_m)
        {
            Feed(writer_l, frame_l);
            sizes_l.push_back(SizeOf(file_m));
        }
        EXPECT_EQ(writer_l.Frames(), written_m.size());
        if (finish_p)
        {
            EXPECT_TRUE(writer_l.Finish()) << writer_l.Error();
        }
        return sizes_l;
    }

    const std::string file_m = "run.orv";
    std::vector<Frame> written_m = VariedRun();
};

} // namespace RunRecordRuns

#endif
