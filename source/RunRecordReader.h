// Reads a recording back frame by frame: the intact prefix, then where and why it ends. A run
// record's frames are made one at a time as they are asked for, so what is held stays in
// proportion to the file, whatever a count in it says; nothing past the first record that is
// cut, damaged or not understood is used.
#ifndef ORRIVANE_RUNRECORDREADER_H
#define ORRIVANE_RUNRECORDREADER_H

#include "RunRecord.h"
#include "RunRecordCoding.h"
#include "RunRecordShapes.h"

#include <cstdint>
#include <string>
#include <vector>

class RunRecordReader
{
public:
    // Reads a regular file only (through a link, what the link names); false, with a reason
    // that names the file, when it is none or its header is not this format's.
    bool Open(const std::string& file_p, std::string& error_p);
    // The same, of a recording's bytes.
    bool Take(std::vector<std::uint8_t> bytes_p, std::string& error_p);

    const RunRecord::Header& Header() const { return header_m; }
    // The next frame recorded, or false at the end: End then says where and why.
    bool NextFrame(RunRecord::Frame& frame_p);
    const RunRecord::End& End() const { return end_m; }

private:
    enum class Framing
    {
        Whole,
        Cut,
        Checksum,
        BadLength,
    };
    struct Record
    {
        RunRecord::Kind kind;
        const std::uint8_t* payload;
        std::size_t length;
        std::size_t size;
    };
    Framing Frame(std::size_t at_p, Record& record_p) const;
    bool TakeHeader(std::string& error_p);
    bool Repeat(RunRecord::Frame& frame_p);
    bool TakeFrame(const Record& record_p, RunRecord::Frame& frame_p);
    bool TakeRun(const Record& record_p, std::size_t& taken_p);
    bool TakeRecord(RunRecord::Frame& frame_p, bool& frameTaken_p);
    bool TakeEnd(const Record& record_p);
    void Ends(RunRecord::End::Why why_p, const std::string& reason_p);

    std::vector<std::uint8_t> bytes_m;
    std::size_t at_m = 0;
    RunRecord::Header header_m;
    RunRecordCoding::State state_m;
    // The shapes a run's frames repeat, as the writer kept them.
    RunRecordShapes shapes_m;
    std::vector<std::uint8_t> quiet_m;
    // The run being read: its shape bits, its frames and those read.
    std::size_t runAt_m = 0;
    std::size_t runCount_m = 0;
    std::size_t runDone_m = 0;
    // The frame that ends the run being read, taken when its frames are: the rest of its
    // record.
    Record folded_m{};
    bool foldedPending_m = false;
    std::uint64_t frames_m = 0;
    RunRecord::End end_m;
};

#endif
