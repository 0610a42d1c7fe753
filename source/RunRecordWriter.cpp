#include "RunRecordWriter.h"

#include "Crc32.h"
#include "RunRecordFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
// Enough for a frame of a few dozen readings before the first grows it.
const std::size_t warmSize_c = 512;
const std::size_t endRecordSize_c = 1 + 1 + RunRecord::endPayloadSize_c + 4;
const std::size_t largestBuildId_c = 4096;

// Only what a signal handler may do: arithmetic on the caller's buffer.
void PutLittleEndian(std::uint8_t* at_p, std::uint64_t value_p, int size_p)
{
    for (int index_l = 0; index_l < size_p; ++index_l)
    {
        at_p[index_l] = static_cast<std::uint8_t>(value_p >> (8 * index_l));
    }
}

void MakeEndRecord(std::uint8_t (&record_p)[endRecordSize_c], std::uint8_t why_p, int signal_p,
                   std::uint64_t frames_p)
{
    record_p[0] = static_cast<std::uint8_t>(RunRecord::Kind::End);
    record_p[1] = static_cast<std::uint8_t>(RunRecord::endPayloadSize_c);
    record_p[2] = why_p;
    PutLittleEndian(record_p + 3, static_cast<std::uint32_t>(signal_p), 4);
    PutLittleEndian(record_p + 7, frames_p, 8);
    PutLittleEndian(record_p + 15, Crc32::Of(record_p, 15), 4);
}
} // namespace

RunRecordWriter::RunRecordWriter() : shapes_m(warmSize_c)
{
    payload_m.reserve(warmSize_c);
    quietPart_m.reserve(warmSize_c);
    record_m.reserve(warmSize_c + RunRecord::framingSize_c);
}

RunRecordWriter::~RunRecordWriter()
{
    std::intptr_t descriptor_l = descriptor_m.exchange(RunRecordFile::none_c);
    if (descriptor_l != RunRecordFile::none_c)
    {
        RunRecordFile::Close(descriptor_l);
    }
}

bool RunRecordWriter::Open(const std::string& file_p, const RunRecord::Header& header_p,
                           std::string& error_p)
{
    if (descriptor_m.load() != RunRecordFile::none_c || ended_m.load())
    {
        error_p = "this writer has recorded a run already";
        return false;
    }
    if (header_p.buildId.size() > largestBuildId_c)
    {
        error_p = "the build identifier is " + std::to_string(header_p.buildId.size()) +
                  " bytes; a recording holds " + std::to_string(largestBuildId_c) + " at most";
        return false;
    }
    std::vector<std::uint8_t> payload_l;
    RunRecordCoding::PutFixed(payload_l, header_p.seed, 8);
    RunRecordCoding::PutVarint(payload_l, header_p.startTick);
    RunRecordCoding::PutVarint(payload_l, header_p.buildId.size());
    payload_l.insert(payload_l.end(), header_p.buildId.begin(), header_p.buildId.end());
    std::vector<std::uint8_t> file_l(RunRecord::magic_c, RunRecord::magic_c + 8);
    RunRecordCoding::PutFixed(file_l, RunRecord::version_c, 4);
    RunRecordCoding::PutRecord(file_l, RunRecord::Kind::Header, payload_l.data(), payload_l.size());
    // Readings taken before were coded against no recording: while none is open, ending the
    // frame drops them.
    EndFrame();
    std::intptr_t descriptor_l = RunRecordFile::Make(file_p, error_p);
    if (descriptor_l == RunRecordFile::none_c)
    {
        return false;
    }
    descriptor_m = descriptor_l;
    state_m = RunRecordCoding::State();
    state_m.tick = header_p.startTick;
    if (!WriteAt(0, file_l.data(), file_l.size()))
    {
        error_p = error_m;
        return false;
    }
    Publish(file_l.size(), 0);
    return true;
}

void RunRecordWriter::TickCount(DWORD tick_p)
{
    Coding coding_l(coding_m);
    ++readings_m;
    std::size_t from_l = payload_m.size();
    RunRecordCoding::PutTickCount(payload_m, state_m, tick_p);
    Repeatable(from_l);
}

void RunRecordWriter::ProgramClock(std::clock_t clock_p)
{
    Coding coding_l(coding_m);
    ++readings_m;
    std::size_t from_l = payload_m.size();
    RunRecordCoding::PutProgramClock(payload_m, state_m, static_cast<std::int64_t>(clock_p));
    Repeatable(from_l);
}

void RunRecordWriter::Message(UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    Coding coding_l(coding_m);
    ++readings_m;
    messagesPending_m = true;
    // Neither buffer joins unchanged polls across a message: the quiet part stays the
    // record's bytes but its messages and checks.
    payloadSameAt_m = noTag_c;
    quietSameAt_m = noTag_c;
    RunRecordCoding::PutMessage(payload_m, message_p, wParam_p, lParam_p);
}

void RunRecordWriter::Gamepad(DWORD slot_p, DWORD result_p, const XINPUT_STATE& state_p)
{
    Coding coding_l(coding_m);
    ++readings_m;
    if (RunRecordCoding::SameAsLast(state_m, slot_p, result_p, state_p))
    {
        RunRecordCoding::PutSamePad(payload_m, slot_p, payloadSameAt_m);
        RunRecordCoding::PutSamePad(quietPart_m, slot_p, quietSameAt_m);
        return;
    }
    std::size_t from_l = payload_m.size();
    RunRecordCoding::PutGamepad(payload_m, state_m, slot_p, result_p, state_p);
    Repeatable(from_l);
}

// A reading a run may repeat, kept apart as well.
void RunRecordWriter::Repeatable(std::size_t from_p)
{
    quietPart_m.insert(quietPart_m.end(), payload_m.begin() + static_cast<std::ptrdiff_t>(from_p),
                       payload_m.end());
    payloadSameAt_m = noTag_c;
    quietSameAt_m = noTag_c;
}

void RunRecordWriter::Checks(std::uint32_t frameChecksum_p, std::uint32_t stateChecksum_p)
{
    checksPending_m = true;
    frameChecksum_m = frameChecksum_p;
    stateChecksum_m = stateChecksum_p;
}

// The frame's record into record_m, and where it goes; a run's record is rewritten in place
// as it gains frames, so a run grows the file by 2 bits a frame, and the frame that ends it
// takes its place.
std::uint64_t RunRecordWriter::CodeFrame(std::uint64_t end_p)
{
    record_m.clear();
    int shape_l = checksPending_m || messagesPending_m ? -1 : shapes_m.Find(quietPart_m);
    if (shape_l >= 0)
    {
        if (runCount_m == 0 || runCount_m == RunRecord::runFrames_c)
        {
            runOffset_m = end_p;
            runCount_m = 0;
            std::fill(std::begin(run_m), std::end(run_m), std::uint8_t(0));
        }
        run_m[1 + runCount_m / 4] |= static_cast<std::uint8_t>(shape_l << (2 * (runCount_m % 4)));
        run_m[0] = static_cast<std::uint8_t>(++runCount_m);
        RunRecordCoding::PutRecord(record_m, RunRecord::Kind::Run, run_m, 1 + (runCount_m + 3) / 4);
        return runOffset_m;
    }
    shapes_m.Enter(quietPart_m);
    if (checksPending_m)
    {
        RunRecordCoding::PutChecks(payload_m, frameChecksum_m, stateChecksum_m);
    }
    std::size_t runBytes_l = runCount_m == 0 ? 0 : 1 + (runCount_m + 3) / 4;
    runCount_m = 0;
    if (runBytes_l == 0 || runBytes_l + payload_m.size() > RunRecord::largestFoldedPayload_c)
    {
        RunRecordCoding::PutRecord(record_m, RunRecord::Kind::Frame, payload_m.data(),
                                   payload_m.size());
        return end_p;
    }
    // The run's record and its framing are taken into the frame's.
    payload_m.insert(payload_m.begin(), run_m, run_m + runBytes_l);
    RunRecordCoding::PutRecord(record_m, RunRecord::Kind::RunThenFrame, payload_m.data(),
                               payload_m.size());
    return runOffset_m;
}

bool RunRecordWriter::EndFrame()
{
    Coding coding_l(coding_m);
    bool recording_l = Recording();
    readings_m += checksPending_m ? 1 : 0;
    if (recording_l && readings_m > RunRecord::largestFrame_c)
    {
        Stop("frame " + std::to_string(Frames()) + " took " + std::to_string(readings_m) +
             " readings, more than a frame is recorded with: recording stopped there");
        recording_l = false;
    }
    if (recording_l)
    {
        Mark mark_l = Current();
        recording_l = WriteFrame(CodeFrame(mark_l.end), mark_l.frames + 1);
    }
    payload_m.clear();
    quietPart_m.clear();
    checksPending_m = false;
    messagesPending_m = false;
    readings_m = 0;
    payloadSameAt_m = noTag_c;
    quietSameAt_m = noTag_c;
    return recording_l;
}

bool RunRecordWriter::WriteFrame(std::uint64_t at_p, std::uint64_t frames_p)
{
    pendingAt_m = at_p;
    pendingFrames_m = frames_p;
    pending_m.store(true);
    bool written_l = WriteAt(at_p, record_m.data(), record_m.size());
    if (written_l)
    {
        Publish(at_p + record_m.size(), frames_p);
    }
    pending_m.store(false);
    return written_l;
}

bool RunRecordWriter::Finish()
{
    return End(0, 0);
}

bool RunRecordWriter::Finish(std::uint32_t stateChecksum_p)
{
    return End(2, stateChecksum_p);
}

bool RunRecordWriter::End(std::uint8_t why_p, std::uint32_t value_p)
{
    if (!Recording() || ended_m.exchange(true))
    {
        return false;
    }
    const Mark& mark_l = Current();
    std::uint8_t record_l[endRecordSize_c];
    MakeEndRecord(record_l, why_p, static_cast<int>(value_p), mark_l.frames);
    bool written_l = WriteAt(mark_l.end, record_l, sizeof record_l);
    std::intptr_t descriptor_l = descriptor_m.exchange(RunRecordFile::none_c);
    if (descriptor_l != RunRecordFile::none_c && !RunRecordFile::Close(descriptor_l) && written_l)
    {
        error_m = "the recording could not be closed: " + RunRecordFile::Reason();
        written_l = false;
    }
    return written_l;
}

void RunRecordWriter::EndBySignal(int signal_p) noexcept
{
    std::intptr_t descriptor_l = descriptor_m.load();
    if (descriptor_l == RunRecordFile::none_c || ended_m.exchange(true))
    {
        return;
    }
    Mark mark_l = Current();
    // Nothing more can be done here if a write fails.
    if (pending_m.load())
    {
        long long again_l =
            RunRecordFile::WriteAt(descriptor_l, record_m.data(), record_m.size(), pendingAt_m);
        static_cast<void>(again_l);
        mark_l = Mark{pendingAt_m + record_m.size(), pendingFrames_m};
    }
    std::uint64_t end_l = mark_l.end;
    // The frame in progress, as far as it went: a replay takes the same readings up to the
    // moment the signal came, and meets what came of them again. Not while a reading is being
    // coded, when its bytes may be half made.
    if (!coding_m.load(std::memory_order_relaxed) && !payload_m.empty())
    {
        std::uint8_t framing_l[RunRecordCoding::largestFraming_c];
        std::size_t framed_l =
            RunRecordCoding::PutFraming(framing_l, RunRecord::Kind::Frame, payload_m.size());
        std::uint32_t sum_l =
            Crc32::Of(payload_m.data(), payload_m.size(), Crc32::Of(framing_l, framed_l));
        std::uint8_t sumBytes_l[4];
        PutLittleEndian(sumBytes_l, sum_l, 4);
        bool written_l =
            RunRecordFile::WriteAt(descriptor_l, framing_l, framed_l, end_l) ==
                static_cast<long long>(framed_l) &&
            RunRecordFile::WriteAt(descriptor_l, payload_m.data(), payload_m.size(),
                                   end_l + framed_l) == static_cast<long long>(payload_m.size()) &&
            RunRecordFile::WriteAt(descriptor_l, sumBytes_l, 4,
                                   end_l + framed_l + payload_m.size()) == 4;
        end_l += written_l ? framed_l + payload_m.size() + 4 : 0;
    }
    std::uint8_t record_l[endRecordSize_c];
    MakeEndRecord(record_l, 1, signal_p, mark_l.frames);
    long long written_l = RunRecordFile::WriteAt(descriptor_l, record_l, sizeof record_l, end_l);
    static_cast<void>(written_l);
}

bool RunRecordWriter::Recording() const
{
    return descriptor_m.load() != RunRecordFile::none_c && !ended_m.load();
}

std::uint64_t RunRecordWriter::Frames() const
{
    return Current().frames;
}

void RunRecordWriter::Publish(std::uint64_t end_p, std::uint64_t frames_p)
{
    int next_l = 1 - current_m.load();
    marks_m[next_l] = Mark{end_p, frames_p};
    current_m.store(next_l);
}

bool RunRecordWriter::WriteAt(std::uint64_t offset_p, const std::uint8_t* bytes_p,
                              std::size_t length_p)
{
    std::size_t done_l = 0;
    while (done_l < length_p)
    {
        long long written_l = RunRecordFile::WriteAt(descriptor_m.load(), bytes_p + done_l,
                                                     length_p - done_l, offset_p + done_l);
        if (written_l <= 0)
        {
            Stop("the recording could not be written: " +
                 (written_l < 0 ? RunRecordFile::Reason() : std::string("nothing was taken")));
            return false;
        }
        done_l += static_cast<std::size_t>(written_l);
    }
    return true;
}

// A recording that misses a frame would replay wrongly from there: none is written after.
void RunRecordWriter::Stop(const std::string& error_p)
{
    error_m = error_p;
    std::intptr_t descriptor_l = descriptor_m.exchange(RunRecordFile::none_c);
    if (descriptor_l != RunRecordFile::none_c)
    {
        RunRecordFile::Close(descriptor_l);
    }
}
