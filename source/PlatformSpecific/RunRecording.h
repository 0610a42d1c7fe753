// A run being recorded, or that may yet be: until the first frame ends the readings are kept,
// so that a game starting its recording in Initialize records its run from the start; once a
// recording is on, they go to its writer, a fatal signal ends it with its frame, and every
// report's error names it. Its owner (RunReadings) decides what is read.
#ifndef ORRIVANE_RUNRECORDING_H
#define ORRIVANE_RUNRECORDING_H

#include "ErrorReport.h"
#include "RunRecord.h"
#include "RunRecordWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RunRecording final : public ErrorReportContext
{
public:
    RunRecording() = default;
    // A recording still open is closed as a killed run leaves it.
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    // Starts recording into file_p, the readings kept so far first. False, with the reason,
    // when the file cannot be made, a recording is on already or the first frame has ended.
    bool Start(const std::string& file_p, std::string& reason_p);
    // Nothing more is kept: a replay runs, or the first frame has ended unrecorded.
    void StopKeeping();

    // Whether a reading taken now is wanted: recorded or kept.
    bool Wanted() const { return writer_m != nullptr || keeping_m; }
    bool Recording() const { return writer_m != nullptr; }
    std::uint64_t Frames() const { return writer_m->Frames(); }
    void Take(const RunRecord::Reading& reading_p);
    // The frame's record reaches the file; a failed write ends the recording, said on stderr.
    void FrameEnded();
    // The end record, with the state's checksum.
    void Finish(std::uint32_t state_p);

    // The report's row while a run is recorded: the recording and the frame.
    std::string Row() override;

private:
    void Stop();

    bool keeping_m = true;
    bool overflowed_m = false;
    std::vector<RunRecord::Reading> kept_m;
    std::unique_ptr<RunRecordWriter> writer_m;
    std::string file_m;
};

#endif
