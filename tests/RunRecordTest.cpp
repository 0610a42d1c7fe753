// A run's recording written by RunRecordWriter and read back by RunRecordReader: the
// readings as taken, every frame ended in the file as it stands, cuts and damage found where
// they begin, the end records, and the size of steady play.
#include "FreshDirectory.h"
#include "PlayScript.h"
#include "RunRecordCoding.h"
#include "RunRecordReader.h"
#include "RunRecordWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using RunRecord::Frame;
using RunRecord::Reading;
using Why = RunRecord::End::Why;
using Kind = Reading::Kind;

Reading Tick(DWORD tick_p)
{
    Reading reading_l;
    reading_l.kind = Kind::TickCount;
    reading_l.tickCount = tick_p;
    return reading_l;
}

Reading Clock(std::int64_t clock_p)
{
    Reading reading_l;
    reading_l.kind = Kind::ProgramClock;
    reading_l.programClock = clock_p;
    return reading_l;
}

Reading Message(UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    Reading reading_l;
    reading_l.kind = Kind::Message;
    reading_l.message = message_p;
    reading_l.wParam = wParam_p;
    reading_l.lParam = lParam_p;
    return reading_l;
}

Reading Pad(DWORD slot_p, DWORD result_p, const XINPUT_STATE& state_p)
{
    Reading reading_l;
    reading_l.kind = Kind::Gamepad;
    reading_l.slot = slot_p;
    reading_l.result = result_p;
    reading_l.state = state_p;
    return reading_l;
}

Reading Checks(std::uint32_t frame_p, std::uint32_t state_p)
{
    Reading reading_l;
    reading_l.kind = Kind::Checks;
    reading_l.frameChecksum = frame_p;
    reading_l.stateChecksum = state_p;
    return reading_l;
}

bool Same(const Reading& one_p, const Reading& other_p)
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

void Feed(RunRecordWriter& writer_p, const Frame& frame_p)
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

Played ReadBack(RunRecordReader& reader_p)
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

Played ReadRecording(const std::string& file_p)
{
    RunRecordReader reader_l;
    Played played_l;
    if (!reader_l.Open(file_p, played_l.error))
    {
        return played_l;
    }
    return ReadBack(reader_l);
}

Played ReadBytes(const std::vector<std::uint8_t>& bytes_p)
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
void ExpectPrefix(const std::vector<Frame>& written_p, const Played& played_p)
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

std::vector<std::uint8_t> Bytes(const std::string& file_p)
{
    std::ifstream in_l(file_p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in_l), {});
}

std::uint64_t SizeOf(const std::string& file_p)
{
    struct stat status_l
    {
    };
    return stat(file_p.c_str(), &status_l) == 0 ? static_cast<std::uint64_t>(status_l.st_size) : 0;
}

bool Quiet(int frame_p)
{
    return (frame_p >= 60 && frame_p < 160) || frame_p >= 280;
}

// The controller in slot 0 as it is in a frame: changed now and then, at rest when quiet.
XINPUT_STATE PadAt(int frame_p)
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

void AddInput(Frame& frame_p, int frame_l)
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

// 300 frames: messages, gamepad changes, a disconnect, clock jumps and a clock going back,
// the tick count wrapping, checks every 30 frames and at the last, and quiet stretches,
// one of them the run before the last frame.
std::vector<Frame> VariedRun()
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
        clock_l += frame_l == 210 ? -3 : frame_l == 220 ? (std::int64_t(1) << 40) : 16;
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
std::vector<Frame> JitteryRun()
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

std::vector<Laid> Records(const std::vector<std::uint8_t>& bytes_p)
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

RunRecord::Header HeaderOf()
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

// The varied run, or the jittery one.
class RunRecordRunTest : public RunRecordTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        RunRecordTest::SetUp();
        written_m = GetParam() ? JitteryRun() : VariedRun();
    }
};

INSTANTIATE_TEST_SUITE_P(Runs, RunRecordRunTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info_p) {
                             return std::string(info_p.param ? "Jittery" : "Varied");
                         });

TEST_P(RunRecordRunTest, RunReadsBackAsWritten)
{
    {
        // Readings taken before the recording opens are not its first frame's.
        RunRecordWriter writer_l;
        writer_l.TickCount(12345);
        writer_l.Message(WM_KEYDOWN, 'B', 0);
        std::string error_l;
        ASSERT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
        for (const Frame& frame_l : written_m)
        {
            Feed(writer_l, frame_l);
        }
        ASSERT_TRUE(writer_l.Finish()) << writer_l.Error();
    }
    RunRecordReader reader_l;
    std::string error_l;
    ASSERT_TRUE(reader_l.Open(file_m, error_l)) << error_l;
    EXPECT_EQ(reader_l.Header().buildId, HeaderOf().buildId);
    EXPECT_EQ(reader_l.Header().seed, HeaderOf().seed);
    EXPECT_EQ(reader_l.Header().startTick, HeaderOf().startTick);
    Played played_l = ReadBack(reader_l);
    ASSERT_EQ(played_l.frames.size(), written_m.size());
    ExpectPrefix(written_m, played_l);
    EXPECT_EQ(played_l.end.why, Why::Normal);
    EXPECT_EQ(played_l.end.text, "the recording ends at frame " + std::to_string(written_m.size()) +
                                     ": the run ended normally");
}

// A kill loses only the frame in progress: the file as it stands after each frame holds every
// frame ended, and a quiet stretch grows it by 2 bits a frame in one run record.
TEST_P(RunRecordRunTest, EveryFrameEndedIsInTheFileAsItStandsAndRunsGrowItByTwoBitsAFrame)
{
    RunRecordWriter writer_l;
    std::string error_l;
    ASSERT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
    std::vector<std::uint64_t> sizes_l;
    for (std::size_t index_l = 0; index_l < written_m.size(); ++index_l)
    {
        Feed(writer_l, written_m[index_l]);
        sizes_l.push_back(SizeOf(file_m));
        Played played_l = ReadRecording(file_m);
        ASSERT_EQ(played_l.frames.size(), index_l + 1) << played_l.error << played_l.end.text;
        ExpectPrefix(written_m, played_l);
        ASSERT_EQ(played_l.end.why, Why::NoEndRecord) << played_l.end.text;
    }
    if (GetParam())
    {
        // Most quiet frames are in runs, and the runs name all four shapes.
        std::vector<std::uint8_t> bytes_l = Bytes(file_m);
        std::uint64_t inRuns_l = 0;
        unsigned named_l = 0;
        for (const Laid& laid_l : Records(bytes_l))
        {
            bool run_l =
                laid_l.kind == RunRecord::Kind::Run || laid_l.kind == RunRecord::Kind::RunThenFrame;
            std::uint64_t count_l = run_l ? bytes_l[laid_l.payload] : 0;
            inRuns_l += count_l;
            for (std::uint64_t frame_l = 0; frame_l < count_l; ++frame_l)
            {
                std::uint8_t bits_l = bytes_l[laid_l.payload + 1 + frame_l / 4];
                named_l |= 1u << ((bits_l >> (2 * (frame_l % 4))) & 3);
            }
        }
        EXPECT_GT(inRuns_l, 200u);
        EXPECT_EQ(named_l, 0x0Fu);
        // Frame 200 is too large to write in the place of the run before it: it follows it.
        std::vector<Laid> laid_l = Records(bytes_l);
        auto large_l = std::find_if(laid_l.begin(), laid_l.end(),
                                    [](const Laid& record_p) { return record_p.frames == 201; });
        ASSERT_NE(large_l, laid_l.end());
        EXPECT_EQ(large_l->kind, RunRecord::Kind::Frame);
        EXPECT_GT(large_l->end - large_l->payload, RunRecord::largestFoldedPayload_c + 4);
        EXPECT_EQ((large_l - 1)->kind, RunRecord::Kind::Run);
        return;
    }
    // Frame 60 carries checks; 61 to 89 are quiet, of the shape of 59's record, and make one
    // run record (kind, length, count, the shapes' bytes, checksum) that gains a byte every
    // fourth frame; 90 carries checks, and takes the run into its record in the run's place:
    // the 6 bytes of the run's framing are not written again.
    for (std::size_t index_l = 61; index_l < 90; ++index_l)
    {
        EXPECT_EQ(sizes_l[index_l] - sizes_l[60], 7 + (index_l - 60 + 3) / 4) << index_l;
    }
    std::vector<Laid> laid_l = Records(Bytes(file_m));
    auto folded_l = std::find_if(laid_l.begin(), laid_l.end(),
                                 [&](const Laid& record_p) { return record_p.frames == 91; });
    ASSERT_NE(folded_l, laid_l.end());
    EXPECT_EQ(folded_l->kind, RunRecord::Kind::RunThenFrame);
    EXPECT_EQ(folded_l->end, sizes_l[90]);
    EXPECT_EQ(folded_l->payload, sizes_l[60] + 2);
}

TEST_P(RunRecordRunTest, CutAtEveryByteOfTheLastThreeRecordsReplaysTheIntactPrefix)
{
    Record(true);
    std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    // The last three records: the last frame, in the place of the run before it, the end, and
    // the record before them.
    std::vector<Laid> laid_l = Records(bytes_l);
    ASSERT_GE(laid_l.size(), 4u);
    ASSERT_EQ(laid_l.back().end, bytes_l.size());
    ASSERT_EQ(laid_l[laid_l.size() - 2].kind, RunRecord::Kind::RunThenFrame);
    ASSERT_EQ(laid_l.back().frames, written_m.size());
    for (std::uint64_t cut_l = laid_l[laid_l.size() - 4].end; cut_l < bytes_l.size(); ++cut_l)
    {
        SCOPED_TRACE("cut at byte " + std::to_string(cut_l));
        std::vector<std::uint8_t> kept_l(bytes_l.begin(), bytes_l.begin() + cut_l);
        Played played_l = ReadBytes(kept_l);
        ASSERT_TRUE(played_l.opened) << played_l.error;
        std::uint64_t intact_l = 0;
        bool boundary_l = false;
        for (const Laid& record_l : laid_l)
        {
            intact_l = record_l.end <= cut_l ? record_l.frames : intact_l;
            boundary_l = boundary_l || record_l.end == cut_l;
        }
        ASSERT_EQ(played_l.frames.size(), intact_l);
        ExpectPrefix(written_m, played_l);
        EXPECT_EQ(played_l.end.why, boundary_l ? Why::NoEndRecord : Why::Cut);
        std::string prefix_l = "the recording ends at frame " + std::to_string(intact_l) + ": ";
        EXPECT_EQ(played_l.end.text.rfind(prefix_l, 0), 0u) << played_l.end.text;
        if (!boundary_l)
        {
            EXPECT_NE(played_l.end.text.find("cut inside a record"), std::string::npos);
        }
    }
}

// Any byte changed is found: the header refused, or the reading ends at the damaged record
// with the frames before it, never all of them with a normal end.
TEST_P(RunRecordRunTest, EveryDamagedByteIsFoundAndNothingPastItIsUsed)
{
    Record(true);
    std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    for (std::uint8_t flip_l : {std::uint8_t(0x01), std::uint8_t(0x80), std::uint8_t(0xFF)})
    {
        for (std::size_t at_l = 0; at_l < bytes_l.size(); ++at_l)
        {
            SCOPED_TRACE("byte " + std::to_string(at_l) + " ^ " + std::to_string(flip_l));
            std::vector<std::uint8_t> damaged_l = bytes_l;
            damaged_l[at_l] ^= flip_l;
            Played played_l = ReadBytes(damaged_l);
            if (!played_l.opened)
            {
                EXPECT_FALSE(played_l.error.empty());
                continue;
            }
            ExpectPrefix(written_m, played_l);
            ASSERT_NE(played_l.end.why, Why::Normal);
            ASSERT_LE(played_l.end.offset, at_l);
        }
    }
}

TEST_F(RunRecordTest, UnknownRecordKindEndsTheReadingWithTheFramesBeforeIt)
{
    Record(false);
    std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    std::size_t at_l = bytes_l.size();
    const std::uint8_t payload_l[] = {1, 2, 3};
    RunRecordCoding::PutRecord(bytes_l, static_cast<RunRecord::Kind>(9), payload_l, 3);
    Played played_l = ReadBytes(bytes_l);
    EXPECT_EQ(played_l.frames.size(), written_m.size());
    EXPECT_EQ(played_l.end.why, Why::UnknownKind);
    EXPECT_EQ(played_l.end.text, "the recording ends at frame 300: a record of unknown kind 9 at "
                                 "byte " +
                                     std::to_string(at_l));
}

TEST_F(RunRecordTest, SignalEndRecordNamesTheSignalAndNothingIsWrittenAfterIt)
{
    RunRecordWriter writer_l;
    std::string error_l;
    ASSERT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
    // Frame 70 is inside the first quiet run (61 on): its run record is the last before the
    // end.
    std::uint64_t runAt_l = 0;
    for (std::size_t index_l = 0; index_l < 71; ++index_l)
    {
        Feed(writer_l, written_m[index_l]);
        runAt_l = index_l == 60 ? SizeOf(file_m) : runAt_l;
    }
    writer_l.EndBySignal(11);
    writer_l.EndBySignal(6);
    std::uint64_t size_l = SizeOf(file_m);
    EXPECT_FALSE(writer_l.EndFrame());
    EXPECT_FALSE(writer_l.Finish());
    EXPECT_EQ(SizeOf(file_m), size_l);
    Played played_l = ReadRecording(file_m);
    ExpectPrefix(written_m, played_l);
    EXPECT_EQ(played_l.frames.size(), 71u);
    EXPECT_EQ(played_l.end.why, Why::Signal);
    EXPECT_EQ(played_l.end.signal, 11);
    EXPECT_EQ(played_l.end.text, "the recording ends at frame 71: ended by signal 11");
    // A signal between the run's rewrite and the writer's note of it: the file holds one frame
    // more than the end record counts, and that frame was whole. Two more cannot be.
    std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    ASSERT_EQ(bytes_l[runAt_l], static_cast<std::uint8_t>(RunRecord::Kind::Run));
    ASSERT_EQ(bytes_l[runAt_l + 1], 4u);
    ASSERT_EQ(bytes_l[runAt_l + 2], 10u);
    for (std::uint8_t count_l : {std::uint8_t(11), std::uint8_t(12)})
    {
        // The run's frames 11 and 12 of the shape of its 10th: its count and shape bits.
        std::uint8_t payload_l[4];
        std::copy(bytes_l.begin() + static_cast<std::ptrdiff_t>(runAt_l + 2),
                  bytes_l.begin() + static_cast<std::ptrdiff_t>(runAt_l + 6), payload_l);
        int shape_l = (payload_l[3] >> 2) & 3;
        payload_l[0] = count_l;
        payload_l[3] = static_cast<std::uint8_t>(payload_l[3] | shape_l << 4 | shape_l << 6);
        payload_l[3] &= static_cast<std::uint8_t>(count_l == 11 ? 0x3F : 0xFF);
        std::vector<std::uint8_t> run_l;
        RunRecordCoding::PutRecord(run_l, RunRecord::Kind::Run, payload_l, 4);
        std::vector<std::uint8_t> raced_l = bytes_l;
        std::copy(run_l.begin(), run_l.end(),
                  raced_l.begin() + static_cast<std::ptrdiff_t>(runAt_l));
        Played raced_r = ReadBytes(raced_l);
        ExpectPrefix(written_m, raced_r);
        EXPECT_EQ(raced_r.frames.size(), count_l == 11 ? 72u : 73u);
        EXPECT_EQ(raced_r.end.why, count_l == 11 ? Why::Signal : Why::Malformed)
            << raced_r.end.text;
    }
}

RunRecordWriter* dying_s = nullptr;

void EndRecording(int signal_p)
{
    dying_s->EndBySignal(signal_p);
    signal(signal_p, SIG_DFL);
    raise(signal_p);
}

// A child records 137 frames, the last 16 a run in progress, and dies by the signal: from a
// handler that appends the end record and lets the signal take its course, or by SIGKILL.
class RunRecordSignalTest : public RunRecordTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(RunRecordSignalTest, ChildThatDiesLeavesEveryFrameItEnded)
{
    int signal_l = GetParam();
    pid_t child_l = fork();
    ASSERT_GE(child_l, 0);
    if (child_l == 0)
    {
        RunRecordWriter writer_l;
        std::string error_l;
        if (!writer_l.Open(file_m, HeaderOf(), error_l))
        {
            _exit(3);
        }
        for (std::size_t index_l = 0; index_l < 137; ++index_l)
        {
            Feed(writer_l, written_m[index_l]);
        }
        dying_s = &writer_l;
        if (signal_l != SIGKILL)
        {
            signal(signal_l, EndRecording);
        }
        raise(signal_l);
        _exit(4);
    }
    int status_l = 0;
    ASSERT_EQ(waitpid(child_l, &status_l, 0), child_l);
    ASSERT_TRUE(WIFSIGNALED(status_l)) << "exit status " << WEXITSTATUS(status_l);
    EXPECT_EQ(WTERMSIG(status_l), signal_l);
    Played played_l = ReadRecording(file_m);
    ASSERT_EQ(played_l.frames.size(), 137u) << played_l.error << played_l.end.text;
    ExpectPrefix(written_m, played_l);
    if (signal_l == SIGKILL)
    {
        EXPECT_EQ(played_l.end.why, Why::NoEndRecord);
    }
    else
    {
        EXPECT_EQ(played_l.end.text,
                  "the recording ends at frame 137: ended by signal " + std::to_string(signal_l));
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, RunRecordSignalTest, ::testing::Values(SIGKILL, SIGFPE, SIGABRT));

// A frame of as many readings as a frame is recorded with is read back; one more stops the
// recording, the frames before it kept, and a reader holds no more for a frame either.
TEST_F(RunRecordTest, FrameOfMoreReadingsThanTheLargestStopsTheRecording)
{
    RunRecordWriter writer_l;
    std::string error_l;
    ASSERT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
    for (std::size_t extra_l = 0; extra_l < 2; ++extra_l)
    {
        for (std::size_t reading_l = 0; reading_l + 1 < RunRecord::largestFrame_c + extra_l;
             ++reading_l)
        {
            writer_l.Message(WM_MOUSEMOVE, 0, static_cast<LPARAM>(reading_l));
        }
        writer_l.Checks(1, 2);
        EXPECT_EQ(writer_l.EndFrame(), extra_l == 0);
    }
    EXPECT_NE(writer_l.Error().find("frame 1 took 65537 readings"), std::string::npos)
        << writer_l.Error();
    Played played_l = ReadRecording(file_m);
    ASSERT_EQ(played_l.frames.size(), 1u) << played_l.error;
    EXPECT_EQ(played_l.frames[0].readings.size(), RunRecord::largestFrame_c);
    EXPECT_EQ(played_l.end.why, Why::NoEndRecord);
    // The same frame with one message more, as a damaged or made file could hold it.
    std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    std::vector<std::uint8_t> payload_l;
    for (std::size_t reading_l = 0; reading_l <= RunRecord::largestFrame_c; ++reading_l)
    {
        RunRecordCoding::PutMessage(payload_l, WM_MOUSEMOVE, 0, 0);
    }
    RunRecordCoding::PutRecord(bytes_l, RunRecord::Kind::Frame, payload_l.data(), payload_l.size());
    played_l = ReadBytes(bytes_l);
    EXPECT_EQ(played_l.frames.size(), 1u);
    EXPECT_NE(played_l.end.text.find("a frame of more readings than a frame is recorded with"),
              std::string::npos)
        << played_l.end.text;
}

std::uint32_t Next(std::uint32_t& noise_p)
{
    noise_p ^= noise_p << 13;
    noise_p ^= noise_p >> 17;
    noise_p ^= noise_p << 5;
    return noise_p;
}

// A few random edits: bytes changed, put in, taken out, repeated, or the end cut off.
std::vector<std::uint8_t> Mutated(const std::vector<std::uint8_t>& bytes_p, std::uint32_t& noise_p)
{
    std::vector<std::uint8_t> bytes_l = bytes_p;
    int edits_l = 1 + static_cast<int>(Next(noise_p) % 8);
    for (int edit_l = 0; edit_l < edits_l && !bytes_l.empty(); ++edit_l)
    {
        std::size_t at_l = Next(noise_p) % bytes_l.size();
        std::size_t span_l = std::min<std::size_t>(1 + Next(noise_p) % 16, bytes_l.size() - at_l);
        auto where_l = bytes_l.begin() + static_cast<std::ptrdiff_t>(at_l);
        switch (Next(noise_p) % 6)
        {
        case 0:
            bytes_l[at_l] ^= static_cast<std::uint8_t>(1u << (Next(noise_p) % 8));
            break;
        case 1:
            bytes_l[at_l] = static_cast<std::uint8_t>(Next(noise_p));
            break;
        case 2:
            bytes_l.insert(where_l, static_cast<std::uint8_t>(Next(noise_p)));
            break;
        case 3:
            bytes_l.erase(where_l, where_l + static_cast<std::ptrdiff_t>(span_l));
            break;
        case 4:
        {
            std::vector<std::uint8_t> chunk_l(where_l,
                                              where_l + static_cast<std::ptrdiff_t>(span_l));
            bytes_l.insert(bytes_l.begin() +
                               static_cast<std::ptrdiff_t>(Next(noise_p) % bytes_l.size()),
                           chunk_l.begin(), chunk_l.end());
            break;
        }
        default:
            bytes_l.resize(at_l);
            break;
        }
    }
    return bytes_l;
}

// 2,000 damaged copies: each refused with a reason or read to an end that says where, its
// frames numbered in order. The sanitized build runs it under ASan, UBSan and LSan.
TEST_F(RunRecordTest, MutatedRecordingsAreReadToANamedEndOrRefused)
{
    Record(true);
    const std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    std::uint32_t noise_l = 0x9E3779B9u;
    int read_l = 0, damaged_l = 0;
    for (int copy_l = 0; copy_l < 2000; ++copy_l)
    {
        SCOPED_TRACE("copy " + std::to_string(copy_l));
        RunRecordReader reader_l;
        std::string error_l;
        if (!reader_l.Take(Mutated(bytes_l, noise_l), error_l))
        {
            ASSERT_FALSE(error_l.empty());
            continue;
        }
        Frame frame_l;
        std::uint64_t frames_l = 0;
        // A changed run count may ask for billions: a few more than written is enough.
        while (frames_l < 100000 && reader_l.NextFrame(frame_l))
        {
            ASSERT_EQ(frame_l.number, frames_l++);
        }
        if (frames_l < 100000)
        {
            ASSERT_NE(reader_l.End().why, Why::NotYet);
            std::string prefix_l = "the recording ends at frame " + std::to_string(frames_l);
            ASSERT_EQ(reader_l.End().text.rfind(prefix_l, 0), 0u) << reader_l.End().text;
        }
        ++read_l;
        damaged_l += reader_l.End().why != Why::Normal;
    }
    // Most edits fall past the header, a hundredth of the file: those copies are read, and
    // found damaged.
    EXPECT_GT(read_l, 1700);
    EXPECT_GT(damaged_l, 1700);
}

// What the writer will not make and the reader will not read, each with its reason.
TEST_F(RunRecordTest, FilesThatAreNoRecordingAreRefusedWithTheirReason)
{
    ASSERT_EQ(mkdir("folder", 0755), 0);
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    ASSERT_EQ(symlink("elsewhere", "link"), 0);
    RunRecordWriter writer_l;
    std::string error_l;
    for (const char* file_l : {"folder", "fifo", "link"})
    {
        EXPECT_FALSE(writer_l.Open(file_l, HeaderOf(), error_l)) << file_l;
        EXPECT_NE(error_l.find(file_l), std::string::npos) << error_l;
    }
    EXPECT_FALSE(std::ifstream("elsewhere").good());
    Record(true);
    std::vector<std::uint8_t> good_l = Bytes(file_m);
    std::vector<std::uint8_t> version_l = good_l;
    version_l[8] = 1;
    std::vector<std::uint8_t> magic_l = good_l;
    magic_l[3] = 'X';
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases_l[] = {
        {{}, "the recording is empty"},
        {magic_l, "this is not a run's recording: its magic is wrong"},
        {version_l, "the recording is of format version 1; this build reads version 2"},
        {std::vector<std::uint8_t>(good_l.begin(), good_l.begin() + 20),
         "the recording's header is cut short"},
    };
    for (const Case& case_l : cases_l)
    {
        Played played_l = ReadBytes(case_l.bytes);
        EXPECT_FALSE(played_l.opened);
        EXPECT_EQ(played_l.error, case_l.reason);
    }
    for (const char* file_l : {"folder", "fifo"})
    {
        Played played_l = ReadRecording(file_l);
        EXPECT_FALSE(played_l.opened);
        EXPECT_EQ(played_l.error,
                  std::string(file_l) + ": the recording is " +
                      (file_l[0] == 'f' && file_l[1] == 'o' ? "a folder" : "a FIFO") +
                      ", not a file");
    }
}

// An hour of play, a deterministic count of bytes: under 5 MB at 60 frames a second, and
// under that at 1,000 too, its clocks steady or jittered (0 or 1 ms late at random, so its
// quiet frames take a few shapes), jitter costing it almost nothing.
TEST_F(RunRecordTest, AnHourOfPlayIsUnderFiveMegabytesUnthrottledAndJitteredToo)
{
    struct Case
    {
        int rate;
        bool jitter;
    };
    const Case cases_l[] = {{60, false}, {60, true}, {1000, false}, {1000, true}};
    std::uint64_t hourly_l[4] = {};
    for (int index_l = 0; index_l < 4; ++index_l)
    {
        RunRecordWriter writer_l;
        std::string error_l;
        ASSERT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
        // Ten minutes at 1,000 frames a second, times six: each minute is coded alike.
        int seconds_l = cases_l[index_l].rate == 60 ? 3600 : 600;
        std::uint64_t frames_l = std::uint64_t(cases_l[index_l].rate) * seconds_l;
        PlayScript play_l(cases_l[index_l].rate, cases_l[index_l].jitter);
        for (std::uint64_t frame_l = 0; frame_l < frames_l; ++frame_l)
        {
            play_l.Frame(writer_l, frame_l + 1 == frames_l);
        }
        ASSERT_TRUE(writer_l.Finish()) << writer_l.Error();
        hourly_l[index_l] = SizeOf(file_m) * (3600 / seconds_l);
        Played played_l = ReadRecording(file_m);
        EXPECT_EQ(played_l.frames.size(), frames_l);
        EXPECT_EQ(played_l.end.why, Why::Normal);
    }
    const std::uint64_t fiveMegabytes_l = 5000000;
    for (std::uint64_t hourly_r : hourly_l)
    {
        EXPECT_LT(hourly_r, fiveMegabytes_l);
    }
    EXPECT_LT(hourly_l[1], hourly_l[0] + hourly_l[0] / 20);
    EXPECT_LT(hourly_l[3], hourly_l[2] + hourly_l[2] / 20);
    std::printf(
        "an hour of play: %llu bytes at 60 frames/s (%llu jittered), %llu at 1,000 "
        "(%llu jittered)\n",
        static_cast<unsigned long long>(hourly_l[0]), static_cast<unsigned long long>(hourly_l[1]),
        static_cast<unsigned long long>(hourly_l[2]), static_cast<unsigned long long>(hourly_l[3]));
}
} // namespace
