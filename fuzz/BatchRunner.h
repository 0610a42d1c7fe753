// Runs a mutation run's cases batch by batch in forked children, a few at a time, with a
// watchdog thread: a load over the hang time is noted, and its child is ended past the kill
// time or the memory a child may hold. A child that crashes or is ended takes only its load
// with it: a new child goes on with the rest of the batch.
#ifndef ORRIVANE_FUZZ_BATCHRUNNER_H
#define ORRIVANE_FUZZ_BATCHRUNNER_H

#include "BatchChild.h"
#include "RunOptions.h"
#include "RunTally.h"

#include <deque>
#include <vector>

struct Worker;

class BatchRunner
{
public:
    BatchRunner(const RunOptions& options_p, const SeedSet& seeds_p);
    ~BatchRunner();
    void Go();
    const RunTally& Tally() const { return tally_m; }

private:
    std::size_t Running() const;
    void Start(Worker& worker_p, const Batch& batch_p);
    void Poll();
    void Take(Worker& worker_p, const LoadRecord& record_p);
    void Reap(Worker& worker_p);

    const RunOptions& options_m;
    const SeedSet& seeds_m;
    std::vector<Worker> workers_m;
    std::deque<Batch> queue_m;
    RunTally tally_m;
    std::uint64_t done_m = 0;
};

#endif
