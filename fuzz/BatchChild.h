// A forked child of the mutation run: it opens what its loader needs, loads a run of cases
// through the public loader, measures each, checks for leaks every few loads, tells the
// parent through a pipe, and ends without returning. A crash or a hang ends only the child.
#ifndef ORRIVANE_FUZZ_BATCHCHILD_H
#define ORRIVANE_FUZZ_BATCHCHILD_H

#include "LoadRecord.h"
#include "SeedSet.h"

struct Batch
{
    Loader loader;
    std::uint32_t from;
    std::uint32_t to;
};

class BatchChild
{
public:
    [[noreturn]] static void Run(const Batch& batch_p, const SeedSet& seeds_p,
                                 std::uint64_t runSeed_p, int pipe_p, const std::string& log_p,
                                 std::uint32_t leakEvery_p);

private:
    static bool Load(Loader loader_p, const std::string& file_p, const std::string& bytes_p,
                     std::string& error_p, LoadRecord& record_p);
    static std::uint64_t LeakedBytes(const std::string& log_p);
};

#endif
