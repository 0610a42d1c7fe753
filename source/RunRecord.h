// A run's recording, as a file: an 8-byte magic and a 32-bit format version, then
// self-delimiting records, each a kind byte, its payload's length (LEB128), the payload and a
// CRC-32 (little-endian) of all three before it. The first record is the header; then one
// record a frame, frames counted from 0, or a run record of quiet frames, each repeating one
// of the last few distinct quiet parts of frame records (RunRecordShapes.h), or both in one
// record; last, an end record. A reading's bytes are in RunRecordCoding.h.
#ifndef ORRIVANE_RUNRECORD_H
#define ORRIVANE_RUNRECORD_H

#include "WindowSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace RunRecord
{
const char magic_c[8] = {'O', 'R', 'V', 'R', 'U', 'N', 0x1A, '\n'};
const std::uint32_t version_c = 2;
const std::size_t prefixSize_c = 12;

enum class Kind : std::uint8_t
{
    // Seed (8 bytes), the tick count as recording began (LEB128), the build identifier
    // (LEB128 length, then its bytes).
    Header = 1,
    // The frame's readings, in the order they were taken.
    Frame = 2,
    // Count (1 byte, 1 to runFrames_c) frames, then each frame's shape in 2 bits, four to a
    // byte from the low bits up, the bits past the last frame 0. A frame takes the readings
    // of the shape its bits name again: clocks advanced by the same deltas, the same gamepad
    // states.
    Run = 3,
    // Why (1 byte: 0 normal, 1 a signal, 2 normal with the state's checksum), the signal or the
    // checksum (4 bytes), the frames recorded (8 bytes).
    End = 4,
    // A run record's payload, then a frame's readings: the frame that ends a run, written in
    // the run record's place.
    RunThenFrame = 5,
};

// A record's kind, length and checksum around its payload, at most.
const std::size_t framingSize_c = 1 + 5 + 4;
// A run record is written again whole at every frame it gains: its size stays small.
const std::size_t runFrames_c = 64;
const std::size_t largestRunPayload_c = 1 + runFrames_c / 4;
// The most a frame that ends a run writes in the run record's place: one larger is appended
// after it, so that a write cut short by a kill cannot take the run's frames with it.
const std::size_t largestFoldedPayload_c = 120;
const std::size_t endPayloadSize_c = 1 + 4 + 8;

// The most readings a frame is recorded with: a reader holds no more for a frame, whatever a
// record asks for.
const std::size_t largestFrame_c = 65536;

struct Header
{
    std::vector<std::uint8_t> buildId;
    std::uint64_t seed = 0;
    // The tick count when recording began: the first reading's delta is taken from it.
    DWORD startTick = 0;
};

struct Reading
{
    enum class Kind : std::uint8_t
    {
        TickCount,
        ProgramClock,
        Message,
        Gamepad,
        Checks,
    };
    Kind kind = Kind::TickCount;
    DWORD tickCount = 0;
    std::int64_t programClock = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // A gamepad poll: the slot asked, what XInputGetState returned and the state it gave.
    DWORD slot = 0;
    DWORD result = 0;
    XINPUT_STATE state{};
    // Of the frame shown and of the framework's own state.
    std::uint32_t frameChecksum = 0;
    std::uint32_t stateChecksum = 0;
};

struct Frame
{
    std::uint64_t number = 0;
    std::vector<Reading> readings;
};

struct End
{
    enum class Why : std::uint8_t
    {
        // Still being read; no end met yet.
        NotYet,
        Normal,
        Signal,
        // Whole records, then nothing: killed, or still being recorded.
        NoEndRecord,
        Cut,
        Checksum,
        UnknownKind,
        Malformed,
    };
    Why why = Why::NotYet;
    // The frames read intact: the first frame the recording does not hold, or, ended by a
    // signal, the frame in progress as it came, which it may hold as far as it went.
    std::uint64_t frame = 0;
    // Whether that frame is held as far as it went: its readings up to the signal.
    bool inProgress = false;
    int signal = 0;
    // A normal end may carry the checksum of the framework's state as the run ended.
    bool stateChecked = false;
    std::uint32_t stateChecksum = 0;
    // Where the record that ends the reading begins.
    std::uint64_t offset = 0;
    // "the recording ends at frame 1234: cut inside a record"
    std::string text;
};
} // namespace RunRecord

#endif
