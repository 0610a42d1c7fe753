// What a child of the mutation run tells its parent through a pipe, one record a write.
#ifndef ORRIVANE_FUZZ_LOADRECORD_H
#define ORRIVANE_FUZZ_LOADRECORD_H

#include <cstdint>

struct LoadRecord
{
    enum Kind : std::uint8_t
    {
        Started,  // the case is being loaded now
        Finished, // the load returned
        Leaks     // a leak check: leakedBytes is what is unreachable now
    };
    std::uint8_t kind;
    std::uint8_t loaded;
    std::uint8_t reasonGiven;
    std::uint8_t baseline; // a leak check before the first load
    // Sounds are streamed too: StreamOutcome::Kind + 1, or 0 when not streamed.
    std::uint8_t streamed;
    std::uint8_t streamAgrees;
    std::uint32_t index;
    std::uint64_t peakBytes;
    std::uint64_t limitBytes;
    std::uint64_t microseconds;
    std::uint64_t leakedBytes;
    std::uint64_t streamHeldBytes;
    std::uint64_t streamFrameMicroseconds;
};

#endif
