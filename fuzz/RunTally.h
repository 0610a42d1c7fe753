// The counts of a mutation run, by loader and seed format, the cases that broke a rule, and
// the summary table.
#ifndef ORRIVANE_FUZZ_RUNTALLY_H
#define ORRIVANE_FUZZ_RUNTALLY_H

#include "LoadRecord.h"
#include "SeedSet.h"
#include "StreamTally.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct Finding
{
    Loader loader;
    std::uint32_t index;
    std::string what; // crash, hang, memory, no-reason, stream
};

class RunTally
{
public:
    void Finished(Loader loader_p, const std::string& format_p, const LoadRecord& record_p,
                  bool overTwoSeconds_p);
    // A load that ended its child: a crash, a hang the watchdog ended, or memory spent beyond
    // what the watchdog lets a child hold.
    void EndedChild(Loader loader_p, const std::string& format_p, std::uint32_t index_p,
                    const std::string& what_p);
    void NotRun(Loader loader_p, std::uint32_t count_p);
    void Leaked(Loader loader_p, std::uint64_t grownBytes_p);

    bool Clean() const;
    const std::vector<Finding>& Findings() const { return findings_m; }
    void Print(std::FILE* out_p) const;

private:
    struct Counts
    {
        std::uint64_t loads = 0;
        std::uint64_t loaded = 0;
        std::uint64_t refused = 0;
        std::uint64_t crashes = 0;
        std::uint64_t hangs = 0;
        std::uint64_t ended = 0;
        std::uint64_t overMemory = 0;
        std::uint64_t noReason = 0;
        std::uint64_t peakBytes = 0;
        std::uint32_t peakIndex = 0;
        std::uint64_t microseconds = 0;
    };
    struct Leaks
    {
        std::uint64_t grownBytes = 0;
        std::uint64_t children = 0;
        std::uint64_t childrenGrown = 0;
        std::uint64_t notRun = 0;
    };

    static void Add(Counts& total_p, const Counts& part_p);
    static void PrintRow(std::FILE* out_p, const std::string& loader_p, const std::string& format_p,
                         const Counts& counts_p);

    std::map<std::pair<int, std::string>, Counts> counts_m;
    Leaks leaks_m[5];
    std::vector<Finding> findings_m;
    StreamTally streams_m;
};

#endif
