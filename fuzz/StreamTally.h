// The streamed sounds of a mutation run by seed format: how each stream went, and how many
// disagreed with the load of the same file (StreamPlay::Agrees).
#ifndef ORRIVANE_FUZZ_STREAMTALLY_H
#define ORRIVANE_FUZZ_STREAMTALLY_H

#include "LoadRecord.h"

#include <cstdio>
#include <map>
#include <string>

class StreamTally
{
public:
    void Finished(const std::string& format_p, const LoadRecord& record_p);
    std::uint64_t Disagreements() const;
    void Print(std::FILE* out_p) const;

private:
    struct Counts
    {
        std::uint64_t streams = 0;
        // By StreamOutcome::Kind: refused, ended, stopped, over the limit.
        std::uint64_t kinds[4] = {};
        std::uint64_t disagreements = 0;
        std::uint64_t heldBytes = 0;
        std::uint64_t longestFrameMicroseconds = 0;
    };
    static void Add(Counts& total_p, const Counts& part_p);
    static void PrintRow(std::FILE* out_p, const std::string& format_p, const Counts& counts_p);

    std::map<std::string, Counts> counts_m;
};

#endif
