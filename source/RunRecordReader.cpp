#include "RunRecordReader.h"

#include "Crc32.h"
#include "RegularFile.h"
#include "RunRecordCursor.h"

#include <cstring>
#include <new>

namespace
{
// The file as its size said when opened: a recording still being written is read to there.
bool ReadRegularFile(const std::string& file_p, std::vector<std::uint8_t>& bytes_p,
                     std::string& error_p)
{
    RegularFile file_l(file_p);
    if (!file_l.Check("the recording", error_p))
    {
        return false;
    }
    try
    {
        bytes_p.resize(static_cast<std::size_t>(file_l.Size()));
    }
    catch (const std::bad_alloc&)
    {
        error_p = "the recording's " + std::to_string(file_l.Size()) + " bytes cannot be held";
        return false;
    }
    bytes_p.resize(file_l.ReadUpTo(bytes_p.data(), bytes_p.size()));
    return true;
}

std::uint64_t LittleEndian(const std::uint8_t* at_p, int size_p)
{
    std::uint64_t value_l = 0;
    for (int index_l = 0; index_l < size_p; ++index_l)
    {
        value_l |= std::uint64_t(at_p[index_l]) << (8 * index_l);
    }
    return value_l;
}
} // namespace

bool RunRecordReader::Open(const std::string& file_p, std::string& error_p)
{
    std::vector<std::uint8_t> bytes_l;
    std::string reason_l;
    if (!ReadRegularFile(file_p, bytes_l, reason_l) || !Take(std::move(bytes_l), reason_l))
    {
        error_p = file_p + ": " + reason_l;
        return false;
    }
    return true;
}

bool RunRecordReader::Take(std::vector<std::uint8_t> bytes_p, std::string& error_p)
{
    *this = RunRecordReader();
    bytes_m = std::move(bytes_p);
    if (!TakeHeader(error_p))
    {
        bytes_m.clear();
        end_m.text = error_p;
        return false;
    }
    return true;
}

bool RunRecordReader::TakeHeader(std::string& error_p)
{
    std::size_t prefix_l = bytes_m.size() < 8 ? bytes_m.size() : 8;
    if (bytes_m.empty())
    {
        error_p = "the recording is empty";
        return false;
    }
    if (std::memcmp(bytes_m.data(), RunRecord::magic_c, prefix_l) != 0)
    {
        error_p = "this is not a run's recording: its magic is wrong";
        return false;
    }
    if (bytes_m.size() < RunRecord::prefixSize_c)
    {
        error_p = "the recording's header is cut short";
        return false;
    }
    std::uint64_t version_l = LittleEndian(bytes_m.data() + 8, 4);
    if (version_l != RunRecord::version_c)
    {
        error_p = "the recording is of format version " + std::to_string(version_l) +
                  "; this build reads version " + std::to_string(RunRecord::version_c);
        return false;
    }
    Record record_l{};
    Framing framing_l = Frame(RunRecord::prefixSize_c, record_l);
    if (framing_l != Framing::Whole)
    {
        error_p = framing_l == Framing::Cut ? "the recording's header is cut short"
                                            : "the recording's header is damaged: its checksum "
                                              "does not match";
        return false;
    }
    RunRecordCursor cursor_l(record_l.payload, record_l.length);
    std::uint64_t tick_l = 0, idLength_l = 0;
    bool read_l = record_l.kind == RunRecord::Kind::Header && cursor_l.Fixed(header_m.seed, 8) &&
                  cursor_l.Varint(tick_l) && tick_l <= 0xFFFFFFFFu && cursor_l.Varint(idLength_l) &&
                  idLength_l == cursor_l.Left();
    if (!read_l)
    {
        error_p = "the recording does not begin with a header this build reads";
        return false;
    }
    header_m.startTick = static_cast<DWORD>(tick_l);
    header_m.buildId.assign(cursor_l.At(), cursor_l.At() + idLength_l);
    state_m.tick = header_m.startTick;
    at_m = RunRecord::prefixSize_c + record_l.size;
    return true;
}

// The record at at_p, its length checked against what is left before anything is taken.
RunRecordReader::Framing RunRecordReader::Frame(std::size_t at_p, Record& record_p) const
{
    RunRecordCursor cursor_l(bytes_m.data() + at_p, bytes_m.size() - at_p);
    std::uint8_t kind_l = 0;
    std::uint64_t length_l = 0;
    if (!cursor_l.Byte(kind_l))
    {
        return Framing::Cut;
    }
    const std::uint8_t* lengthAt_l = cursor_l.At();
    if (!cursor_l.Varint(length_l))
    {
        // Ten bytes or more of a length is no record's: only a short one is a cut.
        return cursor_l.Left() == 0 && cursor_l.At() - lengthAt_l < 10 ? Framing::Cut
                                                                       : Framing::BadLength;
    }
    if (length_l > cursor_l.Left() || cursor_l.Left() - length_l < 4)
    {
        return Framing::Cut;
    }
    std::size_t headed_l = static_cast<std::size_t>(cursor_l.At() - (bytes_m.data() + at_p));
    std::size_t checked_l = headed_l + static_cast<std::size_t>(length_l);
    const std::uint8_t* start_l = bytes_m.data() + at_p;
    if (Crc32::Of(start_l, checked_l) != LittleEndian(start_l + checked_l, 4))
    {
        return Framing::Checksum;
    }
    record_p = Record{static_cast<RunRecord::Kind>(kind_l), cursor_l.At(),
                      static_cast<std::size_t>(length_l), checked_l + 4};
    return Framing::Whole;
}

bool RunRecordReader::NextFrame(RunRecord::Frame& frame_p)
{
    while (end_m.why == RunRecord::End::Why::NotYet && !bytes_m.empty())
    {
        if (runDone_m < runCount_m)
        {
            return Repeat(frame_p);
        }
        if (foldedPending_m)
        {
            foldedPending_m = false;
            at_m += TakeFrame(folded_m, frame_p) ? folded_m.size : 0;
            return end_m.why == RunRecord::End::Why::NotYet;
        }
        bool frameTaken_l = false;
        if (!TakeRecord(frame_p, frameTaken_l))
        {
            return false;
        }
        if (frameTaken_l)
        {
            return true;
        }
    }
    return false;
}

bool RunRecordReader::Repeat(RunRecord::Frame& frame_p)
{
    std::uint8_t bits_l = bytes_m[runAt_m + runDone_m / 4];
    const std::vector<std::uint8_t>& shape_l =
        shapes_m.Shape((bits_l >> (2 * (runDone_m % 4))) & 3);
    std::string why_l;
    if (!RunRecordCoding::DecodeReadings(shape_l.data(), shape_l.size(), true, state_m,
                                         frame_p.readings, why_l))
    {
        Ends(RunRecord::End::Why::Malformed, "a run that cannot repeat its frame: " + why_l);
        return false;
    }
    ++runDone_m;
    frame_p.number = frames_m++;
    return true;
}

bool RunRecordReader::TakeFrame(const Record& record_p, RunRecord::Frame& frame_p)
{
    std::string why_l;
    if (!RunRecordCoding::DecodeReadings(record_p.payload, record_p.length, false, state_m,
                                         frame_p.readings, why_l, &quiet_m))
    {
        Ends(RunRecord::End::Why::Malformed, why_l);
        return false;
    }
    shapes_m.Enter(quiet_m);
    frame_p.number = frames_m++;
    return true;
}

// A run's count and shape bits, at the start of the record's payload, all checked before any
// of its frames is made; taken_p says how many bytes they are.
bool RunRecordReader::TakeRun(const Record& record_p, std::size_t& taken_p)
{
    std::size_t count_l = record_p.length > 0 ? record_p.payload[0] : 0;
    taken_p = 1 + (count_l + 3) / 4;
    bool sound_l = count_l > 0 && count_l <= RunRecord::runFrames_c && record_p.length >= taken_p &&
                   (record_p.kind == RunRecord::Kind::RunThenFrame || record_p.length == taken_p);
    for (std::size_t frame_l = 0; sound_l && frame_l < taken_p * 4 - 4; ++frame_l)
    {
        std::size_t shape_l = (record_p.payload[1 + frame_l / 4] >> (2 * (frame_l % 4))) & 3;
        sound_l = frame_l < count_l ? shape_l < shapes_m.Held() : shape_l == 0;
    }
    if (!sound_l)
    {
        Ends(RunRecord::End::Why::Malformed,
             "a run of no frames, too many, or of a shape no frame record has given");
        return false;
    }
    runAt_m = static_cast<std::size_t>(record_p.payload + 1 - bytes_m.data());
    runCount_m = count_l;
    runDone_m = 0;
    return true;
}

// One record taken: a frame into frame_p, a run begun, or the end found.
bool RunRecordReader::TakeRecord(RunRecord::Frame& frame_p, bool& frameTaken_p)
{
    using Why = RunRecord::End::Why;
    Record record_l{};
    Framing framing_l = at_m == bytes_m.size() ? Framing::Cut : Frame(at_m, record_l);
    if (framing_l != Framing::Whole)
    {
        Ends(at_m == bytes_m.size()           ? Why::NoEndRecord
             : framing_l == Framing::Cut      ? Why::Cut
             : framing_l == Framing::Checksum ? Why::Checksum
                                              : Why::Malformed,
             framing_l == Framing::BadLength ? "a record's length no record has" : "");
        return false;
    }
    std::size_t runBytes_l = 0;
    switch (record_l.kind)
    {
    case RunRecord::Kind::Frame:
        if (!TakeFrame(record_l, frame_p))
        {
            return false;
        }
        frameTaken_p = true;
        break;
    case RunRecord::Kind::Run:
        if (!TakeRun(record_l, runBytes_l))
        {
            return false;
        }
        break;
    case RunRecord::Kind::RunThenFrame:
        // The record is passed when its frame is taken, after the run's.
        if (!TakeRun(record_l, runBytes_l))
        {
            return false;
        }
        folded_m = Record{RunRecord::Kind::Frame, record_l.payload + runBytes_l,
                          record_l.length - runBytes_l, record_l.size};
        foldedPending_m = true;
        return true;
    case RunRecord::Kind::End:
        return TakeEnd(record_l);
    case RunRecord::Kind::Header:
        Ends(Why::Malformed, "a second header");
        return false;
    default:
        Ends(Why::UnknownKind, std::to_string(static_cast<int>(record_l.kind)));
        return false;
    }
    at_m += record_l.size;
    return true;
}

bool RunRecordReader::TakeEnd(const Record& record_p)
{
    using Why = RunRecord::End::Why;
    if (record_p.length != RunRecord::endPayloadSize_c || record_p.payload[0] > 2)
    {
        Ends(Why::Malformed, "an end record this build does not read");
        return false;
    }
    std::uint64_t frames_l = LittleEndian(record_p.payload + 5, 8);
    // A signal that came while a frame's record was being written finds the frames before
    // it: the file may hold that one more.
    bool signalled_l = record_p.payload[0] == 1;
    if (frames_l != frames_m && !(signalled_l && frames_l + 1 == frames_m))
    {
        Ends(Why::Malformed, "its end record counts " + std::to_string(frames_l) +
                                 " frames where it holds " + std::to_string(frames_m));
        return false;
    }
    std::uint64_t value_l = LittleEndian(record_p.payload + 1, 4);
    end_m.stateChecked = record_p.payload[0] == 2;
    end_m.stateChecksum = end_m.stateChecked ? static_cast<std::uint32_t>(value_l) : 0;
    end_m.signal = signalled_l ? static_cast<int>(static_cast<std::int32_t>(value_l)) : 0;
    // The frame the signal came in is held as far as it went: the recording ends there.
    end_m.inProgress = frames_l + 1 == frames_m;
    frames_m -= end_m.inProgress ? 1 : 0;
    Ends(signalled_l ? Why::Signal : Why::Normal, "");
    frames_m += end_m.inProgress ? 1 : 0;
    return false;
}

void RunRecordReader::Ends(RunRecord::End::Why why_p, const std::string& reason_p)
{
    using Why = RunRecord::End::Why;
    end_m.why = why_p;
    end_m.frame = frames_m;
    end_m.offset = at_m;
    std::string at_l = " at byte " + std::to_string(at_m);
    std::string text_l =
        why_p == Why::Normal        ? "the run ended normally"
        : why_p == Why::Signal      ? "ended by signal " + std::to_string(end_m.signal)
        : why_p == Why::NoEndRecord ? "it stops after a whole record, with no end record (the "
                                      "run was killed, or is still being recorded)"
        : why_p == Why::Cut         ? "cut inside a record" + at_l
        : why_p == Why::Checksum    ? "a record's checksum does not match" + at_l
        : why_p == Why::UnknownKind ? "a record of unknown kind " + reason_p + at_l
                                    : "a malformed record" + at_l + ": " + reason_p;
    end_m.text = "the recording ends at frame " + std::to_string(frames_m) + ": " + text_l;
}
