// Records a run as it goes: the readings of a frame are coded as they are taken, and at the
// frame's end its record reaches the file with one write, before the next frame starts.
//
// A quiet frame (no messages and no checks, its other readings the same bytes as one of the
// last four distinct quiet parts of frame records: clocks advanced by the same deltas, the
// same gamepad states) extends a run record instead, by 2 bits that name that shape. A run
// record holds up to RunRecord::runFrames_c frames and is written again whole, in place, at
// every frame it gains (one write of at most 23 bytes); the frame that ends it is written in
// its place, the run's count and bits first (one write), unless that would pass
// RunRecord::largestFoldedPayload_c. So the file always holds every frame ended: a SIGKILL
// loses only the frame in progress. A power cut in the middle of an in-place write can tear
// it and lose the frames of that one run, at most runFrames_c, and the frame that ended it.
#ifndef ORRIVANE_RUNRECORDWRITER_H
#define ORRIVANE_RUNRECORDWRITER_H

#include "RunRecord.h"
#include "RunRecordCoding.h"
#include "RunRecordShapes.h"

#include <atomic>
#include <ctime>
#include <string>
#include <vector>

class RunRecordWriter
{
public:
    RunRecordWriter();
    // Closes the file as it stands: without an end record, as a killed run leaves it.
    ~RunRecordWriter();
    RunRecordWriter(const RunRecordWriter&) = delete;
    RunRecordWriter& operator=(const RunRecordWriter&) = delete;

    // Makes file_p anew (a link is not followed; anything but a regular file is refused) and
    // writes its header. False, with the reason, when it cannot.
    bool Open(const std::string& file_p, const RunRecord::Header& header_p, std::string& error_p);

    // The readings of the frame in progress, in the order they are taken.
    void TickCount(DWORD tick_p);
    void ProgramClock(std::clock_t clock_p);
    void Message(UINT message_p, WPARAM wParam_p, LPARAM lParam_p);
    void Gamepad(DWORD slot_p, DWORD result_p, const XINPUT_STATE& state_p);
    void Checks(std::uint32_t frameChecksum_p, std::uint32_t stateChecksum_p);

    // The frame is written. False once a write has failed or a frame took more readings than
    // RunRecord::largestFrame_c: recording has stopped (Error), the frames before it kept.
    bool EndFrame();
    // The end record of a run that ended normally; the file is closed.
    bool Finish();
    // The same, with the checksum of the framework's state as the run ended: the last frame's
    // picture is gone by then, but what it was drawn from can still be checked.
    bool Finish(std::uint32_t stateChecksum_p);
    // The frame in progress as far as it went, then the end record "ended by signal signal_p".
    // Async-signal-safe: no allocation and no lock, positioned writes of records made on the stack
    // and of the frame's readings as they stand; once only, and nothing is written after it.
    void EndBySignal(int signal_p) noexcept;

    bool Recording() const;
    // The frames written.
    std::uint64_t Frames() const;
    const std::string& Error() const { return error_m; }

private:
    // Where the file's records end and the frames they hold, as a handler may read them: the
    // writer fills the mark not in use, then makes it the one in use.
    struct Mark
    {
        std::uint64_t end;
        std::uint64_t frames;
    };
    const Mark& Current() const { return marks_m[current_m.load()]; }
    bool End(std::uint8_t why_p, std::uint32_t value_p);
    void Publish(std::uint64_t end_p, std::uint64_t frames_p);
    bool WriteFrame(std::uint64_t at_p, std::uint64_t frames_p);
    bool WriteAt(std::uint64_t offset_p, const std::uint8_t* bytes_p, std::size_t length_p);
    void Stop(const std::string& error_p);
    std::uint64_t CodeFrame(std::uint64_t end_p);
    void Repeatable(std::size_t from_p);

    // Set while a reading is coded or a frame ended: a handler then leaves the frame in
    // progress out.
    class Coding
    {
    public:
        explicit Coding(std::atomic<bool>& flag_p) : flag_m(flag_p)
        {
            flag_m.store(true, std::memory_order_relaxed);
            std::atomic_signal_fence(std::memory_order_seq_cst);
        }
        ~Coding()
        {
            std::atomic_signal_fence(std::memory_order_seq_cst);
            flag_m.store(false, std::memory_order_relaxed);
        }
        Coding(const Coding&) = delete;
        Coding& operator=(const Coding&) = delete;

    private:
        std::atomic<bool>& flag_m;
    };

    std::atomic<bool> coding_m{false};
    Mark marks_m[2] = {};
    std::atomic<int> current_m{0};
    // The platform's descriptor or handle (RunRecordFile), -1 when none is open.
    std::atomic<std::intptr_t> descriptor_m{-1};
    std::atomic<bool> ended_m{false};
    // A frame's record on its way to the file (record_m, at pendingAt_m): a handler that finds
    // it cannot tell whether it is written, so writes it again before the end record. A run
    // record grows, and an end record at the end before it would tear it.
    std::atomic<bool> pending_m{false};
    std::uint64_t pendingAt_m = 0;
    std::uint64_t pendingFrames_m = 0;
    RunRecordCoding::State state_m;
    std::vector<std::uint8_t> payload_m;
    // The frame's readings but its messages and checks, the same bytes a reader takes from
    // its record; and the shapes a run's frames repeat.
    std::vector<std::uint8_t> quietPart_m;
    RunRecordShapes shapes_m;
    std::vector<std::uint8_t> record_m;
    bool checksPending_m = false;
    bool messagesPending_m = false;
    std::size_t readings_m = 0;
    // Where the tag of unchanged polls that the last reading was lies in each buffer.
    static const std::size_t noTag_c = ~std::size_t(0);
    std::size_t payloadSameAt_m = noTag_c;
    std::size_t quietSameAt_m = noTag_c;
    std::uint32_t frameChecksum_m = 0;
    std::uint32_t stateChecksum_m = 0;
    // The run record being extended, when runCount_m is not 0: its payload as it stands.
    std::uint64_t runOffset_m = 0;
    std::size_t runCount_m = 0;
    std::uint8_t run_m[RunRecord::largestRunPayload_c] = {};
    std::string error_m;
};

#endif
