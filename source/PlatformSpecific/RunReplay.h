// A recording as a replay takes it: frame by frame, each reading handed out where the
// recorded run took it, and the first place where the game takes another, or its checks
// differ, named. What the replay does then is its owner's (RunReadings).
#ifndef ORRIVANE_RUNREPLAY_H
#define ORRIVANE_RUNREPLAY_H

#include "RunRecord.h"
#include "RunRecordReader.h"

#include <cstdint>
#include <string>
#include <vector>

class RunReplay
{
public:
    // Refuses, with the reason, what RunRecordReader refuses, a recording of another build
    // (unless anyBuild_p) and one that holds no frame.
    bool Open(const std::string& file_p, bool anyBuild_p, std::string& reason_p);
    // The same, of a recording's bytes, named name_p.
    bool Take(std::vector<std::uint8_t> bytes_p, const std::string& name_p, bool anyBuild_p,
              std::string& reason_p);

    std::uint64_t Seed() const { return reader_m.Header().seed; }
    // The frame being replayed, counted from 0.
    std::uint64_t Frame() const { return frame_m.number; }

    // The next reading, which must be of kind_p; null when the game takes another than the
    // recorded run did, and stop_p then says so.
    const RunRecord::Reading* Next(RunRecord::Reading::Kind kind_p, std::string& stop_p);
    // The next reading if it is a message, else null.
    const RunRecord::Reading* NextMessage();
    // Compares the frame's checks with the recorded ones: false, stop_p saying what differs.
    bool Check(std::uint32_t picture_p, std::uint32_t state_p, std::string& stop_p);
    // The frame has ended: false when the replay stops here, stop_p saying why (the game
    // took fewer readings, or the recording ends: then its end is checked against the state).
    bool FrameEnded(std::uint32_t state_p, std::string& stop_p);
    // "the replay diverged at frame N: " and what.
    std::string Diverged(const std::string& what_p) const;

private:
    bool Begin(bool anyBuild_p, std::string& reason_p);

    RunRecordReader reader_m;
    RunRecord::Frame frame_m;
    // The frame after it, read ahead: without one, the recording's end is known while the
    // last frame is replayed, and one held only as far as a fatal signal let it go ends there.
    RunRecord::Frame following_m;
    bool hasFollowing_m = false;
    std::size_t next_m = 0;
    std::string file_m;
};

#endif
