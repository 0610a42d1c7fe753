// Streams a sound file through the public API as a game does: StreamSound, a source from the
// sound manager, Play, then the manager's per-frame update until the stream stops or a time
// limit passes. Tells how it went and what the sound manager's report gained meanwhile.
#ifndef ORRIVANE_FUZZ_STREAMPLAY_H
#define ORRIVANE_FUZZ_STREAMPLAY_H

#include "LoadRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct StreamOutcome
{
    enum Kind : std::uint8_t
    {
        Refused,  // by StreamSound, with reason
        Ended,    // played to its end without a report entry
        Stopped,  // stopped with one report entry or more (entries)
        OverLimit // still playing at the time limit: a long sound, not a fault
    };
    Kind kind = Refused;
    std::string reason;
    int entries = 0;
    // The most the sound held while it played (GetSampleBytes), and the longest frame.
    std::size_t heldBytes = 0;
    double longestFrameSeconds = 0;
};

class StreamPlay
{
public:
    // Needs the sound manager started (LoaderContext::OpenSound).
    static StreamOutcome Play(const std::string& file_p, double limitSeconds_p);
    // Whether the outcome is what a load's answer asks: a file the load refuses is refused or
    // stopped with exactly one entry, one it loads plays to its end or past the limit.
    static bool Agrees(const StreamOutcome& outcome_p, bool loaded_p);

    // Streams the file for a mutation run's case and writes the outcome into its record.
    static void Record(const std::string& file_p, bool loaded_p, LoadRecord& record_p);

private:
    static constexpr double limitSeconds_c = 1.0;

    static int ReportEntries();
};

#endif
